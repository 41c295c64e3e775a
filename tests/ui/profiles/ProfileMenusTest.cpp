// The profile menus through their widgets on real save files: the slider's placement after any
// number of slides and drags, choosing, renaming and deleting profiles, and the name checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../settings/MenuScreensFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/MainMenu.h"
#include "ui/profiles/AddProfileMenu.h"
#include "ui/profiles/EditProfileMenu.h"
#include "ui/profiles/ProfileMenu.h"
#include "ui/profiles/ProfileMenus.h"
#include "ui/profiles/ProfileSlider.h"
#include "ui/profiles/ProfileViewOpeners.h"
#include "engine/core/Templates.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace Spatium;

// Stands in for the statistics view: remembers whose statistics it was asked for.
class StatisticsView : public Menu {
public:
    // Filled by the opener that the statistics test registers.
    std::string profileName;
};

// Runs the profile menus on top of the shared menu fixture with real save files. Start brings the
// player to the profile menu; after that, tests press named buttons, send keys or mouse events, or
// call the slider directly, and compare the panels, the stored settings and the current profile.
// Focus and choice are separate throughout: the focused panel is the one in the middle, while the
// marker shows the current profile.
class ProfileMenusTest : public Testing::MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        RegisterProfileMenus();
    }
    void TearDown() override {
        // The openers are kept outside the fixture, so one registered by a test would otherwise
        // still be there in the next.
        ClearProfileViewOpeners();
        MenuScreensFixture::TearDown();
    }

    // Settled player with these profiles; `current` is made current (none when empty).
    void Start(const std::vector<std::string>& names, const std::string& current) {
        // Must come first: it provides the persistence that the following lines use.
        StartManagers();
        GameSettings& settings = persistence->Settings();
        settings.Language = Language::English;
        settings.HasAskedForPermissions = true;
        for (const std::string& name : names) ASSERT_TRUE(persistence->AddProfile(name));
        // Adding a profile also makes it current, so the wanted one is set after all have been
        // added.
        persistence->SetCurrentProfile(current.empty() ? nullptr : persistence->Profiles().Find(current));
        OpenMainMenu();
        ASSERT_TRUE(Press("Profiles"));
        menu = ShownAs<ProfileMenu>();
        ASSERT_NE(menu, nullptr);
        slider = menu->slider.Get();
    }
    // Panels are in the order of the profile names, not in the order in which profiles were added.
    ProfilePanel* Panel(std::size_t i) const { return slider->profilePanels()[i].Get(); }
    float AnchorX() const { return slider->sliderAnchor->anchoredPosition.x; }
    // Gives an empty name when no profile is focused, so a comparison fails instead of following a
    // null pointer.
    std::string FocusedName() const { return slider->SelectedProfile() ? slider->SelectedProfile()->ProfileName() : ""; }
    bool Marked(std::size_t i) const { return Panel(i)->marker->gameObject()->activeSelf(); }
    // A true slideLock means that the slider is at rest, so this waits for it to become true. The
    // limit of 60 frames turns a slide that never ends into a failure instead of an endless loop.
    void FinishSlide() {
        for (int i = 0; i < 60 && !slider->slideLock(); ++i) Frame();
        ASSERT_TRUE(slider->slideLock()) << "slide never ended";
    }
    // Everything absolute: panel i at distance * i, the strip at -distance * focus, sizes exact.
    void ExpectPlacedFor(std::size_t focus) const {
        const float d = slider->distanceBetweenElements;
        EXPECT_EQ(slider->selectedProfileIndex(), focus);
        // Compared exactly and not nearly, since a slide that added up small steps would drift a
        // little each time. With focus 1 the strip is at -d and panel 1 at d, so the two cancel
        // out and the panel is in the middle.
        EXPECT_EQ(AnchorX(), -d * static_cast<float>(focus));
        for (std::size_t i = 0; i < slider->profilePanels().size(); ++i) {
            ProfilePanel* panel = Panel(i);
            EXPECT_EQ(Engine::RectOf(panel->gameObject())->anchoredPosition.x, d * static_cast<float>(i));
            // Sizes are taken from baseSize as well, so repeated growing and shrinking cannot add
            // up.
            const float scale = i == focus ? slider->activePanelScale : 1.0f;
            EXPECT_EQ(Engine::RectOf(panel->gameObject())->sizeDelta, panel->baseSize * scale) << "panel " << i;
            // Only the middle panel can be pressed; a neighbour has to be slid in first.
            EXPECT_EQ(panel->button->enabled(), i == focus);
        }
    }
    // The event goes into SDL's queue and takes effect in a later frame. Motion and button events
    // keep their coordinates in different parts of the union, so each needs its own branch.
    static void Mouse(Uint32 type, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(p.x);
            e.motion.y = static_cast<Sint32>(p.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(p.x);
            e.button.y = static_cast<Sint32>(p.y);
        }
        SDL_PushEvent(&e);
    }
    std::string Warning() {
        Engine::Text* text = Find("Warning")->GetComponent<Engine::Text>();
        // The warning line is hidden through its alpha and may still hold an old text, so the text
        // alone would not tell whether a warning is shown.
        return text->color.a == 0.0f ? std::string() : text->text;
    }

    ProfileMenu* menu = nullptr;
    ProfileSlider* slider = nullptr;
};

