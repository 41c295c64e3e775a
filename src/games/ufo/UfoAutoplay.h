#pragma once
// A bot that plays the UFO game as a person does, through the bot input driver. It reads the
// screen: the colour beside the wanted picture, the distance display, and where people of that
// colour walk. Among those it takes the one whose distance from the point under the UFO matches
// the display (while the display hides the distance, the nearest one of that colour within the
// hiding distance), flies there with the movement keys or the stick, and hovers until the beam
// has the person.
#include <cstdint>
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}

namespace Spatium {

class UfoAutoplay : public Engine::Component {
public:
    struct Settings {
        // Searching the crowd for each new wanted person. Longer than the 10 s a catch gives back,
        // with the flight and the lift, so a game always ends.
        float lookSeconds = 9.0f;
        std::uint32_t seed = 1;
    };
    explicit UfoAutoplay(Settings settings) : settings_(settings), random_(settings.seed) {}
    UfoAutoplay() : UfoAutoplay(Settings{}) {}

    void Update() override;
    void OnDestroy() override;

    // Which person the bot flies to, none while it looks.
    Engine::GameObject* Target() const { return target_.Get(); }

private:
    void ChooseTarget(const glm::vec3& ground);
    void Steer(const glm::vec3& ufo, const glm::vec3& ground);
    // Lets go of every key, stick and finger.
    void LetGo();

    Settings settings_;
    std::mt19937 random_;
    Engine::Handle<Engine::GameObject> target_;
    glm::vec4 wantedColour_{-1.0f};
    std::string caughtShown_;
    double lookUntil_ = -1.0;
    glm::vec3 lastUfo_{0.0f};
    bool seenUfo_ = false;
    glm::vec3 velocity_{0.0f};
};

}  // namespace Spatium
