/*
 * Binds the buttons by the order in which they are found, so swapping them swaps the answers; with
 * one button only no is possible.
 */
#include "ui/menus/ConfirmationDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Spatium {

void ConfirmationDialog::Start() {
    const auto buttons = gameObject()->GetComponentsInChildren<Engine::Button>();
    if (!buttons.empty()) buttons[0]->onClick.AddListener([this] { OnNoBtnPressed(); });
    if (buttons.size() >= 2) buttons[1]->onClick.AddListener([this] { OnYesBtnPressed(); });
}

}  // namespace Spatium
