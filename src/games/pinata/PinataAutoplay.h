#pragma once
// A bot that plays the pinata game as a blindfolded person does, through the bot input driver: it
// listens to the position sound (the same values the sonification is given, heard with an error
// of its own each round), moves towards the target until the sound says it is there, and swings.
// Keyboard and gamepad players steer with keys or the stick and press Return / pad A; mouse and
// touch players put the axis slider where the sound leads and press the on-screen button. With it
// a whole game runs headless to game over.
#include <cstdint>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Spatium {

class BotInput;
class PinataGameManager;

class PinataAutoplay : public Engine::Component {
public:
    struct Settings {
        float hearingError = 0.03f;   // standard deviation of the heard distance (0..1 of the axis)
        float thinkSeconds = 0.5f;    // from the round's start to the first move
        float onTarget = 0.012f;      // the heard distance at which it swings
        float maxSteerSeconds = 8.0f; // then it swings wherever it is
        bool skipReplay = false;      // press "Submit" half a second into each replay (keys and pad)
        std::uint32_t seed = 1;
    };

    explicit PinataAutoplay(Settings settings);
    PinataAutoplay() : PinataAutoplay(Settings{}) {}

    void Attach(PinataGameManager* manager);
    std::int32_t Swings() const { return swings_; }

    void Update() override;

private:
    void Observe();
    void Choose(BotInput& input, float heard);
    void Swing(BotInput& input);

    Settings settings_;
    Engine::Handle<PinataGameManager> manager_;
    std::mt19937 random_;
    float plannedRound_ = -1.0f;
    double roundStart_ = 0.0;
    double replayStart_ = -1.0;
    float error_ = 0.0f;
    float direction_ = 1.0f;    // flipped when moving makes the sound say "further"
    float lastHeard_ = 0.0f;
    double lastCheck_ = 0.0;
    bool swinging_ = false;
    bool swung_ = false;
    bool replaySkipped_ = false;
    std::int32_t swings_ = 0;
};

}  // namespace Spatium
