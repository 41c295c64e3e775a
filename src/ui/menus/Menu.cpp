#include "ui/menus/Menu.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/menus/ConfirmationDialog.h"
#include "ui/menus/MenuManager.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {
namespace {

// "Cancel" is taken once per frame: a menu shown again by a back in this frame must not go back
// a second time.
std::uint64_t& CancelTakenInFrame() {
    static std::uint64_t frame = 0;
    return frame;
}

void FillPopupTexts(Engine::GameObject* popup, const std::vector<std::string>& keys) {
    const auto texts = popup->GetComponentsInChildren<Engine::Text>(true);
    // The first text belongs to the popup's own look.
    for (std::size_t i = 1; i < texts.size() && i - 1 < keys.size(); ++i) {
        // No key, no text, and no room taken (a popup without a lower line).
        texts[i]->text = keys[i - 1].empty() ? std::string() : "##" + keys[i - 1];
        if (!keys[i - 1].empty()) MenuWidgets::Translate(texts[i]);
        else texts[i]->gameObject()->SetActive(false);
    }
    if (texts.size() > 1) {
        if (auto* parent = texts[1]->transform()->parent()) {
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectOf(parent->gameObject()));
        }
    }
}

}  // namespace

Engine::GameObject* Menu::ChangeMenu(MenuType menuType) {
    MenuManager* manager = MenuManager::Active();
    return manager ? manager->ChangeMenu(this, menuType) : nullptr;
}

void Menu::BackToPreviousMenu() {
    if (IsDialogRunning()) return;
    if (MenuManager* manager = MenuManager::Active()) manager->BackToPreviousMenu(this);
}

Menu* Menu::GetPreviousMenu() const {
    MenuManager* manager = MenuManager::Active();
    return manager ? manager->GetPreviousMenu() : nullptr;
}

Engine::GameObject* Menu::CreateBaseCanvas() {
    MenuWidgets::RegisterPopupTemplates();
    return Engine::Templates::Instantiate(kBaseCanvasTemplate);
}

Engine::GameObject* Menu::CreateOneOptionPopup(Engine::Transform* parent, const std::string& upperText,
                                               const std::string& lowerText, const std::string& confirm) {
    MenuWidgets::RegisterPopupTemplates();
    Engine::GameObject* popup = Engine::Templates::Instantiate(kOneOptionPopupTemplate, parent);
    FillPopupTexts(popup, {upperText, lowerText, confirm});
    return popup;
}

Engine::GameObject* Menu::CreateTwoOptionsPopup(Engine::Transform* parent, const std::string& upperText,
                                                const std::string& lowerText, const std::string& cancel,
                                                const std::string& confirm) {
    MenuWidgets::RegisterPopupTemplates();
    Engine::GameObject* popup = Engine::Templates::Instantiate(kTwoOptionsPopupTemplate, parent);
    FillPopupTexts(popup, {upperText, lowerText, cancel, confirm});
    return popup;
}

void Menu::ShowConfirmationDialog(Engine::GameObject* canvas, std::function<void()> yesCase,
                                  std::function<void()> noCase) {
    if (IsDialogRunning()) {
        Engine::GameObject::Destroy(canvas);
        return;
    }
    // The popup's system selects its first button as it starts, before it reads any input: a key
    // pressed as soon as the popup shows already answers it.
    if (canvas) {
        auto* events = canvas->GetComponentInChildren<Engine::EventSystem>(true);
        const auto buttons = canvas->GetComponentsInChildren<Engine::Button>(true);
        if (events && !buttons.empty() && !events->firstSelectedGameObject) {
            events->firstSelectedGameObject = buttons.front()->gameObject();
        }
    }
    dialogRoutine_ = StartRoutine(DialogRoutine(canvas, std::move(yesCase), std::move(noCase)));
}

Engine::Routine Menu::DialogRoutine(Engine::Handle<Engine::GameObject> canvas, std::function<void()> yesCase,
                                    std::function<void()> noCase) {
    Engine::Handle<ConfirmationDialog> dialog =
        canvas ? canvas->GetComponentInChildren<ConfirmationDialog>(true) : nullptr;

    // The menu's own selection systems go quiet; the popup brings its own.
    std::vector<Engine::Handle<Engine::GameObject>> silenced;
    if (Engine::World* world = Engine::World::Current()) {
        for (Engine::EventSystem* system : world->FindObjectsOfType<Engine::EventSystem>()) {
            if (canvas && system->transform()->IsChildOf(canvas->transform())) continue;
            silenced.emplace_back(system->gameObject());
            system->gameObject()->SetActive(false);
        }
    }
    // Held by handle: the yes-case may destroy some of them.
    std::vector<Engine::Handle<Engine::Selectable>> frozen;
    for (Engine::Selectable* selectable : gameObject()->GetComponentsInChildren<Engine::Selectable>()) {
        if (!selectable->interactable) continue;
        selectable->interactable = false;
        frozen.emplace_back(selectable);
    }

    while (dialog && dialog->Result == PopupResult::NONE) co_await Engine::NextFrame{};

    const PopupResult result = dialog ? dialog->Result : PopupResult::NO;
    if (result == PopupResult::YES && yesCase) yesCase();
    if (result == PopupResult::NO && noCase) noCase();

    if (canvas) Engine::GameObject::Destroy(canvas.Get());
    dialogRoutine_ = {};
    for (auto& selectable : frozen) {
        if (selectable) selectable->interactable = true;
    }
    for (auto& system : silenced) {
        if (system) system->SetActive(true);
    }
}

void Menu::OnEnable() {
    // The background image behind the panel shows the picture of the panel that is up.
    if (Engine::Transform* parent = transform()->parent()) {
        for (Engine::Transform* sibling : parent->children()) {
            if (sibling == transform()) continue;
            if (auto* image = sibling->gameObject()->GetComponent<Engine::Image>()) {
                image->texture = BackgroundPicture();
                break;
            }
        }
    }
    OnShown();
}

bool Menu::TakeCancel() {
    const std::uint64_t frame = Engine::Time::frameCount();
    Engine::EventSystem* events = Engine::EventSystem::current();
    // An open drop-down list takes the cancel for itself (before or after this update).
    const bool listTakesCancel = events && (events->cancelUsedThisFrame() || Engine::Dropdown::AnyExpanded());
    if (!events || listTakesCancel || CancelTakenInFrame() == frame ||
        !Engine::InputManager::Instance().GetButtonDown("Cancel")) {
        return false;
    }
    CancelTakenInFrame() = frame;
    return true;
}

void Menu::Update() {
    if (TakeCancel()) BackToPreviousMenu();
    MenuUpdate();
}

}  // namespace Spatium
