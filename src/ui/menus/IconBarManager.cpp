/*
 * Keeps a single manager that creates the mute icon in the icon bar and shows it while the player
 * has muted the sound. Awake claims the instance, Start fills the icon list and Update sets the
 * mute icon's visibility from the audio manager on each frame.
 */
#include "ui/menus/IconBarManager.h"

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Spatium {
namespace {

Engine::Handle<IconBarManager>& InstanceHandle() {
    static Engine::Handle<IconBarManager> instance;
    return instance;
}

// Update finds the icon by this name, so the builder has to use it too.
constexpr const char* kMuteIconName = "MuteIcon(Clone)";

Engine::GameObject* BuildMuteIcon(Engine::Transform* parent) {
    Engine::Image* disc = Engine::Ui::CreatePanel(parent, kMuteIconName, {0.0f, 0.0f, 0.0f, 0.35f});
    disc->circle = true;
    disc->raycastTarget = false;
    // Sits in the top right corner, 24 units in from both edges.
    Engine::RectOf(disc->gameObject())->Place({1.0f, 0.0f}, {-24.0f, 24.0f}, {72.0f, 72.0f});
    // A struck-through note reads as "sound off" in any language.
    Engine::Icon* note = Engine::Ui::CreateIcon(disc->transform(), "Note", Engine::IconShape::Note, glm::vec4(1.0f));
    // Insets of 14 leave the note 44 of the disc's 72 units.
    Engine::RectOf(note->gameObject())->Stretch(14.0f, 14.0f, 14.0f, 14.0f);
    Engine::Image* bar = Engine::Ui::CreatePanel(disc->transform(), "Strike", {1.0f, 0.35f, 0.3f, 1.0f});
    bar->raycastTarget = false;
    Engine::RectOf(bar->gameObject())->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 6.0f});
    return disc->gameObject();
}

}  // namespace

void RegisterIconTemplates() {
    if (!Engine::Templates::Has(IconBarManager::kMuteIconTemplate)) {
        Engine::Templates::Register(IconBarManager::kMuteIconTemplate, BuildMuteIcon);
    }
}

IconBarManager* IconBarManager::Instance() { return InstanceHandle().Get(); }

void IconBarManager::Awake() {
    // A second manager removes its own object and leaves the first in charge.
    if (InstanceHandle() && InstanceHandle().Get() != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    InstanceHandle() = this;
}

void IconBarManager::Start() {
    // The template has to be registered before it is instantiated in the next step.
    RegisterIconTemplates();
    if (iconBar) icons.emplace_back(Engine::Templates::Instantiate(kMuteIconTemplate, iconBar->transform()));
}

void IconBarManager::Update() {
    const AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the sound counts as not muted and the icon is hidden.
    const bool muted = audio && audio->PlayerMutedSound();
    for (const auto& icon : icons) {
        if (icon && icon->name() == kMuteIconName) icon->SetActive(muted);
    }
}

void IconBarManager::OnDestroy() {
    // A duplicate destroyed in Awake must not clear the handle of the manager that stays.
    if (InstanceHandle().Get() == this) InstanceHandle().Reset();
}

void IconBarManager::UpdateFontColor(bool needsWhiteColor) {
    const glm::vec4 color = needsWhiteColor ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    for (const auto& icon : icons) {
        if (!icon) continue;
        // Inactive shapes are included, so a hidden mute icon has the right colour when it
        // appears. The disc and the strike are images and keep theirs.
        for (Engine::Icon* shape : icon->GetComponentsInChildren<Engine::Icon>(true)) shape->color = color;
    }
}

}  // namespace Spatium