TEST_F(ProfileMenusTest, SliderStartsOnTheCurrentProfileAndMarksIt) {
    Start({"Ada", "Bo", "Cleo"}, "Bo");
    ASSERT_EQ(slider->profilePanels().size(), 3u);
    ExpectPlacedFor(1);
    EXPECT_EQ(FocusedName(), "Bo");
    EXPECT_EQ(Panel(0)->nameText->text, "Ada");
    EXPECT_EQ((std::vector<bool>{Marked(0), Marked(1), Marked(2)}), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(eventSystem()->currentSelectedGameObject(), Panel(1)->gameObject());
}

TEST_F(ProfileMenusTest, SlidesAndDragsNeverDriftFromTheirPlaces) {
    Start({"Ada", "Bo", "Cleo", "Dan"}, "Ada");
    // Left, right and drags, back and forth many times; each slide ends exactly on its target.
    const int moves[] = {-1, -1, -1, -1, +1, -1, +1, +1, -1, +1, +1, +1, -1, -1, +1, -1, -1, +1};
    // The expected focus, kept apart from the slider. One round from 0 runs 1, 2, 3, 3, 2, 3, 2,
    // 1, 2, 1, 0, 0, 1, 2, 1, 2, 3, 2, so it meets both ends, where a further move must change
    // nothing.
    std::size_t focus = 0;
    for (int round = 0; round < 5; ++round) {
        for (const int move : moves) {
            slider->SelectSlide(static_cast<float>(move));
            // A positive move brings in the previous profile and a negative one the next, as if
            // the strip were pulled in that direction.
            if (move > 0 && focus > 0) --focus;
            if (move < 0 && focus + 1 < 4) ++focus;
            FinishSlide();
            ExpectPlacedFor(focus);
        }
    }
    // A drag past the threshold: the strip's own offset moves to the strip anchor and goes on.
    const float before = AnchorX();
    const float sign = focus + 1 < 4 ? -1.0f : 1.0f;  // towards a neighbour that exists
    const float pull = sign * (slider->sliderThreshold + 30.0f);
    // Sets the offset that a pointer drag would produce. At 30 units past the threshold it has to
    // start a slide.
    Engine::RectOf(slider->gameObject())->anchoredPosition.x = pull;
    Frame();
    EXPECT_FALSE(slider->slideLock());
    // The offset must move over completely: if it stayed on the strip too, the pull would count
    // twice, and if it were just cleared, the panels would jump.
    EXPECT_EQ(slider->OwnOffset(), 0.0f);
    EXPECT_NEAR(AnchorX(), before + pull, 1e-3f) << "the panels do not jump back";
    FinishSlide();
    ExpectPlacedFor(sign < 0.0f ? focus + 1 : focus - 1);
}

TEST_F(ProfileMenusTest, DraggingTheStripWithThePointerSlidesToTheNeighbour) {
    Start({"Ada", "Bo", "Cleo"}, "Bo");
    const glm::vec2 start = Engine::RectOf(Panel(1)->gameObject())->ScreenRect().center();
    // Dragged to the right: the previous profile comes into the middle.
    Mouse(SDL_MOUSEMOTION, start);
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, start);
    Frame();
    // Six steps of 50 pixels, each with its own frame, so the drag is seen as a movement and not
    // as one jump of 300.
    for (int step = 1; step <= 6; ++step) {
        Mouse(SDL_MOUSEMOTION, start + glm::vec2(50.0f * static_cast<float>(step), 0.0f));
        Frame();
    }
    Mouse(SDL_MOUSEBUTTONUP, start + glm::vec2(300.0f, 0.0f));
    Frame();
    FinishSlide();
    Frames(10);  // the strip springs back to rest
    ExpectPlacedFor(0);
    EXPECT_EQ(slider->OwnOffset(), 0.0f);
    EXPECT_EQ(persistence->CurrentProfile()->ProfileName(), "Bo") << "a drag chooses no profile";
}

