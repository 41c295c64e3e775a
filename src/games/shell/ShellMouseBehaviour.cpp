/*
 * Turns the pointer into a hovered or chosen shell. Each frame ShellPointer asks the input for the
 * pointer's place, has ShellUnderScreenPoint cast the ray, moves the hovering mark and, on a
 * release, calls the picker's OnPointerUp, which passes its shell to the manager.
 */
#include "games/shell/ShellMouseBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellInput.h"

namespace Spatium {

void ShellMouseBehaviour::OnPointerUp() {
    ShellGameManager* manager = ShellGameManager::Instance();
    if (manager && behaviourParent && manager->IsGamePlaying()) manager->ShellSelect(behaviourParent.Get());
}

ShellBehaviour* ShellUnderScreenPoint(glm::vec2 screen) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec3(screen, 0.0f)), hit)) return nullptr;
    if (!hit.collider) return nullptr;
    // The hit collider alone decides: one without a picker, standing in front of a shell, hides
    // that shell from the pointer.
    auto* picker = hit.collider->gameObject()->GetComponent<ShellMouseBehaviour>();
    return picker ? picker->behaviourParent.Get() : nullptr;
}

void ShellPointer::Update() {
    if (!input_) return;
    const std::optional<glm::vec2> point = input_->PointerScreenPosition();
    ShellBehaviour* under = point ? ShellUnderScreenPoint(*point) : nullptr;
    if (hovered_ && hovered_.Get() != under) hovered_->SetHovering(false);
    hovered_ = under;
    if (under) under->SetHovering(true);
    if (under && input_->PrimaryPointerUp()) {
        // The picker is looked for on the shell's direct children first, then on the shell itself;
        // the return keeps one release from choosing twice.
        for (Engine::Transform* child : under->transform()->children()) {
            if (auto* picker = child->gameObject()->GetComponent<ShellMouseBehaviour>()) {
                picker->OnPointerUp();
                return;
            }
        }
        if (auto* picker = under->gameObject()->GetComponent<ShellMouseBehaviour>()) picker->OnPointerUp();
    }
}

}  // namespace Spatium
