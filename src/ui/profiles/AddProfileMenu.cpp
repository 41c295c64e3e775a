/*
 * Runs the view that creates a profile: Build assembles the panel and wires its buttons, and
 * AddProfile checks the name, stores the profile and goes back. While the first profile is being
 * created, the view offers no way back until a profile has been added.
 */
#include "ui/profiles/AddProfileMenu.h"

#include "core/persistence/PersistenceManager.h"
#include "core/startup/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/MenuButtons.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {

void AddProfileMenu::Awake() {
    ProfileNameMenu::Awake();
    GameManager* gameManager = GameManager::Instance();
    firstProfileCreation_ = gameManager && gameManager->FirstProfileCreation();
    if (!firstProfileCreation_) return;
    for (ArrowBackButton* back : gameObject()->GetComponentsInChildren<ArrowBackButton>(true)) {
        Engine::GameObject::Destroy(back->gameObject());
    }
}

void AddProfileMenu::BackToPreviousMenu() {
    // Also stops the "Cancel" press, which Menu::Update passes to this override.
    if (firstProfileCreation_) return;
    Menu::BackToPreviousMenu();
}

void AddProfileMenu::AddProfile() {
    // Judged again here: the button can be pressed without the field having ended its edit.
    OnEndEdit();
    if (!isValidName) {
        FocusField();  // the player mends the name where the warning points
        return;
    }
    PersistenceManager* persistence = PersistenceManager::Instance();
    // If the profile cannot be added, the view stays open and the first-profile state is
    // unchanged.
    if (!persistence || !persistence->AddProfile(TrimmedName())) return;
    if (GameManager* gameManager = GameManager::Instance()) gameManager->SetFirstProfileCreation(false);
    firstProfileCreation_ = false;
    // Calls the base version directly, past the check in the override. If no hidden menu is left
    // to show, the manager keeps this view open, and with the flag cleared later back requests are
    // no longer blocked here.
    Menu::BackToPreviousMenu();
}

Engine::GameObject* AddProfileMenu::Build(Engine::Transform* parent) {
    Engine::Transform* intro = nullptr;
    Engine::GameObject* view = BuildPanel(parent, "AddProfileView", "addProfileMenu_Title", "addProfileMenu_Placeholder",
                                          "addProfileMenu_Create", &intro);
    Engine::Text* welcome = MenuWidgets::CreateLabel(intro, "Welcome", "addProfileMenu_Welcome");
    Engine::RectOf(welcome->gameObject())->Stretch();
    Engine::Button* back = MenuWidgets::CreateMenuButton(view->transform(), "BackButton", "standard_Back");
    back->gameObject()->AddComponent<ArrowBackButton>();

    // Added after the back button, because Awake searches the children for it when the first
    // profile is being created.
    AddProfileMenu* menu = view->AddComponent<AddProfileMenu>();
    Engine::Handle<AddProfileMenu> self(menu);
    // The input field has to be set by the time AddComponent returns. The listeners hold handles,
    // so an event that arrives after the menu is gone does nothing.
    menu->inputField->onEndEdit.AddListener([self](const std::string&) {
        if (self) self->OnEndEdit();
    });
    // Found by name, so BuildPanel has to create a child called exactly this with a Button on it.
    view->transform()->Find("ConfirmButton")->gameObject()->GetComponent<Engine::Button>()->onClick.AddListener([self] {
        if (self) self->AddProfile();
    });
    Engine::Handle<ArrowBackButton> arrow(back->gameObject()->GetComponent<ArrowBackButton>());
    back->onClick.AddListener([arrow] {
        if (arrow) arrow->InvokeBackButton();
    });
    return view;
}

}  // namespace Spatium
