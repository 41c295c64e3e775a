// The dart game: 3 is the board in the replay after a throw (the goal outlined, the dart stuck
// in it), 0 the board of a later round while the player aims. Over 3: 5 splits the way from the
// dart to the goal into left/right and up/down, as the sound tells them; 4 points at the dart
// and the replay's caption with the key that skips it. Over 0: 1 rings the lives, 2 the board's
// pieces and rings and the timer.
#include <cmath>

#include <SDL.h>

#include "GameSheets.h"
#include "core/rundata/GM2RunData.h"
#include "engine/app/App.h"
#include "engine/core/World.h"
#include "games/dart/DartScenes.h"
#include "games/dart/Mode2Manager.h"

namespace CheatSheets {
namespace {

using Spatium::Mode2Manager;

Mode2Manager& Manager(const View& view) {
    auto* manager = view.world().FindObjectOfType<Mode2Manager>();
    if (!manager) throw std::runtime_error("no dart game in the scene");
    return *manager;
}

// A fixed board: `pieces` pieces in `rings` rings from the first round on.
std::shared_ptr<Spatium::GM2RunData> Board(std::int32_t pieces, std::int32_t rings) {
    auto record = std::make_shared<Spatium::GM2RunData>();
    record->minPiecesBackingField = pieces;
    record->minRingsBackingField = rings;
    return record;
}

std::function<void(Engine::World&)> Scenes(Spatium::BotInputKind input, bool skipReplay, float thinkSeconds) {
    return [input, skipReplay, thinkSeconds](Engine::World& world) {
        Spatium::DartSceneOptions options;
        options.autoplay = true;
        options.autoplayInput = input;
        options.autoplaySettings.skipReplay = skipReplay;
        options.autoplaySettings.aimError = 2.0f;  // a miss shows the way to the goal
        options.autoplaySettings.thinkSeconds = thinkSeconds;
        Spatium::RegisterDartScenes(world, options);
    };
}

// The board's edge as the camera sees it: its radius in pixels.
float BoardRadius(const View& view) {
    return glm::length(view.Screen({5.0f, 0.0f, 0.0f}) - view.Screen({0.0f, 0.0f, 0.0f}));
}

}  // namespace

std::vector<Shot> DartShots() {
    std::vector<Shot> shots;

    Shot replay;
    replay.index = 3;
    replay.scene = Spatium::kDartSceneName;
    replay.record = Board(4, 2);
    replay.frames = 3000;
    replay.registerScenes = Scenes(Spatium::BotInputKind::Mouse, false, 0.6f);
    // Half a second into the replay of a throw that missed by a good way.
    replay.act = QuitWhen([](Engine::World& world) {
        auto* manager = world.FindObjectOfType<Mode2Manager>();
        return manager && manager->IsReplayRunning() && glm::length(manager->ShotPosition() - manager->GoalPosition()) > 2.5f;
    }, 16);
    replay.overlays.push_back({5, [](Diagram& d, const View& view) {
        const Mode2Manager& manager = Manager(view);
        const glm::vec2 shot = view.Screen(manager.ShotPosition());
        const glm::vec2 goal = view.Screen(manager.GoalPosition());
        const glm::vec2 corner(goal.x, shot.y);
        d.Ring(goal, 26.0f, kGood);
        d.Arrow(shot, corner);
        d.Arrow(corner, goal);
        d.SoundWaves(shot + glm::vec2(-50.0f, -60.0f), -2.4f, 50.0f);
    }});
    replay.overlays.push_back({4, [](Diagram& d, const View& view) {
        const glm::vec2 shot = view.Screen(Manager(view).ShotPosition());
        d.Ring(shot, 34.0f);
        d.RingAround(view.Ui("ReplayText"));
        const glm::vec2 keys(kWidth - 150.0f, kHeight - 70.0f);
        d.KeyCap(keys, {96.0f, 64.0f}, Glyph::Enter);
        d.FaceButtons(keys + glm::vec2(100.0f, 0.0f), 38.0f);
    }});
    shots.push_back(replay);

    Shot aiming;
    aiming.index = 0;
    aiming.scene = Spatium::kDartSceneName;
    aiming.frames = 3000;
    aiming.record = Board(8, 3);
    aiming.registerScenes = Scenes(Spatium::BotInputKind::Keyboard, true, 1.5f);
    // The first round's aiming at a board of many pieces, before the first throw.
    aiming.act = QuitWhen([](Engine::World& world) {
        auto* manager = world.FindObjectOfType<Mode2Manager>();
        return manager && manager->Round() >= 1 && !manager->IsReplayRunning() && !manager->RoundOver();
    }, 24);
    aiming.overlays.push_back({1, [](Diagram& d, const View& view) { d.RingAround(view.Ui("LivesPanel")); }});
    aiming.overlays.push_back({2, [](Diagram& d, const View& view) {
        d.Ring(view.Screen({0.0f, 0.0f, 0.0f}), BoardRadius(view) + 8.0f);
        d.RingAround(view.Ui("Timer"));
    }});
    shots.push_back(aiming);
    return shots;
}

}  // namespace CheatSheets
