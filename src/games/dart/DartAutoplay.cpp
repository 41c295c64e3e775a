#include "games/dart/DartAutoplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "games/common/BotInput.h"
#include "games/dart/AngleCalculator.h"
#include "games/dart/Mode2Manager.h"
#include "games/dart/Mode2Manager3D.h"

namespace Spatium {
namespace {

// The marker is on the aim when it is this close on both board axes (world units).
constexpr float kOnAim = 0.12f;
// Steering that has not reached the aim by then throws where the marker is.
constexpr double kMaxSteerSeconds = 5.0;

// Full deflection when far, at least enough to move when near.
float AxisTowards(float delta, float nearEnough) {
    if (std::fabs(delta) < nearEnough || delta == 0.0f) return 0.0f;
    const float v = std::clamp(delta * 2.0f, -1.0f, 1.0f);
    return std::fabs(v) < 0.4f ? std::copysign(0.4f, v) : v;
}

}  // namespace

glm::vec3 GoalCellCentre(float radius, std::int32_t rings, std::int32_t currentRing, float degree) {
    const float ringWidth = radius / static_cast<float>(std::max(rings, 1));
    const float distance = ringWidth * (static_cast<float>(std::max(currentRing, 1)) - 0.5f);
    return AngleCalculator::AngleToPosition2D(glm::vec3(0.0f), distance, degree);
}

DartAutoplay::DartAutoplay(Settings settings) : settings_(settings), random_(settings.seed) {}

void DartAutoplay::Observe() {
    Mode2Manager* m = manager_.Get();
    if (!m) return;
    // What a player knows: the round on the HUD, the goal from its sound, the replay on screen.
    if (m->Round() != plannedRound_) {
        plannedRound_ = m->Round();
        roundStart_ = Engine::Time::time();
        thrown_ = false;
        replaySkipped_ = false;
        replayStart_ = -1.0;
        if (auto* m3 = dynamic_cast<Mode2Manager3D*>(m)) {
            const int count = m3->CubeCount();
            targetCube_ = m3->CurrentCubeNumber();
            std::uniform_real_distribution<float> chance(0.0f, 1.0f);
            if (count > 1 && chance(random_) < settings_.wrongCubeChance) {
                std::uniform_int_distribution<int> other(1, count - 1);
                targetCube_ = (targetCube_ + other(random_)) % count;
            }
        } else if (const auto& stage = m->CurrentStage()) {
            std::normal_distribution<float> error(0.0f, settings_.aimError);
            aim_ = GoalCellCentre(stage->Radius(), stage->Rings(), stage->CurrentRing(), stage->Degree()) +
                   glm::vec3(error(random_), error(random_), 0.0f);
        }
    }
    if (m->IsReplayRunning() && replayStart_ < 0.0) replayStart_ = Engine::Time::time();
}

glm::vec2 DartAutoplay::ScreenPointOf(const glm::vec3& world) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return glm::vec2(0.0f);
    // The camera counts y up from the bottom; the input layer down from the top.
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(Engine::Camera::ScreenSize().y) - screen.y};
}

Engine::GameObject* DartAutoplay::Shown(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    return object && object->activeInHierarchy() && !object->IsDestroyRequested() ? object : nullptr;
}

void DartAutoplay::LetGoOfSticks(BotInput& input) {
    if (input.kind() != BotInputKind::Touch) return;
    input.HoldStick(Shown("MovementStick"), glm::vec2(0.0f));
    input.HoldStick(Shown("MovementSlider"), glm::vec2(0.0f));
}

