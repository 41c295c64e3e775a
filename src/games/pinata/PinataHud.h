#pragma once
// The pinata game's HUD pieces: the score with its last change rising above it, the round bar
// that slides to its new value, and the axis slider's handle sized to the accepted interval.
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/common/GameResultText.h"

namespace Spatium {

class PinataGameManager;

// The score, with the change of the last round shown beside it while its curve lasts (game time).
class PinataScoreText : public Engine::Component {
public:
    // A change that arrives while one is shown is added to it (each point counted once).
    void UpdateScore(std::int32_t newScore);
    void Start() override;
    void Update() override;

    std::int32_t ShownScore() const { return score; }
    std::int32_t PendingDelta() const { return scoreDelta; }

    Engine::Handle<Engine::Text> scoreText;
    Engine::Handle<Engine::Text> scoreDeltaText;
    Engine::Curve scoreDeltaCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float scoreDeltaOffset = 40.0f;
    glm::vec4 scoreDeltaColorPositive{0.2f, 0.85f, 0.3f, 1.0f};
    glm::vec4 scoreDeltaColorNegative{0.95f, 0.25f, 0.2f, 1.0f};

private:
    void Place();
    float scoreDeltaTimer = -1.0f;
    std::int32_t score = 0;
    std::int32_t scoreDelta = 0;
    Engine::Subscription scoreChanged_;
};

// A slider that glides to each new value along its curve.
class SmoothDeltaSlider : public Engine::Component {
public:
    // A value that arrives during a glide replaces its goal (never counted twice).
    void SetValue(float newTotal);
    // Lands on the goal at once.
    void SkipAnimation();
    void SetMaxValue(float value);

    void Awake() override;
    void Start() override;
    void Update() override;

    float Total() const { return total; }
    float Delta() const { return delta; }
    bool Animating() const { return animationTime >= 0.0f; }
    Engine::Slider* slider() const { return slider_.Get(); }

    Engine::Curve slidingCurve = Engine::Curve::EaseInOut(0.0f, 0.0f, 0.6f, 1.0f);

private:
    void Show();
    Engine::Handle<Engine::Slider> slider_;
    float animationTime = -1.0f;
    float total = 0.0f;
    float delta = 0.0f;
};

// Sizes the axis slider's handle to the accepted interval (2 x tolerance of the axis range 2), so
// the player sees how exact the round asks to be; coloured while choosing, greyed otherwise,
// hidden through the intro.
class HandleSizer : public Engine::Component {
public:
    enum class Axis { X = 0, Y = 1 };

    void Start() override;
    void Update() override;

    float Percentage() const { return percentage; }

    float padding = 6.0f;
    Engine::Handle<Engine::GameObject> handleArea;  // its first child is the handle
    glm::vec4 colorful{0.98f, 0.62f, 0.18f, 1.0f};
    glm::vec4 colorless{0.62f, 0.62f, 0.66f, 1.0f};
    Axis axis = Axis::X;

private:
    void ShowPictures(bool shown);
    Engine::Handle<PinataGameManager> manager_;
    bool seenSelect_ = false;
    bool shown_ = false;
    float percentage = 0.0f;
};

// "Round 3" beside the round bar, as each round starts.
class RoundCaption : public Engine::Component {
public:
    Engine::Handle<Engine::Text> text;
    std::function<std::string(const TextRequest&)> texts;
    void Start() override;

private:
    Engine::Subscription roundChanged_;
};

}  // namespace Spatium
