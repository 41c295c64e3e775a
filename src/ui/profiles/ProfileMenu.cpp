/*
 * Acts on the profile focused in the slider: the buttons read its name, then open another view for
 * it or delete it after a confirmation. Leaving depends on the persistence manager's current
 * profile instead, which may be a different one from the focused. Build creates the slider first,
 * hands it the buttons that need a profile, and adds the menu component last, because showing the
 * menu fills the slider.
 */
#include "ui/profiles/ProfileMenu.h"

#include <vector>

#include "core/language/LanguageHelper.h"
#include "core/persistence/PersistenceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/menus/MainMenuManager.h"
#include "ui/menus/MenuWidgets.h"
#include "ui/profiles/EditProfileMenu.h"
#include "ui/profiles/ProfileSlider.h"
#include "ui/profiles/ProfileViewOpeners.h"

namespace Spatium {
namespace {

// Asks for an opener as well as a view, because OpenForSelected gives up without one and the
// button would do nothing.
bool CanShow(MenuType type) { return MainMenuManager::HasView(type) && FindProfileViewOpener(type); }

Engine::HorizontalLayoutGroup* ButtonRow(Engine::GameObject* row) {
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 24.0f;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    return layout;
}

}  // namespace

// The panels hold copies of the profile names, so a full rebuild is what makes an added or renamed
// profile appear.
void ProfileMenu::OnShown() {
    if (slider) slider->UpdateProfiles();
}

void ProfileMenu::OpenForSelected(MenuType type) {
    if (!slider || !slider->SelectedProfile()) return;
    const std::string name = slider->SelectedProfile()->ProfileName();
    // Looked up before ChangeMenu, so a missing opener leaves the player here and not in a view
    // that was never told its profile.
    const ProfileViewOpener opener = FindProfileViewOpener(type);
    if (!opener) return;
    if (Engine::GameObject* panel = ChangeMenu(type)) opener(panel, name);
}

void ProfileMenu::ShowProfile() { OpenForSelected(MenuType::ShowProfileScoresView); }

void ProfileMenu::ShowAchievements() { OpenForSelected(MenuType::AchievementsView); }

void ProfileMenu::EditProfile() {
    if (!slider || !slider->SelectedProfile()) return;
    const std::string name = slider->SelectedProfile()->ProfileName();
    Engine::GameObject* panel = ChangeMenu(MenuType::EditProfileView);
    if (!panel) return;
    if (auto* edit = panel->GetComponent<EditProfileMenu>()) edit->EditProfile(name);
}

void ProfileMenu::AddProfile() { ChangeMenu(MenuType::AddProfileView); }

void ProfileMenu::DeleteProfile() {
    // The dialog test keeps a second press from stacking another popup on the first.
    if (!slider || !slider->SelectedProfile() || IsDialogRunning()) return;
    const std::string name = slider->SelectedProfile()->ProfileName();
    Engine::GameObject* canvas = CreateBaseCanvas();
    Engine::GameObject* popup = CreateTwoOptionsPopup(canvas->transform(), "deleteProfilePopup_Title",
                                                      "deleteProfilePopup_Subtitle");
    // The title names the profile: filled in here, before the popup translates its key.
    const auto texts = popup->GetComponentsInChildren<Engine::Text>(true);
    // The second text of the popup is taken as its title, so this depends on the order in which
    // the popup creates its texts. Rich text is off so that a name containing tags is shown as
    // typed.
    if (texts.size() > 1) {
        texts[1]->richText = false;
        texts[1]->text = LanguageHelper::GetText("deleteProfilePopup_Title", {name});
    }
    Engine::Handle<ProfileMenu> self(this);
    // The name is captured by value, so the deletion concerns the profile named in the popup even
    // if the slider's focus has changed since. It goes ahead without this menu too; only the
    // rebuild of the slider is skipped then.
    ShowConfirmationDialog(
        canvas,
        [self, name] {
            if (PersistenceManager* persistence = PersistenceManager::Instance()) persistence->DeleteProfile(name);
            if (self && self->slider) self->slider->UpdateProfiles();
        },
        {});
}

bool ProfileMenu::CheckForCurrentProfile() {
    const PersistenceManager* persistence = PersistenceManager::Instance();
    if (persistence && persistence->CurrentProfile()) return true;
    // With a dialog already open no further popup is added, but the answer is still false.
    if (!IsDialogRunning()) {
        Engine::GameObject* canvas = CreateBaseCanvas();
        CreateOneOptionPopup(canvas->transform(), "noProfilePopup_Title", "noProfilePopup_Subtitle");
        ShowConfirmationDialog(canvas, {}, {});
    }
    return false;
}

void ProfileMenu::BackToPreviousMenu() {
    // While a dialog is open, such as the delete confirmation, going back is ignored and the menu
    // stays behind it.
    if (IsDialogRunning()) return;
    if (CheckForCurrentProfile()) Menu::BackToPreviousMenu();
}

Engine::GameObject* ProfileMenu::Build(Engine::Transform* parent) {
    Engine::Image* panel = MenuWidgets::CreateMenuPanel(parent, "ProfileView", 1560.0f, 800.0f);
    Engine::GameObject* view = panel->gameObject();
    Engine::Text* title =
        MenuWidgets::CreateLabel(view->transform(), "Title", "profileMenu_Title", MenuWidgets::kTitleSize);
    title->bold = true;
    Engine::RectOf(title->gameObject())->sizeDelta = {1400.0f, 100.0f};

    ProfileSlider* slider = ProfileSlider::Create(view->transform(), {1400.0f, 360.0f});

    // The listeners hold the view and look the menu up on each click, because the ProfileMenu
    // component does not exist yet when they are attached.
    Engine::Handle<Engine::GameObject> handle(view);
    auto menuOf = [](const Engine::Handle<Engine::GameObject>& object) {
        return object ? object->GetComponent<ProfileMenu>() : nullptr;
    };
    struct Entry {
        const char* name;
        const char* key;
        void (ProfileMenu::*action)();
        bool shown;
    };
    // The shown flags are worked out once, here: a view registered after the panel is built gets
    // no button on it.
    const Entry profileEntries[] = {
        {"StatisticsButton", "profileMenu_Statistics", &ProfileMenu::ShowProfile,
         CanShow(MenuType::ShowProfileScoresView)},
        {"AchievementsButton", "profileMenu_Achievements", &ProfileMenu::ShowAchievements,
         CanShow(MenuType::AchievementsView)},
        {"EditButton", "profileMenu_Edit", &ProfileMenu::EditProfile, MainMenuManager::HasView(MenuType::EditProfileView)},
        {"DeleteButton", "profileMenu_Delete", &ProfileMenu::DeleteProfile, true},
    };
    Engine::GameObject* row = Engine::Ui::CreateObject(view->transform(), "ProfileButtons");
    Engine::RectOf(row)->sizeDelta = {1400.0f, MenuWidgets::kButtonHeight};
    ButtonRow(row);
    for (const Entry& entry : profileEntries) {
        if (!entry.shown) continue;
        Engine::Button* button = MenuWidgets::CreateMenuButton(row->transform(), entry.name, entry.key, 320.0f);
        const auto action = entry.action;
        button->onClick.AddListener([handle, menuOf, action] {
            if (ProfileMenu* menu = menuOf(handle)) (menu->*action)();
        });
        // The slider switches these buttons off while it has no panels, and its panels lead down
        // to the first of them. That is the first entry shown: EditButton, for instance, when
        // neither statistics nor achievements can be opened.
        slider->profileButtons.emplace_back(button);
    }

    Engine::GameObject* lower = Engine::Ui::CreateObject(view->transform(), "MenuButtons");
    Engine::RectOf(lower)->sizeDelta = {1400.0f, MenuWidgets::kButtonHeight};
    ButtonRow(lower);
    // Not handed to the slider, so adding a profile stays possible when there are none.
    if (MainMenuManager::HasView(MenuType::AddProfileView)) {
        Engine::Button* add = MenuWidgets::CreateMenuButton(lower->transform(), "AddButton", "profileMenu_Add", 420.0f);
        add->onClick.AddListener([handle, menuOf] {
            if (ProfileMenu* menu = menuOf(handle)) menu->AddProfile();
        });
    }
    Engine::Button* back = MenuWidgets::CreateMenuButton(lower->transform(), "BackButton", "standard_Back", 420.0f);
    back->onClick.AddListener([handle, menuOf] {
        if (ProfileMenu* menu = menuOf(handle)) menu->BackToPreviousMenu();
    });

    // Last: showing the menu builds the slider, which needs the buttons above.
    ProfileMenu* menu = view->AddComponent<ProfileMenu>();
    // Must precede OnShown, which does nothing without a slider.
    menu->slider = slider;
    menu->OnShown();
    return view;
}

}  // namespace Spatium
