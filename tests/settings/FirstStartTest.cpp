// A first start driven through the widgets, as a new player goes: the language, the permissions
// (only saving offered), then the first profile, which cannot be skipped; then the main view.
#include <gtest/gtest.h>

#include <string>

#include "MenuScreensFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "settings/LanguageSettingsMenu.h"
#include "settings/PermissionsSettingsMenu.h"
#include "settings/SettingsMenus.h"
#include "ui/menus/MainMenu.h"
#include "ui/profiles/AddProfileMenu.h"
#include "ui/profiles/ProfileMenus.h"

namespace {

using namespace Spatium;

// Plays the start-up menus on fresh save files: each step presses a widget, runs a frame, then
// checks which menu is shown and what the managers or the settings file now hold. One test goes
// through the whole chain from an empty folder, the other begins with stored profiles but
// unconfirmed permissions. StartManagers has to come first, since it creates the world that the
// frames run in.
class FirstStartTest : public Testing::MenuScreensFixture {
protected:
    // The base goes first, as it sets up SDL and the folders. Registering is repeated for each
    // test because TearDown clears the view templates.
    void SetUp() override {
        MenuScreensFixture::SetUp();
        RegisterProfileMenus();
        RegisterSettingsMenus();
    }
    std::string TextOf(const std::string& name) {
        Engine::GameObject* object = Find(name);
        Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text : std::string("<none>");
    }
    // Queues the text as one SDL text event, not as key presses. Text longer than the event's
    // fixed buffer is cut off.
    void Type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", text.c_str());
        SDL_PushEvent(&e);
        Frame();
    }
};

TEST_F(FirstStartTest, LanguageThenPermissionsThenTheFirstProfileThenTheMainView) {
    StartManagers();
    OpenMainMenu();
    auto* language = ShownAs<LanguageSettingsMenu>();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(TextOf("Title"), "Language");
    Tap(SDLK_ESCAPE);
    // Compares pointers: the very same menu object must still be shown, not a reopened one.
    ASSERT_EQ(Shown(), language) << "left only through its button";
    // The Language value serves as the option index.
    language->languageDropdown->SetValue(static_cast<int>(Language::German));
    Frame();
    EXPECT_EQ(persistence->CurrentLanguage(), Language::German);
    EXPECT_EQ(TextOf("Title"), "Sprache") << "texts follow the language at once";
    ASSERT_TRUE(Press("SaveButton"));
    Frame();

    // Permissions: only saving is offered on a first start.
    ASSERT_NE(ShownAs<PermissionsSettingsMenu>(), nullptr);
    EXPECT_EQ(Find("ResetButton"), nullptr);
    EXPECT_EQ(Find("CancelButton"), nullptr);
    Engine::GameObject* save = Find("SaveButton");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetComponentInChildren<Engine::Text>()->text, "Speichern");
    Find("IsDbSavingAllowedToggle")->GetComponent<Engine::Toggle>()->SetIsOn(true);
    ASSERT_TRUE(Press("SaveButton"));
    Frame();
    // SavedSettings parses the file anew, so this proves the press wrote to disk.
    EXPECT_TRUE(SavedSettings().HasAskedForPermissions);
    EXPECT_TRUE(SavedSettings().IsDbSavingAllowed);

    // The first profile: no way back, blank names refused, the name stored without its blanks.
    auto* add = ShownAs<AddProfileMenu>();
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(gameManager->FirstProfileCreation());
    EXPECT_EQ(Find("BackButton"), nullptr);
    Tap(SDLK_ESCAPE);
    ASSERT_EQ(Shown(), add);
    add->inputField->SetText("   ");
    ASSERT_TRUE(Press("ConfirmButton"));
    ASSERT_EQ(Shown(), add);
    EXPECT_EQ(TextOf("Warning"), LanguageHelper::GetText("profile_NameEmpty"));
    // The warning object stays in place and shows through its alpha, so visibility is read from
    // the colour.
    EXPECT_GT(Find("Warning")->GetComponent<Engine::Text>()->color.a, 0.5f);
    // The blanks go first so that the typed name stands alone, and the field is activated a frame
    // before the text arrives.
    add->inputField->SetText("");
    add->inputField->ActivateInputField();
    Frame();
    Type(" Jörg ");
    // Return ends the entry; the name is judged and the warning gone before the button is pressed.
    Tap(SDLK_RETURN);
    EXPECT_TRUE(add->isValidName);
    EXPECT_EQ(Find("Warning")->GetComponent<Engine::Text>()->color.a, 0.0f);
    ASSERT_TRUE(Press("ConfirmButton"));
    Frame();

    ASSERT_NE(ShownAs<MainMenu>(), nullptr);
    ASSERT_NE(persistence->CurrentProfile(), nullptr);
    EXPECT_EQ(persistence->CurrentProfile()->ProfileName(), "Jörg");
    EXPECT_FALSE(gameManager->FirstProfileCreation());
    EXPECT_EQ(SavedSettings().CurrentProfile, "Jörg");
}

TEST_F(FirstStartTest, PermissionsConfirmedLaterMakeTheFirstStoredProfileCurrent) {
    StartManagers();
    // With a language set but permissions never asked for, start-up skips the language menu and
    // opens the permissions.
    persistence->Settings().Language = Language::English;
    ASSERT_TRUE(persistence->AddProfile("Ada"));
    ASSERT_TRUE(persistence->AddProfile("Bo"));
    // Leaves two profiles stored and none current, so that confirming has to pick one: "Ada",
    // added first.
    persistence->SetCurrentProfile(nullptr);
    OpenMainMenu();
    ASSERT_NE(ShownAs<PermissionsSettingsMenu>(), nullptr);
    ASSERT_TRUE(Press("SaveButton"));
    Frame();
    ASSERT_NE(ShownAs<MainMenu>(), nullptr);
    ASSERT_NE(persistence->CurrentProfile(), nullptr);
    EXPECT_EQ(persistence->CurrentProfile()->ProfileName(), "Ada");
    EXPECT_FALSE(gameManager->FirstProfileCreation());
}

}  // namespace