TEST_F(ProfileMenusTest, OneProfileCannotSlideAndKeysMoveTheFocus) {
    Start({"Ada"}, "Ada");
    slider->SelectSlide(1.0f);
    slider->SelectSlide(-1.0f);
    // Neither call may start a slide, as there is no neighbour on either side.
    EXPECT_TRUE(slider->slideLock());
    ExpectPlacedFor(0);
    ASSERT_TRUE(persistence->AddProfile("Bo"));  // current now Bo
    persistence->SetCurrentProfile(persistence->Profiles().Find("Ada"));
    // The profiles were changed behind the slider's back, so it has to rebuild its panels before
    // the keys can reach Bo.
    slider->UpdateProfiles();
    Frame();
    // The right key goes to the next profile, which is the direction of SelectSlide(-1).
    Tap(SDLK_RIGHT);
    FinishSlide();
    ExpectPlacedFor(1);
    // The selection has to follow the focus, or the submit key would act on the old panel.
    EXPECT_EQ(eventSystem()->currentSelectedGameObject(), Panel(1)->gameObject());
    Tap(SDLK_LEFT);
    FinishSlide();
    ExpectPlacedFor(0);
}

TEST_F(ProfileMenusTest, StatisticsOpenForTheFocusedProfileOnceTheirViewIsThere) {
    Engine::Templates::Register("Test/StatisticsView", [](Engine::Transform* parent) {
        Engine::GameObject* view = Engine::Ui::CreateObject(parent, "StatisticsView");
        view->AddComponent<StatisticsView>();
        return view;
    });
    // View and opener are registered before the menu opens, because an entry without a view is
    // left out, as the achievements check shows.
    MainMenuManager::RegisterViewTemplate(MenuType::ShowProfileScoresView, "Test/StatisticsView");
    RegisterProfileViewOpener(MenuType::ShowProfileScoresView, [](Engine::GameObject* panel, const std::string& name) {
        panel->GetComponent<StatisticsView>()->profileName = name;
    });
    Start({"Ada", "Bo"}, "Ada");
    EXPECT_EQ(Find("AchievementsButton"), nullptr) << "no achievements view yet: no entry";
    // Moves the focus to Bo while Ada stays current, so the name handed to the view shows which of
    // the two was used.
    slider->SelectSlide(-1.0f);
    FinishSlide();
    ASSERT_TRUE(Press("StatisticsButton"));
    auto* statistics = ShownAs<StatisticsView>();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->profileName, "Bo");
    EXPECT_EQ(persistence->CurrentProfile()->ProfileName(), "Ada") << "looking is not choosing";
}

TEST_F(ProfileMenusTest, SubmitOnTheFocusedPanelMakesItsProfileCurrent) {
    Start({"Ada", "Bo"}, "Ada");
    slider->SelectSlide(-1.0f);
    FinishSlide();
    // The key goes to the selected object, which is the focused panel after the slide.
    Tap(SDLK_RETURN);
    ASSERT_NE(persistence->CurrentProfile(), nullptr);
    EXPECT_EQ(persistence->CurrentProfile()->ProfileName(), "Bo");
    EXPECT_FALSE(Marked(0));
    EXPECT_TRUE(Marked(1));
    // Reads the stored settings, so the choice must be saved at once and not only when the menu
    // closes.
    EXPECT_EQ(SavedSettings().CurrentProfile, "Bo");
}

