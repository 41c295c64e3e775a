/*
 * Compares the quality level with an inclusive range, once in Awake and again on each graphics
 * settings event, and switches the children on or off together.
 */
#include "settings/QualityEnabler.h"

#include "engine/core/GameObject.h"
#include "settings/GraphicsSettingsMenu.h"
#include "settings/Screen.h"

namespace Spatium::Utility {

void QualityEnabler::Awake() {
    subscription_ = GraphicsSettingsMenu::OnUpdateGraphicsSettings().Subscribe([this] { UpdateChildren(); });
    UpdateChildren();
}

// The listener captures a raw this, so it must not outlive the component.
void QualityEnabler::OnDestroy() { subscription_.Reset(); }

void QualityEnabler::UpdateChildren() {
    const int level = Screen::Current().QualityLevel();
    const bool show = static_cast<int>(minQuality) <= level && level <= static_cast<int>(maxQuality);
    for (Engine::Transform* child : transform()->children()) child->gameObject()->SetActive(show);
}

}  // namespace Spatium::Utility
