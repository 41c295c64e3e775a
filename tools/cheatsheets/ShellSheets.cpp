// The shell game: 3 is a round's start, the shells lifted over the table so the nut shows; 0 the
// moment after the shuffle, the shells down, the player to choose. Over 3: 4 points at the nut's
// shell with the mouse, a finger and the keys that choose and confirm. Over 0: 5 sends the sound
// from the nut's shell, 1 rings the score and the lives, 2 the shells and the place where the
// next one joins.
#include <algorithm>
#include <stdexcept>

#include "GameSheets.h"
#include "core/rundata/ShellGameRunData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellScenes.h"
#include "games/shell/ShellTable.h"
#include "engine/render/Camera.h"

namespace CheatSheets {
namespace {

using State = Spatium::ShellGameManager::ShellGameState;

// The table's camera, once it has arrived, looks closer at the shells than the game's wide view.
void CloseUp(Engine::World& world) {
    auto* seat = world.FindObjectOfType<Spatium::TableCamera>();
    Engine::GameObject* spawner = world.Find("ShellSpawner");
    if (!seat || seat->IsMoving() || !seat->cam || !spawner) return;
    seat->cam->fieldOfView = 30.0f;
    seat->transform()->LookAt(spawner->transform()->position() + glm::vec3(0.0f, 0.1f, 0.0f));
}

Shot ShellShot(int index, State state, int hold) {
    Shot shot;
    shot.index = index;
    shot.scene = Spatium::kShellSceneName;
    shot.frames = 1800;
    shot.registerScenes = [](Engine::World& world) {
        Spatium::ShellSceneOptions options;
        options.autoplay = true;
        options.autoplayInput = Spatium::BotInputKind::Keyboard;
        options.autoplaySettings.loseChance = 0.0f;  // the bot finds the nut
        options.autoplaySettings.thinkSeconds = 2.0f;
        auto record = std::make_shared<Spatium::ShellGameRunData>();
        record->axisType = Spatium::AxisType::X;
        record->maxLives = 3;
        options.record = record;
        Spatium::RegisterShellScenes(world, options);
    };
    // A round of three shells or more, so there is something to follow.
    auto moment = QuitWhen([state](Engine::World& world) {
        auto* manager = world.FindObjectOfType<Spatium::ShellGameManager>();
        return manager && manager->GameState() == state && world.FindObjectsOfType<Spatium::ShellBehaviour>().size() >= 3;
    }, hold);
    shot.act = [moment](long long frame, Engine::World& world) mutable {
        CloseUp(world);
        moment(frame, world);
    };
    shot.skipDrawing = [](Engine::World& world) {
        auto* manager = world.FindObjectOfType<Spatium::ShellGameManager>();
        return manager && manager->GameState() == State::Shuffle;
    };
    return shot;
}

// The shells on the table, from left to right as the camera sees them.
std::vector<glm::vec2> Shells(const View& view) {
    std::vector<glm::vec2> out;
    for (auto* shell : view.world().FindObjectsOfType<Spatium::ShellBehaviour>()) out.push_back(view.Screen(shell->transform()->position()));
    std::sort(out.begin(), out.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    if (out.empty()) throw std::runtime_error("no shells on the table");
    return out;
}

glm::vec2 Nut(const View& view) { return view.Screen(view.Position("Nut")); }

}  // namespace

std::vector<Shot> ShellShots() {
    std::vector<Shot> shots;

    Shot shown = ShellShot(3, State::Reveal, 8);
    shown.overlays.push_back({4, [](Diagram& d, const View& view) {
        const glm::vec2 nut = Nut(view);
        d.Ring(nut, 44.0f);
        d.Pointer(nut + glm::vec2(20.0f, 10.0f), 44.0f);
        const glm::vec2 keys(kWidth * 0.5f - 130.0f, kHeight - 70.0f);
        d.KeyCap(keys, glm::vec2(52.0f), Glyph::Left);
        d.KeyCap(keys + glm::vec2(58.0f, 0.0f), glm::vec2(52.0f), Glyph::Right);
        d.KeyCap(keys + glm::vec2(150.0f, 0.0f), {96.0f, 64.0f}, Glyph::Enter);
        d.FaceButtons(keys + glm::vec2(250.0f, 0.0f), 38.0f);
    }});
    shots.push_back(shown);

    Shot choosing = ShellShot(0, State::Select, 20);
    choosing.overlays.push_back({5, [](Diagram& d, const View& view) {
        const glm::vec2 nut = Nut(view);
        d.SoundWaves(nut + glm::vec2(-30.0f, -40.0f), -2.2f, 70.0f);
        d.SoundWaves(nut + glm::vec2(30.0f, -40.0f), -0.94f, 70.0f);
    }});
    choosing.overlays.push_back({1, [](Diagram& d, const View& view) {
        d.RingAround(view.Ui("ScorePanel"));
        d.RingAround(view.Ui("LivesPanel"));
    }});
    choosing.overlays.push_back({2, [](Diagram& d, const View& view) {
        const std::vector<glm::vec2> shells = Shells(view);
        for (glm::vec2 at : shells) d.Ring(at, 40.0f);
        const glm::vec2 step = shells.size() > 1 ? shells.back() - shells[shells.size() - 2] : glm::vec2(100.0f, 0.0f);
        const glm::vec2 next = shells.back() + step;
        d.Plus({std::min(next.x, kWidth - 50.0f), next.y}, 40.0f);
    }});
    shots.push_back(choosing);
    return shots;
}

}  // namespace CheatSheets
