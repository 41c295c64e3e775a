/*
 * Works out where the shell holding the nut stands and sends that to the audio service as the
 * target's position, with a size that follows the spawner's scale.
 */
#include "games/shell/NutBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellSpawner.h"

namespace Spatium {

glm::vec3 NutBehaviour::SonificationPosition() const {
    // The nut hangs under the shell's nut root: two levels up is the shell.
    Engine::Transform* root = transform()->parent();
    Engine::Transform* shell = root ? root->parent() : nullptr;
    glm::vec3 p = shell ? shell->localPosition() : glm::vec3(0.0f);
    if (ShellSpawner* spawner = ShellSpawner::Instance()) {
        const auto e = spawner->GetSpawnExtentLocal();
        // The extents come as min and max pairs for x, y and z. Without a spawner the position
        // goes out unclamped.
        p = {std::clamp(p.x, e[0], e[1]), std::clamp(p.y, e[2], e[3]), std::clamp(p.z, e[4], e[5])};
    }
    for (int a = 0; a < 3; ++a) {
        // An axis within 0.01 of the centre counts as centred: 0.004 becomes 0, while 0.02 stays.
        if (std::fabs(p[a]) < 0.01f) p[a] = 0.0f;
    }
    p.z = -p.z;
    return p;
}

void NutBehaviour::UpdateSonification() {
    ShellGameManager* manager = ShellGameManager::Instance();
    ShellSpawner* spawner = ShellSpawner::Instance();
    if (!manager || !manager->Services().audio) return;
    const float scale = spawner ? spawner->SpawnScale() : 1.0f;
    manager->Services().audio->UpdatePosition(Address::Target, SonificationPosition(), glm::vec3(2.0f * scale),
                                           AxisType::XYZ);
}

}  // namespace Spatium