TEST_F(ProfileMenusTest, DeletingTheCurrentProfileLeavesNoneAndBackIsRefusedUntilOneIsChosen) {
    Start({"Ada", "Bo"}, "Bo");
    // The path is taken now, because the profile that knows its file name is gone after the
    // deletion.
    const std::filesystem::path boFile = Saves() / persistence->Profiles().Find("Bo")->GetFileName();
    ASSERT_TRUE(std::filesystem::exists(boFile));
    ASSERT_TRUE(Press("DeleteButton"));
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Find("UpperText")->GetComponent<Engine::Text>()->text, "Delete the profile Bo?");
    ASSERT_TRUE(Answer(false));
    // Answering no must keep the profile. The deletion is then asked for again and confirmed.
    EXPECT_NE(persistence->Profiles().Find("Bo"), nullptr);

    ASSERT_TRUE(Press("DeleteButton"));
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(persistence->Profiles().Find("Bo"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(boFile));
    EXPECT_EQ(persistence->CurrentProfile(), nullptr);
    // Ada moves into the focus but is not made current, so her panel is in the middle without a
    // marker.
    ASSERT_EQ(slider->profilePanels().size(), 1u);
    ExpectPlacedFor(0);
    EXPECT_FALSE(Marked(0));

    // No current profile: back (button or key) shows why and stays.
    ASSERT_TRUE(Press("BackButton"));
    EXPECT_TRUE(PopupOpen());
    ASSERT_TRUE(Answer(false));
    // The key takes another way than the button, and both have to be stopped by the same check.
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(PopupOpen());
    ASSERT_TRUE(Answer(false));
    EXPECT_EQ(Shown(), menu);

    // Choosing a profile lifts the refusal, and back leads to the main menu again.
    Panel(0)->button->Press();
    EXPECT_EQ(persistence->CurrentProfile()->ProfileName(), "Ada");
    ASSERT_TRUE(Press("BackButton"));
    EXPECT_NE(ShownAs<MainMenu>(), nullptr);
}

TEST_F(ProfileMenusTest, WithoutProfilesTheProfileButtonsAreOff) {
    Start({"Ada"}, "Ada");
    ASSERT_TRUE(Press("DeleteButton"));
    ASSERT_TRUE(Answer(true));
    // The buttons are checked a frame after the deletion, once the menu has taken in the empty
    // list.
    Frame();
    EXPECT_TRUE(slider->profilePanels().empty());
    for (const char* name : {"EditButton", "DeleteButton"}) {
        EXPECT_FALSE(Find(name)->GetComponent<Engine::Button>()->IsInteractable()) << name;
    }
    // Adding must still work without profiles, since it is the way out of this state.
    ASSERT_TRUE(Press("AddButton"));
    auto* add = ShownAs<AddProfileMenu>();
    ASSERT_NE(add, nullptr);
    add->inputField->SetText("Bo");
    ASSERT_TRUE(Press("ConfirmButton"));
    Frame();
    ASSERT_EQ(Shown(), menu);
    ASSERT_EQ(slider->profilePanels().size(), 1u);
    // The new profile becomes current and focused, so there is something to edit and delete again.
    EXPECT_TRUE(Find("EditButton")->GetComponent<Engine::Button>()->IsInteractable());
    EXPECT_EQ(persistence->CurrentProfile()->ProfileName(), "Bo");
}

// The name views hold all they show: the field, the warning line and both buttons lie inside
// the panel, with its padding below the last one.
TEST_F(ProfileMenusTest, NameViewsHoldTheirButtonsInsideThePanel) {
    Start({"Ada"}, "Ada");
    for (const char* opener : {"AddButton", "EditButton"}) {
        SCOPED_TRACE(opener);
        ASSERT_TRUE(Press(opener));
        Frame();
        Menu* view = Shown();
        ASSERT_NE(view, nullptr);
        // A press that opened nothing would leave the profile menu shown, and the measurements
        // would then be taken on the wrong panel.
        ASSERT_NE(view, menu);
        const Engine::Rect panel = Engine::RectOf(view->gameObject())->rect();
        float lowest = 0.0f;
        for (const char* part : {"NameInputField", "Warning", "ConfirmButton", "BackButton"}) {
            Engine::GameObject* object = Find(part);
            ASSERT_NE(object, nullptr) << part;
            const Engine::Rect r = Engine::RectOf(object)->rect();
            EXPECT_GE(r.y, panel.y) << part;
            // With y pointing down, the lower edge is y plus height. The largest of these edges
            // belongs to the last part.
            EXPECT_LE(r.y + r.height, panel.y + panel.height) << part;
            lowest = std::max(lowest, r.y + r.height);
        }
        // Checks the panel's height in both directions: too small a panel cuts into the padding,
        // too large a one leaves a gap.
        EXPECT_NEAR(panel.y + panel.height - lowest, 40.0f, 0.5f) << "the panel's bottom padding";
        ASSERT_TRUE(Press("BackButton"));
        Frame();
        EXPECT_EQ(Shown(), menu);
    }
}

