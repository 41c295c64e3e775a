// The settings panels driven through their widgets on the real save files: audio backup and
// cancel, the display backup, the permissions (first start, Wi-Fi rule, reset saved at once), the
// cancel key that these panels ignore, and the about view's links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScreensFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "settings/AboutMenu.h"
#include "settings/AudioSettingsMenu.h"
#include "settings/GraphicsSettingsMenu.h"
#include "settings/LanguageSettingsMenu.h"
#include "settings/PermissionsSettingsMenu.h"
#include "settings/QualityEnabler.h"
#include "settings/Screen.h"
#include "settings/SettingsMenu.h"
#include "settings/SettingsMenus.h"
#include "ui/menus/MainMenu.h"
#include "ui/profiles/ProfileMenus.h"

namespace {

using namespace Spatium;

// Drives the settings panels by pressing their buttons and setting their widgets, then compares
// the settings in memory, the settings read back with SavedSettings(), and what the widgets or a
// scripted screen show. StartSettled starts the managers and ends in the main menu; OpenSettings
// goes on from there into one panel, so it needs the main menu to be up. Tests with a display of
// their own make it current before StartSettled and clear it at the end, because it is a local
// object. A value that differs between memory and file tells applying a change apart from keeping
// it.
class SettingsMenusTest : public Testing::MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        RegisterProfileMenus();
        RegisterSettingsMenus();
    }

    // A player who has been here before: language and permissions settled, one profile.
    void StartSettled(bool uploadsAllowed = false) {
        // The managers come first because everything below works through persistence.
        StartManagers();
        GameSettings& settings = persistence->Settings();
        settings.Language = Language::English;
        settings.HasAskedForPermissions = true;
        settings.IsDbSavingAllowed = uploadsAllowed;
        // One flag drives all three consent settings: false gives a player who sends nothing, true
        // one who has every consent on, so that a reset has something to clear in each.
        settings.IsDbSavingAllowedViaWifiOnly = uploadsAllowed;
        settings.IsDsgvoAccepted = uploadsAllowed;
        ASSERT_TRUE(persistence->AddProfile("Ada"));
        persistence->SaveGlobalSettings();
        OpenMainMenu();
        ASSERT_NE(ShownAs<MainMenu>(), nullptr);
    }
    void OpenSettings(const std::string& entry) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test then
        // stops at its own check of the panel it expects.
        ASSERT_TRUE(Press("Settings"));
        ASSERT_NE(ShownAs<SettingsMenu>(), nullptr);
        ASSERT_TRUE(Press(entry)) << entry;
    }
    Engine::Slider* SliderNamed(const std::string& name) {
        // The result is nullptr both when no object has the name and when the object carries no
        // slider.
        Engine::GameObject* object = Find(name);
        return object ? object->GetComponent<Engine::Slider>() : nullptr;
    }
    Engine::Toggle* ToggleNamed(const std::string& name) {
        Engine::GameObject* object = Find(name);
        return object ? object->GetComponent<Engine::Toggle>() : nullptr;
    }
};

// --- audio

TEST_F(SettingsMenusTest, AudioVolumesApplyAtOnceAndCancelPutsTheBackupBackAndSavesIt) {
    StartSettled();
    // Set after StartSettled has saved, so this value is in memory only. Finding 0.4 in the file
    // at the end shows that a later step wrote it there.
    persistence->Settings().MusicVolume = 0.4f;
    OpenSettings("AudioButton");
    ASSERT_NE(ShownAs<AudioSettingsMenu>(), nullptr);
    Engine::Slider* music = SliderNamed("MusicSlider");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->value(), 0.4f);

    music->SetValue(0.1f);
    SliderNamed("SFXSlider")->SetValue(0.2f);
    EXPECT_FLOAT_EQ(persistence->Settings().MusicVolume, 0.1f) << "heard at once";
    EXPECT_FLOAT_EQ(persistence->Settings().SFXVolume, 0.2f);

    ASSERT_TRUE(Press("CancelButton"));
    EXPECT_FLOAT_EQ(persistence->Settings().MusicVolume, 0.4f);
    // The test gave SFXVolume no value before moving its slider, so 0.9 is what it held when the
    // panel opened. Cancel has to bring back both volumes, the one set by hand and the untouched
    // one.
    EXPECT_FLOAT_EQ(persistence->Settings().SFXVolume, 0.9f);
    EXPECT_FLOAT_EQ(SavedSettings().MusicVolume, 0.4f);
    EXPECT_NE(ShownAs<SettingsMenu>(), nullptr);
}

