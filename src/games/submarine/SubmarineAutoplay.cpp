/*
 * Plays the submarine by ear. SubmarineEar sits in front of the real sonification and stores the
 * positions, the axis set and the number of wins it is told. SubmarineAutoplay::Update reads them,
 * times the current leg, and passes through a row of early returns (not playing, input busy, light
 * on, thinking, lost) before it steers. SteerFromSound turns the stored offset into axes, and
 * Steer and ToggleLight translate these into the input kind in use.
 */
#include "games/submarine/SubmarineAutoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "games/common/BotInput.h"
#include "games/submarine/SubmarineGameManager.h"

namespace Spatium {
namespace {

// Close enough on an axis: the catch radius is at least half a unit.
constexpr float kNear = 0.12f;

// Gain with a dead zone and a floor. An offset of 0.1 gives 0, 0.2 gives 0.3 and is raised to
// 0.35, 0.4 gives 0.6, and 1 gives 1.5 and is cut to 1. The sign is kept throughout.
float Towards(float delta) {
    if (std::fabs(delta) < kNear) return 0.0f;
    const float v = std::clamp(delta * 1.5f, -1.0f, 1.0f);
    return std::fabs(v) < 0.35f ? std::copysign(0.35f, v) : v;
}

// An object that is inactive or about to be destroyed counts as absent, so the bot uses just the
// controls that are on screen.
Engine::GameObject* Shown(const char* name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    return object && object->activeInHierarchy() && !object->IsDestroyRequested() ? object : nullptr;
}

}  // namespace

void SubmarineEar::PlaySound(const std::string& name) {
    if (name == "win") ++wins;
    if (inner_) inner_->PlaySound(name);
}

// Every address other than Player is stored as the target. The axis set is that of the latest
// call, whichever address it was for.
void SubmarineEar::UpdatePosition(Address address, const glm::vec3& position, const glm::vec3& referenceSize,
                                  AxisType axis) {
    (address == Address::Player ? player : target) = position;
    axisType = axis;
    if (inner_) inner_->UpdatePosition(address, position, referenceSize, axis);
}

void SubmarineEar::SetGameModeMutedSonification(bool muted) {
    if (inner_) inner_->SetGameModeMutedSonification(muted);
}

// The axis outside the plane is dropped. In XZ, an offset of (1, 5, -0.2) gives (1, -0.35, 0): the
// 5 is ignored and the forward offset lands in the second component.
glm::vec3 SteerFromSound(const glm::vec3& player, const glm::vec3& target, AxisType axisType) {
    const glm::vec3 d = target - player;
    switch (axisType) {
        case AxisType::ZY: return {Towards(d.z), Towards(d.y), 0.0f};
        case AxisType::XZ: return {Towards(d.x), Towards(d.z), 0.0f};
        case AxisType::XYZ: return {Towards(d.x), Towards(d.y), Towards(d.z)};
        default: return {Towards(d.x), Towards(d.y), 0.0f};
    }
}

void SubmarineAutoplay::Attach(SubmarineGameManager* manager) { manager_ = manager; }

// The meaning of the axes depends on the axis set, so it is taken from the ear, the same source
// SteerFromSound is given. On touch, the slider carries the vertical offset, and in XZ, which has
// none, it stays at 0.
void SubmarineAutoplay::Steer(BotInput& input, const glm::vec3& axes) {
    const AxisType axis = ear_->axisType;
    if (input.kind() == BotInputKind::Touch) {
        glm::vec2 stick(0.0f);
        float slider = 0.0f;
        switch (axis) {
            case AxisType::XY: stick = {axes.x, 0.0f}; slider = axes.y; break;
            case AxisType::ZY: stick = {0.0f, axes.x}; slider = axes.y; break;
            case AxisType::XZ: stick = {axes.x, axes.y}; break;
            default: stick = {axes.x, axes.z}; slider = axes.y; break;
        }
        input.HoldStick(Shown("MovementStick"), stick);
        input.HoldStick(Shown("MovementSlider"), {0.0f, slider});
        return;
    }
    // Keys and pad: right, then up the screen with the arrows (planes) or up and forward (3D).
    input.Steer(axis == AxisType::XYZ ? axes : glm::vec3(axes.x, 0.0f, axes.y));
}

// The same control turns the light on and off, so the caller must know the current state before
// calling.
void SubmarineAutoplay::ToggleLight(BotInput& input) {
    switch (input.kind()) {
        case BotInputKind::Gamepad: input.PressPadButton(SDL_CONTROLLER_BUTTON_Y); break;
        case BotInputKind::Touch:
            if (Engine::GameObject* button = Shown("LightsButton")) input.Activate(button);
            break;
        default: input.PressKey(SDLK_l); break;
    }
}

void SubmarineAutoplay::Update() {
    SubmarineGameManager* m = manager_.Get();
    BotInput* input = BotInput::Get();
    if (!m || !input || !ear_) return;
    const double now = Engine::Time::time();
    // A new leg begins on the first run and whenever the win count has changed, which also allows
    // the light again.
    if (legStart_ < 0.0 || ear_->wins != heardWins_) {
        heardWins_ = ear_->wins;
        legStart_ = now;
        lightUsedThisLeg_ = false;
    }
    // Zero axes are sent rather than nothing, so that the last direction is replaced.
    if (!m->IsGamePlaying() || m->Done()) {
        Steer(*input, glm::vec3(0.0f));
        return;
    }
    if (input->Busy()) return;
    if (m->IsLightOn()) {
        Steer(*input, glm::vec3(0.0f));
        // The flag is set before the press, so the view is turned to the target once per use of
        // the light.
        if (m->GetAxisType() == AxisType::XYZ && !lookedAtTarget_ && now - lightOnAt_ > 0.2) {
            lookedAtTarget_ = true;
            switch (input->kind()) {
                case BotInputKind::Gamepad: input->PressPadButton(SDL_CONTROLLER_BUTTON_X); break;
                case BotInputKind::Touch:
                    if (Engine::GameObject* button = Shown("FindTargetButton")) input->Activate(button);
                    break;
                default: input->PressKey(SDLK_f); break;
            }
            return;
        }
        // The light stays on while the camera is in use, even when its time is over.
        if (!m->IsUsingCamera() && now - lightOnAt_ > settings_.lightSeconds) ToggleLight(*input);
        return;
    }
    if (m->WaitAfterCheckpoint() || now - legStart_ < settings_.thinkSeconds) {
        Steer(*input, glm::vec3(0.0f));
        return;
    }
    // Lost for a while: one look around per leg, while there is charge.
    if (!lightUsedThisLeg_ && now - legStart_ > settings_.lightAfterSeconds && m->CameraChargeLeft() > 0.5f &&
        !m->IsUsingCamera()) {
        // With the default settings, a leg begun at 20 s is steered from 20.5 s and may use the
        // light after 29 s. With too little charge the flag stays clear, so a later frame of the
        // same leg can still try.
        lightUsedThisLeg_ = true;
        lookedAtTarget_ = false;
        lightOnAt_ = now;
        ++lightsUsed_;
        Steer(*input, glm::vec3(0.0f));
        ToggleLight(*input);
        return;
    }
    Steer(*input, SteerFromSound(ear_->player, ear_->target, ear_->axisType));
}

}  // namespace Spatium
