/*
 * Takes a profile's present name through to its replacement: EditProfile stores it and fills the
 * field with it, ConfirmEdit judges the typed text and passes old and new name to the persistence
 * manager, and Build wires the panel's controls to these steps.
 */
#include "ui/profiles/EditProfileMenu.h"

#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/menus/MenuButtons.h"
#include "ui/menus/MenuWidgets.h"

namespace Spatium {

void EditProfileMenu::EditProfile(const std::string& profile) {
    profileToEdit = profile;
    if (inputField) inputField->SetTextWithoutNotify(profile);
}

void EditProfileMenu::ConfirmEdit() {
    // Judges the text as it stands now, so isValidName cannot be left over from an earlier edit.
    OnEndEdit();
    if (!isValidName) {
        FocusField();  // the player mends the name where the warning points
        return;
    }
    PersistenceManager* persistence = PersistenceManager::Instance();
    // A refused rename leaves the menu open with the typed text still in the field.
    if (!persistence || !persistence->EditProfileName(profileToEdit, TrimmedName())) return;
    BackToPreviousMenu();
}

Engine::GameObject* EditProfileMenu::Build(Engine::Transform* parent) {
    Engine::GameObject* view = BuildPanel(parent, "EditProfileView", "editProfileMenu_Title",
                                          "editProfileMenu_Placeholder", "standard_Save", nullptr);
    Engine::Button* back = MenuWidgets::CreateMenuButton(view->transform(), "BackButton", "standard_Back");
    back->gameObject()->AddComponent<ArrowBackButton>();

    // Added after BuildPanel has made the field: Awake looks it up among the children, and the
    // listener below uses inputField without a test.
    EditProfileMenu* menu = view->AddComponent<EditProfileMenu>();
    Engine::Handle<EditProfileMenu> self(menu);
    menu->inputField->onEndEdit.AddListener([self](const std::string&) {
        if (self) self->OnEndEdit();
    });
    view->transform()->Find("ConfirmButton")->gameObject()->GetComponent<Engine::Button>()->onClick.AddListener([self] {
        if (self) self->ConfirmEdit();
    });
    Engine::Handle<ArrowBackButton> arrow(back->gameObject()->GetComponent<ArrowBackButton>());
    back->onClick.AddListener([arrow] {
        if (arrow) arrow->InvokeBackButton();
    });
    return view;
}

}  // namespace Spatium
