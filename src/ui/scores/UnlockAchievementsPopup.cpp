/*
 * Builds the popup canvas in code, fills it with entries, fades it and destroys it, while an
 * announcer component feeds it from the profile store's unlock event. Announce finds or creates
 * the popup and passes the achievement number on. Adding an entry restarts the display time and
 * rebuilds the list of graphics with their full opacities. Update then scales those remembered
 * opacities on each frame, so the list must be rebuilt whenever the content changes.
 */
#include "ui/scores/UnlockAchievementsPopup.h"

#include <algorithm>

#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MenuWidgets.h"
#include "ui/scores/ShowAchievementsMenu.h"

namespace Spatium {

UnlockAchievementsPopup* UnlockAchievementsPopup::Create() {
    // Above menus and popups; it has no event system and takes no clicks, so it never stands in
    // the player's way.
    Engine::GameObject* canvas = Engine::Ui::CreateCanvas("AchievementPopupCanvas", 200);
    if (Engine::World* world = Engine::World::Current()) world->DontDestroyOnLoad(canvas);
    Engine::Image* panel = Engine::Ui::CreatePanel(canvas->transform(), "AchievementPopup", Engine::Ui::DefaultStyle().panel);
    panel->cornerRadius = 24.0f;
    panel->raycastTarget = false;
    // The width of 1248 is the heading's 1200 plus 24 of padding on either side.
    Engine::RectOf(panel->gameObject())->Place({1.0f, 0.0f}, {-32.0f, 32.0f}, {1248.0f, 200.0f});
    auto* layout = panel->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->padding = {24.0f, 24.0f, 20.0f, 24.0f};
    layout->spacing = 12.0f;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    // The layout only positions its children; with size control off, the heading keeps the size
    // set through sizeDelta below.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    // The fitter lets the panel's height follow its stacked content, so the 200 given above is
    // only a starting value.
    panel->gameObject()->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::FitMode::PreferredSize;
    Engine::Text* heading = MenuWidgets::CreateLabel(panel->transform(), "Heading", "achievements_Unlocked",
                                                     MenuWidgets::kBodySize);
    heading->bold = true;
    heading->raycastTarget = false;
    Engine::RectOf(heading->gameObject())->sizeDelta = {1200.0f, 48.0f};
    heading->gameObject()->AddComponent<Engine::LayoutElement>()->preferredHeight = 48.0f;
    auto* popup = canvas->AddComponent<UnlockAchievementsPopup>();
    popup->popupContent = panel->gameObject();
    return popup;
}

void UnlockAchievementsPopup::AddUnlockedAchievementInPopup(std::int32_t achievementNumber) {
    if (!popupContent) return;
    // If no entry comes back for the number, nothing is stacked, but the popup still starts its
    // time afresh.
    if (Engine::GameObject* entry =
            ShowAchievementsMenu::InstantiateAchievementById(achievementNumber, popupContent->transform())) {
        for (Engine::Graphic* graphic : entry->GetComponentsInChildren<Engine::Graphic>(true)) graphic->raycastTarget = false;
    }
    // A newly stacked achievement gets its full time on display.
    timeAlreadyOnDisplay = 0.0f;
    // Must follow the instantiation: an entry missing from the list would stay opaque while the
    // rest fades.
    CollectGraphics();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectOf(popupContent.Get()));
}

void UnlockAchievementsPopup::CollectGraphics() {
    // Restore what is already faded first, so the remembered opacities stay the original ones.
    for (Faded& faded : graphics_) {
        if (faded.graphic) faded.graphic->color.a = faded.alpha;
    }
    graphics_.clear();
    if (!popupContent) return;
    for (Engine::Graphic* graphic : popupContent->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphics_.push_back({graphic, graphic->color.a});
    }
}

float UnlockAchievementsPopup::FadeAt(float timeOnDisplay) const {
    if (timeOnDisplay < kOpaqueTime) return 0.0f;
    // A display time of two seconds or less leaves no time to fade: opaque until it goes.
    if (maxTimeOnDisplay <= kOpaqueTime) return 0.0f;
    // With the default maximum of 6 seconds, 4 seconds on display give (4 - 2) / (6 - 2) = 0.5.
    return std::clamp((timeOnDisplay - kOpaqueTime) / (maxTimeOnDisplay - kOpaqueTime), 0.0f, 1.0f);
}

void UnlockAchievementsPopup::Update() {
    // Tested before the time advances, so the popup is destroyed one Update after it has reached
    // full transparency.
    if (timeAlreadyOnDisplay >= maxTimeOnDisplay) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    timeAlreadyOnDisplay += Engine::Time::unscaledDeltaTime();
    const float opacity = 1.0f - FadeAt(timeAlreadyOnDisplay);
    for (Faded& faded : graphics_) {
        // Scales the remembered opacity, not the current one, which would compound from frame to
        // frame. A graphic at 0.5 shows 0.25 when the fade is half done.
        if (faded.graphic) faded.graphic->color.a = faded.alpha * opacity;
    }
}

void AchievementAnnouncer::Start() {
    PersistenceManager* persistence = PersistenceManager::Instance();
    if (!persistence) return;
    // The callback holds a handle instead of `this`, so a call that comes after the component is
    // gone does nothing.
    const Engine::Handle<AchievementAnnouncer> self(this);
    subscription_ = persistence->OnAchievementUnlocked.Subscribe([self](std::int32_t number) {
        if (self) self->Announce(number);
    });
}

void AchievementAnnouncer::OnDestroy() { subscription_.Reset(); }

// A popup whose destruction is already requested may still resolve through the handle; an entry
// added to it would vanish with it, so both states lead to a new popup.
void AchievementAnnouncer::Announce(std::int32_t achievementNumber) {
    // Held by handle: a popup that removed itself is replaced by a new one.
    if (!popup_ || popup_->gameObject()->IsDestroyRequested()) popup_ = UnlockAchievementsPopup::Create();
    popup_->AddUnlockedAchievementInPopup(achievementNumber);
}

}  // namespace Spatium