void DartAutoplay::Update() {
    Observe();
    Mode2Manager* m = manager_.Get();
    BotInput* input = BotInput::Get();
    if (!m || !input) return;
    if (!m->IsGamePlaying() || m->Done() || m->IsReplayRunning() || m->RoundOver() || thrown_) {
        input->Steer(glm::vec3(0.0f));
        LetGoOfSticks(*input);
        if (m->IsReplayRunning() && settings_.skipReplay && !replaySkipped_ && !input->Busy() &&
            replayStart_ >= 0.0 && Engine::Time::time() - replayStart_ >= 0.5) {
            // Submit, or the on-screen skip button; a mouse player has neither.
            if (input->kind() == BotInputKind::Touch) {
                if (Engine::GameObject* skip = Shown("SkipButton")) replaySkipped_ = input->Activate(skip) != BotInput::Progress::Working;
            } else if (input->kind() != BotInputKind::Mouse) {
                replaySkipped_ = true;
                input->Submit();
            }
        }
        return;
    }
    if (Engine::Time::time() - roundStart_ < settings_.thinkSeconds || input->Busy()) return;
    if (m->IsXyz()) {
        Play3D(*input);
    } else {
        Play2D(*input);
    }
}

void DartAutoplay::Play2D(BotInput& input) {
    if (input.pointerKind()) {
        const glm::vec2 point = ScreenPointOf(aim_);
        if (input.kind() == BotInputKind::Mouse) {
            input.Click(point);
        } else {
            input.Tap(point);
        }
        thrown_ = true;
        ++throws_;
        return;
    }
    // The marker the keys and the stick move, as the screen shows it; until it first moves it
    // is hidden in the board's middle, where each round puts it.
    Engine::GameObject* marker = Engine::GameObject::FindWithTag("Player");
    const glm::vec3 at = marker ? marker->transform()->position() : glm::vec3(0.0f);
    const glm::vec2 delta(aim_.x - at.x, aim_.y - at.y);
    const bool there = marker && std::fabs(delta.x) < kOnAim && std::fabs(delta.y) < kOnAim;
    const bool tooLong = Engine::Time::time() - roundStart_ - settings_.thinkSeconds > kMaxSteerSeconds;
    if (there || tooLong) {
        input.Steer(glm::vec3(0.0f));
        input.Submit();
        thrown_ = true;
        ++throws_;
        return;
    }
    // A hidden marker shows once it moves at all.
    const float nearEnough = marker ? kOnAim : 0.0f;
    input.Steer({AxisTowards(delta.x, nearEnough), 0.0f, AxisTowards(delta.y, nearEnough)});
}

void DartAutoplay::Play3D(BotInput& input) {
    auto* m3 = dynamic_cast<Mode2Manager3D*>(manager_.Get());
    if (!m3 || targetCube_ < 0) return;
    // Select once the cursor is in the cube it steers to (the entered cube lights up).
    if (m3->LastEnteredCubeNumber() == targetCube_) {
        input.Steer(glm::vec3(0.0f));
        LetGoOfSticks(input);
        if (input.kind() == BotInputKind::Touch) {
            // The on-screen select button; the tap counts once it was sent.
            Engine::GameObject* select = Shown("SelectButton");
            if (!select || input.Activate(select) == BotInput::Progress::Working) return;
        } else if (input.kind() == BotInputKind::Mouse) {
            input.Click(glm::vec2(Engine::Camera::ScreenSize()) * 0.5f);
        } else {
            input.Submit();
        }
        thrown_ = true;
        ++throws_;
        return;
    }
    const auto cursor = m3->CursorPosition();
    const auto target = m3->CubePosition(targetCube_);
    if (!cursor || !target) return;
    const glm::vec3 delta = *target - *cursor;
    // The cursor moves along right, up and forward: "Horizontal", "Vertical", "Depth".
    const glm::vec3 axes(AxisTowards(delta.x, 0.05f), AxisTowards(delta.y, 0.05f), AxisTowards(delta.z, 0.05f));
    if (input.kind() == BotInputKind::Touch) {
        // The on-screen stick moves right and forward, the slider up and down.
        input.HoldStick(Shown("MovementStick"), {axes.x, axes.z});
        input.HoldStick(Shown("MovementSlider"), {0.0f, axes.y});
        return;
    }
    input.Steer(axes);
}

}  // namespace Spatium
