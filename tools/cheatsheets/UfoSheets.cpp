// The UFO game: 0 is the city at the start, the UFO over the streets and the wanted person's
// picture and colour on the left; 3 the moment after the UFO caught the wanted person (its lights
// green, the time bonus shown), 5 the moment after it caught somebody else (its lights red).
// Over 0: 1 links the wanted colour to the people wearing it, 2 rings the distance display and
// shows the way from the spot under the UFO to the wanted person, 7 the keys, stick and
// directions that steer the UFO and the beam's spot. Over 3: 4 ticks the catch and rings the
// bonus and the count; over 5: 6 crosses the catch out and rings the warning.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "GameSheets.h"
#include "core/rundata/UfoRunData.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "games/ufo/HumanMovement.h"
#include "games/ufo/UfoGameManager.h"
#include "games/ufo/UfoMovement.h"
#include "games/ufo/UfoScenes.h"

namespace CheatSheets {
namespace {

using Spatium::UfoGameManager;

std::shared_ptr<Spatium::UfoRunData> Record() {
    auto record = std::make_shared<Spatium::UfoRunData>();
    record->seed = 321;
    record->humanGroups = 3;
    return record;
}

Shot CityShot(int index, long long frames) {
    Shot shot;
    shot.index = index;
    shot.scene = Spatium::kUfoSceneName;
    shot.frames = frames;
    shot.record = Record();
    shot.registerScenes = [](Engine::World& world) { Spatium::RegisterUfoScenes(world); };
    return shot;
}

Engine::GameObject* Wanted(const View& view) {
    UfoGameManager* manager = view.world().FindObjectOfType<UfoGameManager>();
    Engine::GameObject* wanted = manager ? manager->WantedHuman() : nullptr;
    if (!wanted) throw std::runtime_error("nobody is wanted");
    return wanted;
}

bool OnPicture(glm::vec2 p) { return p.x > 20.0f && p.y > 20.0f && p.x < kWidth - 20.0f && p.y < kHeight - 20.0f; }

// Flies the UFO over a person (the wanted one, or the nearest other one) and ends the run a few
// frames after the beam took them.
std::function<void(long long, Engine::World&)> CatchPerson(bool wanted) {
    struct State {
        Engine::Handle<Engine::GameObject> target;
        bool chosen = false;
        int afterCatch = -1;
    };
    auto state = std::make_shared<State>();
    return [state, wanted](long long, Engine::World& world) {
        auto* manager = world.FindObjectOfType<UfoGameManager>();
        auto* movement = world.FindObjectOfType<Spatium::UfoMovement>();
        if (!manager || !movement || !manager->WantedHuman()) return;
        const glm::vec3 ufo = movement->transform()->position();
        if (!state->chosen) {
            state->chosen = true;
            Engine::GameObject* pick = manager->WantedHuman();
            if (!wanted) {
                float best = std::numeric_limits<float>::max();
                for (auto* human : world.FindObjectsOfType<Spatium::HumanMovement>()) {
                    Engine::GameObject* person = human->gameObject();
                    if (person->transform()->parent() == pick->transform()->parent()) continue;  // same colour
                    const glm::vec3 d = person->transform()->position() - ufo;
                    const float distance = d.x * d.x + d.z * d.z;
                    if (distance < best) best = distance, state->target = person;
                }
            } else {
                state->target = pick;
            }
        }
        if (state->afterCatch >= 0) {
            movement->inputOverride = glm::vec3(0.0f);
            if (++state->afterCatch == 4) Engine::App::Current()->Quit();
            return;
        }
        Engine::GameObject* target = state->target.Get();
        if (!target) {  // caught: the person left the street
            state->afterCatch = 0;
            return;
        }
        // Steer along the camera's axes on the ground, as the player's keys do.
        glm::vec3 delta = target->transform()->position() - ufo;
        delta.y = 0.0f;
        const Engine::Transform* camera = movement->ufoCam ? movement->ufoCam->transform() : nullptr;
        glm::vec3 right = camera ? camera->right() : glm::vec3(1, 0, 0);
        glm::vec3 forward = camera ? camera->forward() : glm::vec3(0, 0, 1);
        right.y = forward.y = 0.0f;
        glm::vec3 input(glm::dot(delta, glm::normalize(right)), 0.0f, glm::dot(delta, glm::normalize(forward)));
        const float length = glm::length(input);
        movement->inputOverride = length > 0.15f ? input / std::max(length, 1.0f) : glm::vec3(0.0f);
    };
}

glm::vec2 Ground(const View& view) { return view.Screen(view.Position("GroundPoint")); }

}  // namespace

std::vector<Shot> UfoShots() {
    std::vector<Shot> shots;

    Shot city = CityShot(0, 20);
    city.overlays.push_back({1, [](Diagram& d, const View& view) {
        const Box swatch = view.Ui("WantedColor");
        d.RingAround(swatch);
        const glm::vec2 from{swatch.max.x + 14.0f, (swatch.min.y + swatch.max.y) * 0.5f};
        // The people in the wanted person's colour: one group of the crowd.
        Engine::GameObject* wanted = Wanted(view);
        int shown = 0;
        for (auto* human : view.world().FindObjectsOfType<Spatium::HumanMovement>()) {
            Engine::GameObject* person = human->gameObject();
            if (person->transform()->parent() != wanted->transform()->parent()) continue;
            const glm::vec2 at = view.Screen(person->transform()->position() + glm::vec3(0.0f, 0.4f, 0.0f));
            if (!OnPicture(at) || at.x < from.x + 60.0f) continue;
            d.Ring(at, 20.0f);
            if (shown++ < 2) d.Arrow(from, at + glm::normalize(from - at) * 28.0f, kAccent, 6.0f);
        }
    }});
    city.overlays.push_back({2, [](Diagram& d, const View& view) {
        d.RingAround(view.Ui("DistancePanel"));
        const glm::vec2 under = Ground(view);
        d.Ring(under, 20.0f);
        const glm::vec2 person = view.Screen(Wanted(view)->transform()->position());
        if (OnPicture(person)) {
            d.DoubleArrow(under, person);
        } else {  // beyond the picture's edge: point the way
            d.Arrow(under, under + 120.0f * glm::normalize(person - under));
        }
    }});
    city.overlays.push_back({7, [](Diagram& d, const View& view) {
        const glm::vec2 ufo = view.Screen(view.Position("UFO"));
        const float reach = 110.0f;
        d.DoubleArrow(ufo - glm::vec2(reach, 0.0f), ufo + glm::vec2(reach, 0.0f));
        d.DoubleArrow(ufo - glm::vec2(0.0f, reach * 0.8f), ufo + glm::vec2(0.0f, reach * 0.8f));
        d.Ring(Ground(view), 24.0f, kGood);
        const glm::vec2 corner(kWidth - 250.0f, kHeight - 80.0f);
        d.ArrowKeys(corner, 46.0f);
        d.Stick(corner + glm::vec2(160.0f, 0.0f), 46.0f);
    }});
    shots.push_back(city);

    Shot right = CityShot(3, 900);
    right.act = CatchPerson(true);
    right.overlays.push_back({4, [](Diagram& d, const View& view) {
        const glm::vec2 ufo = view.Screen(view.Position("UFO"));
        d.Ring(ufo, 70.0f, kGood);
        d.Tick(ufo + glm::vec2(95.0f, -60.0f), 60.0f);
        // The bonus shows under the countdown it was added to.
        const Box countdown = view.Ui("Countdown"), bonus = view.Ui("BonusText");
        d.RingAround({glm::min(countdown.min, bonus.min), glm::max(countdown.max, bonus.max)});
    }});
    shots.push_back(right);

    Shot wrong = CityShot(5, 900);
    wrong.act = CatchPerson(false);
    wrong.overlays.push_back({6, [](Diagram& d, const View& view) {
        const glm::vec2 ufo = view.Screen(view.Position("UFO"));
        d.Ring(ufo, 70.0f, kBad);
        d.Cross(ufo + glm::vec2(105.0f, 40.0f), 56.0f);
    }});
    shots.push_back(wrong);
    return shots;
}

}  // namespace CheatSheets