TEST_F(SettingsMenusTest, AudioCancelAfterAConfirmedResetKeepsTheDefaults) {
    StartSettled();
    // 0.3 differs from the default of 0.9, so a refused reset and a confirmed one leave different
    // values.
    persistence->Settings().PDVolume = 0.3f;
    OpenSettings("AudioButton");
    ASSERT_TRUE(Press("ResetButton"));
    ASSERT_TRUE(PopupOpen());
    ASSERT_TRUE(Answer(false));  // no: nothing changes
    EXPECT_FLOAT_EQ(persistence->Settings().PDVolume, 0.3f);

    ASSERT_TRUE(Press("ResetButton"));
    ASSERT_TRUE(Answer(true));
    EXPECT_FLOAT_EQ(persistence->Settings().PDVolume, 0.9f);
    EXPECT_FLOAT_EQ(SliderNamed("PDSlider")->value(), 0.9f) << "sliders follow the reset";
    // A change made after the reset and not saved. The volume goes 0.3, 0.9 by the reset, 0.5 by
    // the slider, and 0.9 again by cancel: the confirmed reset has replaced the backup, or cancel
    // would give 0.3.
    SliderNamed("PDSlider")->SetValue(0.5f);
    ASSERT_TRUE(Press("CancelButton"));
    EXPECT_FLOAT_EQ(persistence->Settings().PDVolume, 0.9f);
    EXPECT_FLOAT_EQ(SavedSettings().PDVolume, 0.9f);
}

TEST_F(SettingsMenusTest, AudioSaveKeepsTheNewVolumesInTheFile) {
    StartSettled();
    OpenSettings("AudioButton");
    SliderNamed("SFXSlider")->SetValue(0.25f);
    ASSERT_TRUE(Press("SaveButton"));
    EXPECT_FLOAT_EQ(SavedSettings().SFXVolume, 0.25f);
    EXPECT_NE(ShownAs<SettingsMenu>(), nullptr);
}

// --- the cancel key

TEST_F(SettingsMenusTest, CancelKeyDoesNothingInTheSettingsPanelsButLeavesTheSettingsView) {
    StartSettled();
    // Each round must end where it began, in the main menu, because OpenSettings starts by
    // pressing its "Settings" button. The last Escape of the loop body sees to that.
    for (const char* entry : {"AudioButton", "DisplayButton", "LanguageButton", "PermissionsButton"}) {
        OpenSettings(entry);
        Menu* panel = Shown();
        ASSERT_NE(panel, nullptr) << entry;
        // Makes sure a panel really opened. With the settings view still up, Escape would leave it
        // and the next check would be about the wrong menu.
        ASSERT_EQ(dynamic_cast<SettingsMenu*>(panel), nullptr) << entry;
        Tap(SDLK_ESCAPE);
        // Compares the object and not just its type, so a panel closed and opened anew would fail
        // too.
        EXPECT_EQ(Shown(), panel) << entry << " was left by the cancel key";
        // Out through its own buttons, then the cancel key leaves the settings view.
        ASSERT_TRUE(Press(Find("CancelButton") ? "CancelButton" : "SaveButton")) << entry;
        ASSERT_NE(ShownAs<SettingsMenu>(), nullptr) << entry;
        Tap(SDLK_ESCAPE);
        ASSERT_NE(ShownAs<MainMenu>(), nullptr) << entry;
    }
}

// --- permissions

