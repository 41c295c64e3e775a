#include "games/dart/DartAutoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "games/dart/AngleCalculator.h"
#include "games/dart/Mode2Manager.h"
#include "games/dart/Mode2Manager3D.h"

namespace Spatium {

glm::vec3 GoalCellCentre(float radius, std::int32_t rings, std::int32_t currentRing, float degree) {
    const float ringWidth = radius / static_cast<float>(std::max(rings, 1));
    const float distance = ringWidth * (static_cast<float>(std::max(currentRing, 1)) - 0.5f);
    return AngleCalculator::AngleToPosition2D(glm::vec3(0.0f), distance, degree);
}

DartAutoplay::DartAutoplay(Settings settings) : settings_(settings), random_(settings.seed) {}

void DartAutoplay::Observe() {
    Mode2Manager* m = manager_.Get();
    if (!m) return;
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

bool DartAutoplay::PrimaryPointerDown() {
    Observe();
    Mode2Manager* m = manager_.Get();
    if (!m || m->IsXyz() || thrown_ || m->IsReplayRunning() || m->RoundOver()) return false;
    if (Engine::Time::time() - roundStart_ < settings_.thinkSeconds) return false;
    thrown_ = true;
    ++throws_;
    return true;
}

bool DartAutoplay::SubmitDown() {
    Observe();
    Mode2Manager* m = manager_.Get();
    if (!m) return false;
    if (m->IsReplayRunning()) {
        if (settings_.skipReplay && !replaySkipped_ && replayStart_ >= 0.0 && Engine::Time::time() - replayStart_ >= 0.5) {
            replaySkipped_ = true;
            return true;
        }
        return false;
    }
    auto* m3 = dynamic_cast<Mode2Manager3D*>(m);
    if (!m3 || thrown_ || m->RoundOver() || Engine::Time::time() - roundStart_ < settings_.thinkSeconds) return false;
    // Select once the cursor is in the cube it steers to.
    if (m3->LastEnteredCubeNumber() == targetCube_ && targetCube_ >= 0) {
        thrown_ = true;
        ++throws_;
        return true;
    }
    return false;
}

glm::vec3 DartAutoplay::PointerWorldPoint() {
    Observe();
    return aim_;
}

glm::vec3 DartAutoplay::PointerScreenPosition() {
    Observe();
    if (Engine::Camera* camera = Engine::Camera::main()) return camera->WorldToScreenPoint(aim_);
    return glm::vec3(0.0f);
}

glm::vec2 DartAutoplay::ScreenSize() { return glm::vec2(Engine::Camera::ScreenSize()); }

glm::vec3 DartAutoplay::MovementAxes() {
    Observe();
    auto* m3 = dynamic_cast<Mode2Manager3D*>(manager_.Get());
    if (!m3 || targetCube_ < 0 || m3->IsReplayRunning()) return glm::vec3(0.0f);
    const auto cursor = m3->CursorPosition();
    const auto target = m3->CubePosition(targetCube_);
    if (!cursor || !target) return glm::vec3(0.0f);
    const glm::vec3 delta = *target - *cursor;
    glm::vec3 axes(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Full speed when far, slowing down near the cube's centre.
        axes[i] = std::clamp(delta[i] * 2.0f, -1.0f, 1.0f);
        if (std::fabs(delta[i]) < 0.05f) axes[i] = 0.0f;
    }
    return axes;
}

}  // namespace Spatium
