#pragma once
// A bot that plays the dart game through the game's input interface: each round it waits a
// moment, aims at the middle of the goal cell with a random error and throws; in 3D it steers the
// cursor to the goal cube and selects it. With it a whole game runs headless to game over.
#include <cstdint>
#include <random>

#include "engine/core/Handle.h"
#include "games/dart/DartServices.h"

namespace Spatium {

class Mode2Manager;

class DartAutoplay : public IDartInput {
public:
    struct Settings {
        float aimError = 0.35f;       // standard deviation of the shot per board axis, world units
        float thinkSeconds = 0.6f;    // from the round's start to the throw
        float wrongCubeChance = 0.2f; // 3D: chance of steering to a wrong cube
        bool skipReplay = false;      // press "Submit" half a second into each replay
        std::uint32_t seed = 1;
    };

    explicit DartAutoplay(Settings settings);
    DartAutoplay() : DartAutoplay(Settings{}) {}

    // The game the bot plays; call once the manager exists.
    void Attach(Mode2Manager* manager) { manager_ = manager; }

    bool SubmitDown() override;
    bool PrimaryPointerDown() override;
    glm::vec3 PointerScreenPosition() override;
    glm::vec2 ScreenSize() override;
    glm::vec3 PointerWorldPoint() override;
    glm::vec3 MovementAxes() override;

    std::int32_t Throws() const { return throws_; }

private:
    // Notices a new round or a new replay and plans for it.
    void Observe();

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