TEST_F(SettingsMenusTest, WifiOnlyCanBeChosenOnlyWhileSendingIsAllowed) {
    StartSettled();
    OpenSettings("PermissionsButton");
    Engine::Toggle* allowed = ToggleNamed("IsDbSavingAllowedToggle");
    Engine::Toggle* wifiOnly = ToggleNamed("IsDbSavingAllowedViaWifiOnlyToggle");
    ASSERT_TRUE(allowed && wifiOnly);
    // Sending starts switched off here, so the dependent toggle is locked from the start.
    EXPECT_FALSE(wifiOnly->IsInteractable());
    allowed->SetIsOn(true);
    EXPECT_TRUE(wifiOnly->IsInteractable());
    wifiOnly->SetIsOn(true);
    // Switching sending off does two things to the Wi-Fi toggle: it clears it and locks it. That
    // is why both have to be switched on again before saving.
    allowed->SetIsOn(false);
    EXPECT_FALSE(wifiOnly->isOn());
    EXPECT_FALSE(wifiOnly->IsInteractable());

    allowed->SetIsOn(true);
    wifiOnly->SetIsOn(true);
    ASSERT_TRUE(Press("SaveButton"));
    const GameSettings saved = SavedSettings();
    EXPECT_TRUE(saved.IsDbSavingAllowed);
    EXPECT_TRUE(saved.IsDbSavingAllowedViaWifiOnly);
}

TEST_F(SettingsMenusTest, PermissionsCancelForgetsTheToggles) {
    StartSettled();
    OpenSettings("PermissionsButton");
    ToggleNamed("IsDbSavingAllowedToggle")->SetIsOn(true);
    ASSERT_TRUE(Press("CancelButton"));
    EXPECT_FALSE(persistence->Settings().IsDbSavingAllowed);
    EXPECT_NE(ShownAs<SettingsMenu>(), nullptr);
}

TEST_F(SettingsMenusTest, PermissionResetIsSavedTheMomentItIsConfirmed) {
    StartSettled(/*uploadsAllowed=*/true);
    OpenSettings("PermissionsButton");
    EXPECT_TRUE(ToggleNamed("IsDbSavingAllowedToggle")->isOn());
    ASSERT_TRUE(Press("ResetButton"));
    ASSERT_TRUE(Answer(true));
    // On disk at once, before any other save: the game may end now.
    const GameSettings saved = SavedSettings();
    EXPECT_FALSE(saved.IsDbSavingAllowed);
    EXPECT_FALSE(saved.IsDbSavingAllowedViaWifiOnly);
    EXPECT_FALSE(saved.IsDsgvoAccepted);
    // The reset withdraws the consents but keeps the note that the player was asked.
    EXPECT_TRUE(saved.HasAskedForPermissions);
    EXPECT_FALSE(ToggleNamed("IsDbSavingAllowedToggle")->isOn());
    EXPECT_FALSE(ToggleNamed("IsDbSavingAllowedViaWifiOnlyToggle")->isOn());
}

// --- display

class ScriptedScreen : public Screen {};

TEST_F(SettingsMenusTest, DisplayListsEachSizeOnceAndCancelPutsTheDisplayBack) {
    ScriptedScreen screen;
    // 1600 x 900 comes back after another size, so dropping only neighbouring repeats would not be
    // enough. Five entries become three.
    screen.SetSupportedResolutions({{1280, 720}, {1280, 720}, {1600, 900}, {1920, 1080}, {1600, 900}});
    screen.SetResolution({1366, 768}, ScreenMode::Windowed);  // not among them
    screen.SetQualityLevel(3);
    Screen::SetCurrent(&screen);
    StartSettled();
    OpenSettings("DisplayButton");
    auto* menu = ShownAs<GraphicsSettingsMenu>();
    ASSERT_NE(menu, nullptr);
    Engine::Dropdown* resolutions = menu->resolutionDropdown.Get();
    std::vector<std::string> captions;
    for (const auto& option : resolutions->options) captions.push_back(option.text);
    EXPECT_EQ(captions, (std::vector<std::string>{"1280 x 720", "1600 x 900", "1920 x 1080"}));
    EXPECT_EQ(resolutions->captionText->text, "1366 x 768") << "no entry pretends to be the current size";
    // The dropdown's index is the quality level itself: 3 here, and choosing 1 below sets level 1.
    EXPECT_EQ(menu->qualityDropdown->value(), 3);
    EXPECT_EQ(menu->screenModeDropdown->value(), 3);

    // The quality already in use changes nothing, not even the frame rate.
    Engine::Time::SetTargetFrameRate(60);
    // 60 serves as a marker: the change to level 1 below sets the frame rate to 30, so a 60 that
    // survives shows this call left it alone.
    menu->SetQuality(3);
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
    menu->qualityDropdown->SetValue(1);
    EXPECT_EQ(screen.QualityLevel(), 1);
    EXPECT_EQ(Engine::Time::targetFrameRate(), 30);
    // Index 2 counts in the list without repeats, which gives 1920 x 1080; in the list handed to
    // the screen it would be 1600 x 900.
    resolutions->SetValue(2);
    menu->screenModeDropdown->SetValue(1);
    EXPECT_EQ(screen.Size(), (Resolution{1920, 1080}));
    EXPECT_EQ(screen.Mode(), ScreenMode::FullScreenWindow);
    // The choice reaches the settings in memory before any save, so cancel has to undo it there as
    // well as on the screen.
    EXPECT_EQ(persistence->Settings().ResolutionWidth, 1920);

    ASSERT_TRUE(Press("CancelButton"));
    // This size has no entry in the dropdown, so it can only come back from the kept width and
    // height, not from an index.
    EXPECT_EQ(screen.Size(), (Resolution{1366, 768}));
    EXPECT_EQ(screen.Mode(), ScreenMode::Windowed);
    EXPECT_EQ(screen.QualityLevel(), 3);
    EXPECT_EQ(persistence->Settings().ResolutionWidth, 1366);
    EXPECT_EQ(persistence->Settings().ResolutionHeight, 768);
    Screen::SetCurrent(nullptr);
}

