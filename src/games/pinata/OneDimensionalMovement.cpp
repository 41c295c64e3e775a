/*
 * Keeps the player's rig, the slider of the game's axis and the position sound in step.
 * FixedUpdate pins the rig to the axis's line and, while the player is choosing, moves it by the
 * keys or stick. Update then decides who leads: with input on an axis the slider follows the rig,
 * otherwise the rig follows the slider. For Y the shared value is rotation_, from which
 * RecomputeYValuePos derives the 0..1 pitch used by slider and sound.
 */
#include "games/pinata/OneDimensionalMovement.h"

#include <algorithm>

#include "audio/PositionCalc.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Slider.h"
#include "games/pinata/PinataCameraControl.h"
#include "games/pinata/PinataGameManager.h"
#include "games/pinata/PinataRules.h"

namespace Spatium {

using State = PinataGameManager::PinataGameState;

namespace {
float Axis(const char* name) { return Engine::InputManager::Instance().GetAxisRaw(name); }
}  // namespace

glm::vec3 OneDimensionalMovement::Scale() const {
    return reference ? reference->transform()->lossyScale() : glm::vec3(6.0f);
}

bool OneDimensionalMovement::Choosing() const {
    const PinataGameManager* m = manager_.Get();
    // True implies a live manager; SetPlayerFromSlider relies on that when it uses manager_
    // without a check of its own.
    return m && m->IsGamePlaying() && m->GameState() == State::Select;
}

Engine::Slider* OneDimensionalMovement::ActiveSlider() const {
    const PinataGameManager* m = manager_.Get();
    const bool horizontal = !m || m->GetAxisType() == AxisType::X;
    return horizontal ? horizontalSlider.Get() : verticalSlider.Get();
}

Engine::GameObject* OneDimensionalMovement::PitchObject() const {
    Engine::GameObject* rig = player.Get();
    return rig && rig->transform()->childCount() > 2 ? rig->transform()->GetChild(2)->gameObject() : nullptr;
}

void OneDimensionalMovement::Start() {
    manager_ = PinataGameManager::Instance();
    if (manager_ && manager_->gameObject()) cameraControl_ = manager_->gameObject()->GetComponent<PinataCameraControl>();
    if (!reference) reference = Engine::GameObject::FindWithTag("Reference");
    // This is the x component of a quaternion, not degrees; for a pure pitch it is the sine of
    // half the angle. The limits -0.29 and 0.05 are on the same scale, about -34 and 6 degrees.
    if (Engine::GameObject* pitch = PitchObject()) rotation_ = pitch->transform()->rotation().x;
    RecomputeYValuePos();
    SyncSliderFromPlayer();
    UpdateSonification();
}

void OneDimensionalMovement::RecomputeYValuePos() {
    // For example, -0.12 gives 0.17 / 0.34 = 0.5, the middle of the range.
    yValuePos_ = std::clamp((rotation_ - minRotationAngle) / (maxRotationAngle - minRotationAngle), 0.0f, 1.0f);
}

void OneDimensionalMovement::Update() {
    PinataGameManager* m = manager_.Get();
    if (!m) return;
    const AxisType axis = m->GetAxisType();
    const bool choosing = Choosing();
    if (verticalSlider) {
        verticalSlider->gameObject()->SetActive(axis == AxisType::Y || axis == AxisType::Z);
        verticalSlider->interactable = choosing;
    }
    if (horizontalSlider) {
        horizontalSlider->gameObject()->SetActive(axis == AxisType::X);
        horizontalSlider->interactable = choosing;
    }
    // Input on one of the three axes counts even if the game is played on another, and it takes
    // the lead from the slider.
    inputActive_ = Axis("Horizontal") != 0.0f || Axis("Vertical") != 0.0f || Axis("Depth") != 0.0f;
    if (m->GameState() == State::Spawn) UpdateSonification();
    if (inputActive_) {
        // Without this the slider would keep its old value and pull the rig back once the keys are
        // released.
        SyncSliderFromPlayer();
        if (isPathFinding) UpdateSonification();
    }
    SetPlayerFromSlider();
}

void OneDimensionalMovement::SetPlayerFromSlider() {
    Engine::Slider* slider = ActiveSlider();
    Engine::GameObject* rig = player.Get();
    if (inputActive_ || !Choosing() || !slider || !rig) return;
    const float s = slider->normalizedValue();
    const AxisType axis = manager_->GetAxisType();
    const float extent = PinataRules::AxisExtent(axis, Scale());
    glm::vec3 p = rig->transform()->position();
    if (axis == AxisType::Z) {
        p.z = (s - 0.5f) * extent;
        rig->transform()->SetPosition(p);
    } else if (axis == AxisType::X) {
        // Mirrored against Z, because on X the rig is turned 90 degrees and its right is the
        // scene's -z. With an extent of 6 a slider at 0.75 gives z = -1.5 here, and 1.5 on Z.
        p.z = (0.5f - s) * extent;
        rig->transform()->SetPosition(p);
    } else if (axis == AxisType::Y) {
        if (Engine::GameObject* pitch = PitchObject()) {
            // The slider's 0..1 maps to 6 down to -34.2 degrees, so a higher value looks further
            // up; 0.5 gives -14.1.
            pitch->transform()->SetLocalEulerAngles({(1.0f - s) * 40.2f - 34.2f, 0.0f, 0.0f});
            rotation_ = pitch->transform()->rotation().x;
            RecomputeYValuePos();
        }
    }
    if (isPathFinding) UpdateSonification();
}

void OneDimensionalMovement::SyncSliderFromPlayer() {
    Engine::Slider* slider = ActiveSlider();
    Engine::GameObject* rig = player.Get();
    const PinataGameManager* m = manager_.Get();
    if (!slider || !rig || !m) return;
    const AxisType axis = m->GetAxisType();
    float value = 0.5f;
    if (axis == AxisType::Y) {
        RecomputeYValuePos();
        value = 1.0f - yValuePos_;
    } else {
        const float extent = PinataRules::AxisExtent(axis, Scale());
        const float p = std::clamp(rig->transform()->position().z / extent + 0.5f, 0.0f, 1.0f);
        value = axis == AxisType::X ? 1.0f - p : p;
    }
    // Set without notifying, so following the rig does not look like a change made by the player.
    // The 0..1 value is first stretched to the slider's own range.
    slider->SetValueWithoutNotify(slider->minValue + (slider->maxValue - slider->minValue) * value);
}

void OneDimensionalMovement::UpdateSonification() {
    PinataGameManager* m = manager_.Get();
    Engine::GameObject* rig = player.Get();
    if (!m || !rig) return;
    const glm::vec3 p = rig->transform()->position();
    switch (m->GetAxisType()) {
        case AxisType::Z: m->SendPosition(Address::Player, p, Scale()); break;
        case AxisType::Y:
            RecomputeYValuePos();
            // The pitch is sent as a height from -0.5 (looking down) to 0.5 (looking up), which is
            // why the scale given is 1.
            m->SendPosition(Address::Player, {0.0f, 0.5f - yValuePos_, 0.0f}, glm::vec3(1.0f));
            break;
        // Turns the scene's -z into the sound's x: a rig at z = -1.5 is heard at x = 1.5, to the
        // right.
        case AxisType::X: m->SendPosition(Address::Player, {-p.z, p.y, p.x}, Scale()); break;
        default: break;
    }
}

void OneDimensionalMovement::FixedUpdate() {
    PinataGameManager* m = manager_.Get();
    Engine::GameObject* rig = player.Get();
    if (!m || !rig) return;
    const AxisType axis = m->GetAxisType();
    Engine::Transform* t = rig->transform();
    const glm::vec3 at = t->position();
    // Pinned to the axis's line first, whatever moved it.
    if (axis == AxisType::Z) {
        t->SetPosition({0.4f, at.y, at.z});
        t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else if (axis == AxisType::Y) {
        t->SetPosition({1.5f, 0.0f, 0.66f});
        t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else if (axis == AxisType::X) {
        t->SetPosition({-0.5f, at.y, at.z});
        t->SetEulerAngles({0.0f, 90.0f, 0.0f});
    }
    // The pinning above runs in all game states; movement by keys or stick waits until the player
    // may choose.
    if (!Choosing()) return;
    const float step = Engine::Time::fixedDeltaTime() * speed;
    if (axis == AxisType::X || debug) t->Translate(t->right() * Axis("Horizontal") * step);
    if (axis == AxisType::Y || debug) {
        // The up/down arrows tilt the head too: on this axis they have nothing else to do.
        const float tilt = Axis("Vertical") + (axis == AxisType::Y ? Axis("Depth") : 0.0f);
        // The negative factor makes "up" lower the angle, towards minRotationAngle. The returned
        // angle is kept for the next RecomputeYValuePos.
        if (cameraControl_) rotation_ = cameraControl_->RotateOnX(tilt * step * -3.0f, minRotationAngle, maxRotationAngle);
    }
    if (axis == AxisType::Z || debug) t->Translate(t->forward() * Axis("Depth") * step);
    // The bounds lie around the scene's origin, half the scale to each side.
    const glm::vec3 half = Scale() * 0.5f;
    glm::vec3 p = t->position();
    // X is played along the scene's z; its extent is the scale's x.
    const float halfZ = axis == AxisType::X ? half.x : half.z;
    p.x = std::clamp(p.x, -half.x, half.x);
    p.y = std::clamp(p.y, -half.y, half.y);
    p.z = std::clamp(p.z, -halfZ, halfZ);
    t->SetPosition(p);
}

}  // namespace Spatium
