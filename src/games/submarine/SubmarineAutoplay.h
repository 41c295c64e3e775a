#pragma once
// A bot that plays the submarine as a person does, through the bot input driver: it listens to
// the position sound (the submarine's and the next checkpoint's places in the active area, as the
// sonification gets them), steers the difference to zero with the keys, the pad's stick and
// triggers or the on-screen stick and slider, and switches the light on only when a leg takes
// long (in 3D it then turns the view to the target) and off again soon after.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "games/submarine/SubmarineServices.h"

namespace Spatium {

class BotInput;
class SubmarineGameManager;

// The sonification as a player hears it: passes every call on and keeps the last positions.
class SubmarineEar : public IGameAudio {
public:
    explicit SubmarineEar(std::shared_ptr<IGameAudio> inner) : inner_(std::move(inner)) {}
    void PlaySound(const std::string& name) override;
    void UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& referenceSize,
                        AxisType axisType) override;
    void SetGameModeMutedSonification(bool muted) override;

    glm::vec3 player{0.0f};
    glm::vec3 target{0.0f};
    AxisType axisType = AxisType::XY;
    std::int32_t wins = 0;  // "win" heard: a checkpoint was reached

private:
    std::shared_ptr<IGameAudio> inner_;
};

// What the bot steers from what it hears: (screen right, screen up, forward) in -1..1 from the
// target's offset in the sound's frame; the planes' screen axes per axis set.
glm::vec3 SteerFromSound(const glm::vec3& player, const glm::vec3& target, AxisType axisType);

class SubmarineAutoplay : public Engine::Component {
public:
    struct Settings {
        float thinkSeconds = 0.5f;      // after a checkpoint (or the start) before it steers
        float lightAfterSeconds = 9.0f;  // a leg this long: the light goes on once
        float lightSeconds = 1.2f;       // how long it stays on
    };

    SubmarineAutoplay(Settings settings, std::shared_ptr<SubmarineEar> ear) : settings_(settings), ear_(std::move(ear)) {}

    void Attach(SubmarineGameManager* manager);
    std::int32_t LightsUsed() const { return lightsUsed_; }

    void Update() override;

private:
    void ToggleLight(BotInput& input);
    void Steer(BotInput& input, const glm::vec3& axes);

    Settings settings_;
    std::shared_ptr<SubmarineEar> ear_;
    Engine::Handle<SubmarineGameManager> manager_;
    std::int32_t heardWins_ = 0;
    double legStart_ = -1.0;
    double lightOnAt_ = -1.0;
    bool lightUsedThisLeg_ = false;
    bool lookedAtTarget_ = false;
    std::int32_t lightsUsed_ = 0;
};

}  // namespace Spatium