TEST_F(SettingsMenusTest, DisplayResetGoesToTheNativeSizeInFullScreenAndTakesNewBackups) {
    ScriptedScreen screen;
    screen.SetNativeResolution({2560, 1440});
    screen.SetSupportedResolutions({{1920, 1080}, {2560, 1440}});
    screen.SetResolution({1920, 1080}, ScreenMode::Windowed);
    Screen::SetCurrent(&screen);
    StartSettled();
    OpenSettings("DisplayButton");
    auto* menu = ShownAs<GraphicsSettingsMenu>();
    ASSERT_TRUE(Press("ResetButton"));
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(screen.Size(), (Resolution{2560, 1440}));
    EXPECT_EQ(screen.Mode(), ScreenMode::ExclusiveFullScreen);
    EXPECT_EQ(screen.QualityLevel(), 0);
    // The backup moves from 1920 to 2560, so the reset size is now the state to go back to.
    EXPECT_EQ(menu->backupScreenWidth, 2560);
    // Entry 1 of the two supported sizes is 2560 x 1440; the dropdown follows the reset.
    EXPECT_EQ(menu->resolutionDropdown->value(), 1);
    Screen::SetCurrent(nullptr);
}

// --- in a game

TEST_F(SettingsMenusTest, InAGameThePanelsOpenOverThePauseMenuAndCloseBackToIt) {
    StartManagers();
    persistence->Settings().Language = Language::English;
    persistence->Settings().HasAskedForPermissions = true;
    ASSERT_TRUE(persistence->AddProfile("Ada"));
    // The managers must be marked before the scene is loaded, or they would go with the old scene
    // and the persistence used here with them.
    world->DontDestroyOnLoad(managers);
    world->RegisterScene("TestGame", [](Engine::SceneLoad&) { CreateIngameMenuInterface(); });
    world->LoadScene("TestGame");
    Frames(3);
    IngameMenuManager* game = IngameMenuManager::Instance();
    ASSERT_NE(game, nullptr);
    game->CallForPauseMenu();
    Frame();
    game->StartSettingsMenu();
    Frame();
    ASSERT_NE(ShownAs<SettingsMenu>(), nullptr);
    // The count covers the settings view and a panel over it: 1 for the view alone, 2 with a panel
    // open, 0 once the view is closed.
    EXPECT_EQ(game->SettingsMenusOpen(), 1);
    EXPECT_FALSE(game->pauseMenu->activeSelf()) << "the settings cover the pause menu";
    EXPECT_EQ(Find("DisplayButton"), nullptr) << "the window is not changed over a running game";
    Frame();
    // Every text reads in the player's language, none as its raw key (the panels are built under
    // the hidden menu place, so their labels must be found among inactive objects too).
    auto expectTranslated = [this](const char* panel) {
        // Shown() is asked on each call, so the same check serves whichever panel is up at that
        // moment.
        for (Engine::Text* text : Shown()->gameObject()->GetComponentsInChildren<Engine::Text>()) {
            EXPECT_FALSE(text->text.starts_with("##")) << panel << ": " << text->text;
        }
    };
    expectTranslated("settings");
    EXPECT_EQ(Find("AudioButton")->GetComponentInChildren<Engine::Text>()->text, "Audio");
    for (const char* entry : {"AudioButton", "LanguageButton", "PermissionsButton"}) {
        ASSERT_TRUE(Press(entry)) << entry;
        Frame();
        expectTranslated(entry);
        EXPECT_EQ(game->SettingsMenusOpen(), 2) << entry;
        ASSERT_TRUE(Press(Find("CancelButton") ? "CancelButton" : "SaveButton")) << entry;
        ASSERT_NE(ShownAs<SettingsMenu>(), nullptr) << entry;
        EXPECT_EQ(game->SettingsMenusOpen(), 1) << entry;
    }
    ASSERT_TRUE(Press("BackButton"));
    Frame();
    EXPECT_EQ(game->SettingsMenusOpen(), 0);
    // Closing the settings leads back to the pause menu and does not resume the game.
    EXPECT_TRUE(game->Paused());
    EXPECT_TRUE(game->pauseMenu->activeSelf());
}

