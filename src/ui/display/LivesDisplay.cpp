/*
 * Keeps one icon object per default life and shows or hides them to match the current lives.
 * SetDefaultLives builds the icons and must come before SetCurrentLives, which rejects a count
 * above the default. Each icon that goes from shown to hidden gets a falling copy from DropIcon,
 * placed on the display and not in the row. Both kinds of icon come from a factory if one is set,
 * else from the built-in functions.
 */
#include "ui/display/LivesDisplay.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/display/FallingLifeIcon.h"

namespace Spatium {
namespace {

constexpr float kIconSize = 56.0f;
const glm::vec4 kLifeColor{0.90f, 0.22f, 0.27f, 1.0f};

}  // namespace

Engine::GameObject* LivesDisplay::CreateDefaultLifeIcon(Engine::Transform* parent) {
    Engine::Image* image = Engine::Ui::CreatePanel(parent, "LifeIcon", kLifeColor);
    image->circle = true;
    image->raycastTarget = false;
    Engine::RectOf(image->gameObject())->sizeDelta = {kIconSize, kIconSize};
    // The row does not control its children's size, so the icon sets its own size above and
    // reports the same one to the layout here.
    Engine::LayoutElement* element = image->gameObject()->AddComponent<Engine::LayoutElement>();
    element->preferredWidth = kIconSize;
    element->preferredHeight = kIconSize;
    return image->gameObject();
}

Engine::GameObject* LivesDisplay::CreateDefaultFallingLifeIcon(Engine::Transform* parent) {
    Engine::GameObject* icon = CreateDefaultLifeIcon(parent);
    icon->SetName("FallingLifeIcon");
    icon->AddComponent<FallingLifeIcon>();
    return icon;
}

LivesDisplay* LivesDisplay::Create(Engine::Transform* parent, const char* name) {
    Engine::GameObject* display = Engine::Ui::CreateObject(parent, name);
    auto* lives = display->AddComponent<LivesDisplay>();
    // The row must exist before anything else is added, because Row takes the first child to be
    // the row.
    lives->Row();
    return lives;
}

Engine::Transform* LivesDisplay::Row() {
    if (transform()->childCount() == 0) {
        Engine::GameObject* row = Engine::Ui::CreateObject(transform(), "Row");
        Engine::RectOf(row)->Stretch();
        auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
        layout->spacing = 12.0f;
        layout->childAlignment = Engine::TextAnchor::MiddleLeft;
        layout->childControlWidth = false;
        layout->childControlHeight = false;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
    }
    return transform()->GetChild(0);
}

void LivesDisplay::SetDefaultLives(std::int32_t lives) {
    defaultLives_ = lives;
    currentLives_ = lives;
    for (const auto& icon : liveIcons_) {
        // A handle may be empty if its icon was destroyed elsewhere.
        if (icon) Engine::GameObject::Destroy(icon.Get());
    }
    liveIcons_.clear();
    Engine::Transform* row = Row();
    for (std::int32_t i = 0; i < lives; ++i) {
        Engine::GameObject* icon = stationaryLifeIcon ? stationaryLifeIcon(row) : CreateDefaultLifeIcon(row);
        // A factory may have put its icon under another parent.
        if (icon->transform()->parent() != row) icon->transform()->SetParent(row, false);
        liveIcons_.emplace_back(icon);
    }
}

void LivesDisplay::SetCurrentLives(std::int32_t lives) {
    if (lives > defaultLives_) throw std::invalid_argument(kTooManyLives);
    // Icons made this frame have no place yet; the falling ones must start where they are shown.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectOf(Row()->gameObject()));
    for (std::size_t i = 0; i < liveIcons_.size(); ++i) {
        Engine::GameObject* icon = liveIcons_[i].Get();
        if (!icon) continue;
        // The signed 64-bit comparison lets a negative count hide all icons; as unsigned it would
        // keep them. With 3 icons and 1 life, index 0 stays while 1 and 2 go.
        const bool keep = static_cast<std::int64_t>(i) < lives;
        // Only an icon still shown drops a copy, so setting the same count twice drops nothing
        // new. The copy is made before the icon is hidden, while its place in the row is still
        // valid.
        if (icon->activeSelf() && !keep) DropIcon(icon);
        icon->SetActive(keep);
    }
    currentLives_ = lives;
}

void LivesDisplay::DropIcon(Engine::GameObject* icon) {
    Engine::Transform* self = transform();
    Engine::GameObject* falling = fallingLifeIcon ? fallingLifeIcon(self) : CreateDefaultFallingLifeIcon(self);
    if (falling->transform()->parent() != self) falling->transform()->SetParent(self, false);
    if (Engine::LayoutElement* element = falling->GetComponent<Engine::LayoutElement>()) {
        // Keeps a layout on the display, if there is one, from moving the falling icon.
        element->ignoreLayout = true;
    }
    // Same place on the screen as the icon it replaces, measured from the display's top-left.
    const Engine::Rect iconRect = Engine::RectOf(icon)->rect();
    const Engine::Rect displayRect = Engine::RectOf(gameObject())->rect();
    // An icon centred at (340, 228) on a display whose corner is at (300, 200) gives an offset of
    // (40, 28).
    Engine::RectOf(falling)->Place({0.0f, 0.0f}, iconRect.center() - displayRect.min(), iconRect.size(),
                                   {0.5f, 0.5f});
}

}  // namespace Spatium