TEST_F(ProfileMenusTest, AddProfileJudgesTheTrimmedName) {
    Start({"Ada"}, "Ada");
    ASSERT_TRUE(Press("AddButton"));
    auto* add = ShownAs<AddProfileMenu>();
    ASSERT_NE(add, nullptr);
    struct Case {
        const char* typed;
        const char* warningKey;  // nullptr: accepted
    };
    const Case cases[] = {
        {"", "profile_NameEmpty"},
        {"   ", "profile_NameEmpty"},
        {"Ada", "profile_NameTaken"},
        {"  Ada  ", "profile_NameTaken"},
        {"ada", nullptr},  // names are told apart by case
    };
    for (const Case& c : cases) {
        add->inputField->SetText(c.typed);
        // Ending the edit runs the check without confirming, so the view stays open and all cases
        // can use the same field.
        add->OnEndEdit();
        EXPECT_EQ(add->isValidName, c.warningKey == nullptr) << "'" << c.typed << "'";
        EXPECT_EQ(Warning(), c.warningKey ? LanguageHelper::GetText(c.warningKey) : "") << "'" << c.typed << "'";
    }
    // The field takes no more than 20 characters, so the name can always be stored.
    add->inputField->SetText("");
    // The limit counts what is typed, before trimming: 20 characters are two spaces and 18 letters
    // and hyphens, so the stored name is "Bea-Charlotte-Mari".
    add->inputField->Append("  Bea-Charlotte-Maria-Sofia");
    EXPECT_EQ(add->inputField->text().size(), 20u);
    ASSERT_TRUE(Press("ConfirmButton"));
    Frame();
    EXPECT_EQ(Shown(), menu);
    ASSERT_NE(persistence->CurrentProfile(), nullptr);
    EXPECT_EQ(persistence->CurrentProfile()->ProfileName(), "Bea-Charlotte-Mari");
}

TEST_F(ProfileMenusTest, RenameJudgesTheNameKeepsTheFileAndFollowsTheCurrentProfile) {
    Start({"Ada", "Bo"}, "Ada");
    // A copy, so that it can be compared after the rename.
    const std::string fileName = persistence->Profiles().Find("Ada")->GetFileName();
    ASSERT_TRUE(Press("EditButton"));
    auto* edit = ShownAs<EditProfileMenu>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->inputField->text(), "Ada");
    // Ada is also in the list of taken names, so the profile's own name has to be tested first to
    // give its own message. The spaces around it show that trimming comes before that.
    const std::pair<const char*, const char*> refused[] = {
        {"Ada", "profile_SameName"}, {" Ada ", "profile_SameName"}, {"Bo", "profile_NameTaken"}, {" ", "profile_NameEmpty"}};
    for (const auto& [typed, key] : refused) {
        edit->inputField->SetText(typed);
        ASSERT_TRUE(Press("ConfirmButton"));
        // A refused name must keep the view open, or the player could not read the warning or
        // correct the name.
        ASSERT_EQ(Shown(), edit) << typed;
        EXPECT_EQ(Warning(), LanguageHelper::GetText(key)) << typed;
    }
    edit->inputField->SetText(" Cleo ");
    ASSERT_TRUE(Press("ConfirmButton"));
    Frame();
    ASSERT_EQ(Shown(), menu);
    Profile* renamed = persistence->Profiles().Find("Cleo");
    ASSERT_NE(renamed, nullptr);
    // Only the name changes; the profile goes on using the file it was created with.
    EXPECT_EQ(renamed->GetFileName(), fileName);
    EXPECT_EQ(persistence->CurrentProfile(), renamed);
    // The settings store the current profile by name, so a rename has to be written there too, or
    // the stored name would match no profile.
    EXPECT_EQ(SavedSettings().CurrentProfile, "Cleo");
    // Profiles are listed by name: Cleo now comes after Bo, and the slider still shows the
    // renamed current profile.
    EXPECT_EQ(Panel(0)->nameText->text, "Bo");
    EXPECT_EQ(Panel(1)->nameText->text, "Cleo") << "the slider shows the new name";
    // The renamed profile moved from index 0 to 1, so the focus has to follow the profile and not
    // the position.
    EXPECT_EQ(FocusedName(), "Cleo");
}

}  // namespace