// --- quality

TEST_F(SettingsMenusTest, QualityEnablerFollowsTheKeptDisplaySettings) {
    ScriptedScreen screen;
    screen.SetQualityLevel(5);
    Screen::SetCurrent(&screen);
    StartSettled();
    Engine::GameObject* effects = Engine::GameObject::Create("Effects");
    Engine::GameObject* child = Engine::GameObject::Create("Glow", effects->transform());
    auto* enabler = effects->AddComponent<Utility::QualityEnabler>();
    enabler->minQuality = Utility::QualityPreset::High;
    // The minimum was set after the component was added, so the children are judged again by hand.
    // Level 5 meets it and the child stays on.
    enabler->UpdateChildren();
    EXPECT_TRUE(child->activeSelf());
    OpenSettings("DisplayButton");
    // Level 1 is below the minimum, but the child goes dark only after the save button has been
    // pressed.
    ShownAs<GraphicsSettingsMenu>()->qualityDropdown->SetValue(1);
    EXPECT_TRUE(child->activeSelf()) << "only kept settings count";
    ASSERT_TRUE(Press("SaveButton"));
    EXPECT_FALSE(child->activeSelf());
    Screen::SetCurrent(nullptr);
}

// --- about

TEST_F(SettingsMenusTest, AboutOpensTheWebsiteOfTheLanguageAndAPreparedMail) {
    StartSettled();
    ASSERT_TRUE(Press("About"));
    auto* about = ShownAs<AboutMenu>();
    ASSERT_NE(about, nullptr);
    std::vector<std::string> opened;
    // Records each address in place of opening it; returning true reports success to the menu.
    about->openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    ASSERT_TRUE(Press("WebsiteButton"));
    // The language changes while the view stays open, so the second press shows that the address
    // is picked at the press and not when the view opens.
    persistence->SetCurrentLanguage(Language::German);
    ASSERT_TRUE(Press("WebsiteButton"));
    ASSERT_TRUE(Press("FeedbackButton"));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://spatium.example.org/en/home.html");
    EXPECT_EQ(opened[1], "https://spatium.example.org/index.html");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It stops before the version number, which may change freely.
    EXPECT_EQ(opened[2].rfind("mailto:feedback@spatium.example.org?subject=Spatium-Feedback%20%28Version%20", 0), 0u)
        << opened[2];
    // The body is looked for separately because the version stands in between. It is
    // percent-encoded, with %2C for the comma and %0D%0A for the line break, and German because
    // that language was set before the press.
    EXPECT_NE(opened[2].find("&body=Hallo%20Spatium-Team%2C%0D%0A"), std::string::npos) << opened[2];
    ASSERT_TRUE(Press("BackButton"));
    EXPECT_NE(ShownAs<MainMenu>(), nullptr);
}

}  // namespace
