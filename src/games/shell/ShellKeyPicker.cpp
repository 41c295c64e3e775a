/*
 * Moves the choice of a shell by directional presses. A frame with a press projects the shells to
 * the screen, finds the one chosen now and hands the next one to the manager's ShellSelect. The
 * chosen shell is read back from the manager each time, so nothing is remembered here between
 * frames.
 */
#include "games/shell/ShellKeyPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "games/shell/ShellBehaviour.h"
#include "games/shell/ShellGameManager.h"
#include "games/shell/ShellInput.h"
#include "games/shell/ShellSpawner.h"

namespace Spatium {

int NextShellOnScreen(const std::vector<glm::vec2>& shells, int from, glm::vec2 direction) {
    if (from < 0 || static_cast<std::size_t>(from) >= shells.size() || direction == glm::vec2(0.0f)) return -1;
    const glm::vec2 d = glm::normalize(direction);
    int best = -1;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < shells.size(); ++i) {
        const glm::vec2 delta = shells[i] - shells[static_cast<std::size_t>(from)];
        const float length = glm::length(delta);
        // Skips the shell itself and those less than a pixel away, which have no useful direction
        // and, at distance zero, would divide by zero.
        if (static_cast<int>(i) == from || length < 1.0f) continue;
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them, and cos 45 is about 0.707. For a push to the right, a shell at (100, 50) from here
        // gives 0.894 and stays; one at (50, 100) gives 0.447 and is dropped.
        if (glm::dot(delta / length, d) < std::cos(glm::radians(45.0f))) continue;
        if (length < nearest) {
            nearest = length;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ShellKeyPicker::Update() {
    ShellGameManager* manager = ShellGameManager::Instance();
    ShellSpawner* spawner = ShellSpawner::Instance();
    Engine::Camera* camera = Engine::Camera::main();
    if (!input_ || !manager || !spawner || !camera) return;
    const glm::vec3 presses = input_->MovementPresses();
    // On the screen: right, and up for both the arrows' forward and the vertical axis.
    const glm::vec2 push(presses.x, std::clamp(presses.z + presses.y, -1.0f, 1.0f));
    if (push == glm::vec2(0.0f) || manager->GameState() != ShellGameManager::ShellGameState::Select || !manager->IsGamePlaying()) return;
    const std::vector<ShellBehaviour*> shells = spawner->AllShells();
    if (shells.empty()) return;
    std::vector<glm::vec2> points;
    glm::vec2 middle(0.0f);
    for (ShellBehaviour* shell : shells) {
        points.emplace_back(camera->WorldToScreenPoint(shell->transform()->position()));
        // Each point adds its share, so after the loop this is the mean of the shells' points, not
        // the middle of the screen.
        middle += points.back() / static_cast<float>(shells.size());
    }
    int from = -1;
    for (std::size_t i = 0; i < shells.size(); ++i) {
        if (shells[i] == manager->SelectedShell()) from = static_cast<int>(i);
    }
    int next = -1;
    if (from < 0) {
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (glm::length(points[i] - middle) < nearest) {
                nearest = glm::length(points[i] - middle);
                next = static_cast<int>(i);
            }
        }
    } else {
        next = NextShellOnScreen(points, from, push);
    }
    // With no shell that way next is still -1, and the choice stays where it is.
    if (next >= 0) manager->ShellSelect(shells[static_cast<std::size_t>(next)]);
}

}  // namespace Spatium
