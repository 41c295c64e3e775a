/*
 * Hangs a single pinata at the place PinataRules works out from a value, the game's axis and the
 * reference object's scale, and reports it to the game manager. A new spawn first removes the old
 * pinata and string, so the controller holds at most one set.
 */
#include "games/pinata/PinataController.h"

#include "engine/core/Log.h"
#include "games/common/DrawMeshes.h"
#include "games/pinata/PinataGameManager.h"
#include "games/pinata/PinataRules.h"

namespace Spatium {

namespace {
AxisType ManagerAxis() {
    PinataGameManager* manager = PinataGameManager::Instance();
    return manager ? manager->GetAxisType() : AxisType::X;
}
}  // namespace

void PinataController::Start() {
    reference_ = Engine::GameObject::FindWithTag("Reference");
    // The reference must be looked up first, as the debug spawn already uses its scale.
    if (debugSpawn) SpawnPinata(0.0f);
}

glm::vec3 PinataController::CalcSpawnPosition(float value) const {
    const glm::vec3 scale = reference_ ? reference_->transform()->lossyScale() : glm::vec3(6.0f);
    return PinataRules::CalcSpawnPosition(ManagerAxis(), value, scale);
}

glm::vec3 PinataController::SpawnPinata(float value) {
    const glm::vec3 position = CalcSpawnPosition(value);
    CleanUp();
    Engine::GameObject* made = pinataTemplate ? pinataTemplate() : Engine::GameObject::Create("Pinata");
    made->transform()->SetPosition(position);
    made->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    pinata_ = made;
    if (PinataGameManager* manager = PinataGameManager::Instance()) manager->Pinata(made);
    if (ManagerAxis() == AxisType::Y) {
        line_ = DrawMeshes::DrawLine("String", position, {1.0f, 8.0f, 8.0f}, 0.1f, material);
        // Index 3 needs at least four children; a pinata with fewer is left as it is.
        if (made->transform()->childCount() > 3) made->transform()->GetChild(3)->gameObject()->SetActive(false);
    }
    return position;
}

void PinataController::CleanUp() {
    // Resetting the handles afterwards makes a second call do nothing.
    if (pinata_) Engine::GameObject::Destroy(pinata_.Get());
    if (line_) Engine::GameObject::Destroy(line_.Get());
    pinata_.Reset();
    line_.Reset();
}

}  // namespace Spatium
