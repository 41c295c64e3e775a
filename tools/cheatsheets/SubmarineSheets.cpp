// The submarine: 2 is the course in a plane in the dark, only the submarine to see; 0 the same
// course with the light on, the checkpoints and the obstacles around; 1 the course in space with
// the light on. Over 2: 11 the keys, stick and directions that steer, 10 rings the lives, 9 the
// checkpoint counter, 7 the light's charge with the key and button that switch it on. Over 0: 3
// points from the submarine to the next checkpoint. Over 1: 4 turns the view round the submarine
// and points it at the next checkpoint, with the key and button that do it; 5 rings the light's
// charge, 6 shows a stopwatch by the way to the next checkpoint, 8 marks the submarine as
// standing still.
#include <stdexcept>

#include "GameSheets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "games/submarine/SubmarineCourse.h"
#include "games/submarine/SubmarineGameManager.h"
#include "games/submarine/SubmarineScenes.h"

namespace CheatSheets {
namespace {

using Spatium::SubmarineGameManager;

Shot SubmarineShot(int index, const char* scene, bool lit) {
    Shot shot;
    shot.index = index;
    shot.scene = scene;
    shot.frames = 600;
    shot.registerScenes = [lit](Engine::World& world) {
        Spatium::SubmarineSceneOptions options;
        options.autoplay = true;
        options.autoplayInput = Spatium::BotInputKind::Keyboard;
        options.autoplaySettings.thinkSeconds = 0.1f;
        // Lit: the bot switches the light on early in every leg; dark: never.
        options.autoplaySettings.lightAfterSeconds = lit ? 0.3f : 1000.0f;
        options.autoplaySettings.lightSeconds = 1.5f;
        Spatium::RegisterSubmarineScenes(world, options);
    };
    // Lit: in the second leg, where the next checkpoint lies farther off than the first.
    shot.act = QuitWhen([lit](Engine::World& world) {
        auto* manager = world.FindObjectOfType<SubmarineGameManager>();
        return manager && manager->IsLightOn() == lit && (!lit || manager->CheckpointsReached() >= 1);
    }, lit ? 24 : 40);
    return shot;
}

SubmarineGameManager& Manager(const View& view) {
    auto* manager = view.world().FindObjectOfType<SubmarineGameManager>();
    if (!manager) throw std::runtime_error("no submarine game in the scene");
    return *manager;
}

glm::vec2 Submarine(const View& view) { return view.Screen(view.Position("Submarine")); }

glm::vec2 NextCheckpoint(const View& view) {
    const SubmarineGameManager& manager = Manager(view);
    for (const auto& checkpoint : manager.Checkpoints()) {
        if (checkpoint && checkpoint->Number() == manager.NextTarget()) return view.Screen(checkpoint->transform()->position());
    }
    throw std::runtime_error("no next checkpoint");
}

// An arrow from the submarine towards a point, stopping short of both.
void ArrowTowards(Diagram& d, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 way = to - from;
    const float length = glm::length(way);
    if (length < 110.0f) {  // close by: the ring around it says enough
        return;
    }
    const glm::vec2 direction = way / length;
    d.Arrow(from + direction * 35.0f, to - direction * 48.0f);
}

}  // namespace

std::vector<Shot> SubmarineShots() {
    std::vector<Shot> shots;

    Shot dark = SubmarineShot(2, Spatium::kSubmarineSceneName, false);
    dark.overlays.push_back({11, [](Diagram& d, const View& view) {
        const glm::vec2 sub = Submarine(view);
        d.DoubleArrow(sub - glm::vec2(120.0f, 0.0f), sub + glm::vec2(120.0f, 0.0f));
        d.DoubleArrow(sub - glm::vec2(0.0f, 100.0f), sub + glm::vec2(0.0f, 100.0f));
        const glm::vec2 corner(kWidth - 250.0f, kHeight - 80.0f);
        d.ArrowKeys(corner, 46.0f);
        d.Stick(corner + glm::vec2(160.0f, 0.0f), 46.0f);
    }});
    dark.overlays.push_back({10, [](Diagram& d, const View& view) { d.RingAround(view.Ui("LivesPanel")); }});
    dark.overlays.push_back({9, [](Diagram& d, const View& view) { d.RingAround(view.Ui("CheckpointCounter")); }});
    dark.overlays.push_back({7, [](Diagram& d, const View& view) {
        const Box charge = view.Ui("LightCharge");
        d.RingAround(charge);
        const glm::vec2 keys((charge.min.x + charge.max.x) * 0.5f - 50.0f, charge.max.y + 70.0f);
        d.KeyCap(keys, glm::vec2(64.0f), Glyph::Lamp);
        d.FaceButtons(keys + glm::vec2(100.0f, 0.0f), 38.0f, Diagram::Face::Top);
    }});
    shots.push_back(dark);

    Shot plane = SubmarineShot(0, Spatium::kSubmarineSceneName, true);
    plane.overlays.push_back({3, [](Diagram& d, const View& view) {
        const glm::vec2 next = NextCheckpoint(view);
        d.Ring(next, 44.0f, kGood);
        ArrowTowards(d, Submarine(view), next);
    }});
    shots.push_back(plane);

    Shot space = SubmarineShot(1, Spatium::kSubmarine3DSceneName, true);
    space.overlays.push_back({4, [](Diagram& d, const View& view) {
        const glm::vec2 sub = Submarine(view);
        d.ArcArrow(sub, 110.0f, 3.6f, 5.8f);
        const glm::vec2 next = NextCheckpoint(view);
        d.Ring(next, 44.0f, kGood);
        ArrowTowards(d, sub, next);
        const glm::vec2 keys(kWidth - 170.0f, kHeight - 80.0f);
        d.KeyCap(keys, glm::vec2(64.0f), Glyph::Target);
        d.FaceButtons(keys + glm::vec2(100.0f, 0.0f), 38.0f, Diagram::Face::Left);
    }});
    space.overlays.push_back({5, [](Diagram& d, const View& view) { d.RingAround(view.Ui("LightCharge")); }});
    space.overlays.push_back({6, [](Diagram& d, const View& view) {
        const glm::vec2 sub = Submarine(view);
        ArrowTowards(d, sub, NextCheckpoint(view));
        d.Clock(sub + glm::vec2(-110.0f, -70.0f), 40.0f);
    }});
    space.overlays.push_back({8, [](Diagram& d, const View& view) {
        const glm::vec2 sub = Submarine(view);
        d.Ring(sub, 70.0f);
        d.Pause(sub + glm::vec2(100.0f, -70.0f), 56.0f);
    }});
    shots.push_back(space);
    return shots;
}

}  // namespace CheatSheets
