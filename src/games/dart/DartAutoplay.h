#pragma once
// A bot that plays the dart game as a person does, through the bot input driver: each round it
// waits a moment, then aims at the middle of the goal cell (which the sound gives away) with a
// random error and throws — with the mouse or a finger at that point, or by steering the aim
// marker with the arrow keys or the stick and pressing Return or pad A. In 3D it steers the
// cursor to the goal cube (keys, pad, or the on-screen stick and slider under a finger) and
// selects it. With it a whole game runs headless to game over.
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

class BotInput;
class Mode2Manager;

class DartAutoplay : public Engine::Component {
public:
    struct Settings {
        float aimError = 0.35f;       // standard deviation of the shot per board axis, world units
        float thinkSeconds = 0.6f;    // from the round's start to the throw (or the start of aiming)
        float wrongCubeChance = 0.2f; // 3D: chance of steering to a wrong cube
        bool skipReplay = false;      // press "Submit" half a second into each replay (keys and pad)
        std::uint32_t seed = 1;
    };

    explicit DartAutoplay(Settings settings);
    DartAutoplay() : DartAutoplay(Settings{}) {}

    // The game the bot plays; call once the manager exists.
    void Attach(Mode2Manager* manager) { manager_ = manager; }

    std::int32_t Throws() const { return throws_; }

    void Update() override;

private:
    // Notices a new round or a new replay and plans for it.
    void Observe();
    void Play2D(BotInput& input);
    void Play3D(BotInput& input);
    // The touch controls' widget of that name, when it shows.
    static Engine::GameObject* Shown(const std::string& name);
    void LetGoOfSticks(BotInput& input);
    // Drawable pixels, y down, of a point in the world.
    static glm::vec2 ScreenPointOf(const glm::vec3& world);

    Settings settings_;
    Engine::Handle<Mode2Manager> manager_;
    std::mt19937 random_;
    std::int32_t plannedRound_ = -1;
    double roundStart_ = 0.0;
    double replayStart_ = -1.0;
    bool thrown_ = false;
    bool replaySkipped_ = false;
    glm::vec3 aim_{0.0f};
    int targetCube_ = -1;
    std::int32_t throws_ = 0;
};

// The middle of a board's goal cell (the goal position itself lies on the cell's outer edge).
glm::vec3 GoalCellCentre(float radius, std::int32_t rings, std::int32_t currentRing, float degree);

}  // namespace Spatium
