// The score views played through real input (the bot driver pushes keys, clicks, taps and
// virtual-controller buttons): high scores drilled down and back, a profile's statistics and
// achievements, and the unlock popup stacking achievements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../settings/MenuScreensFixture.h"
#include "ScoreRuns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/common/BotInput.h"
#include "ui/menus/MainMenu.h"
#include "ui/profiles/ProfileMenus.h"
#include "ui/profiles/ProfileViewOpeners.h"
#include "ui/scores/HighScoreMenu.h"
#include "ui/scores/ScoresMenus.h"
#include "ui/scores/ShowAchievementsMenu.h"
#include "ui/scores/ShowProfileScoresMenu.h"
#include "ui/scores/UnlockAchievementsPopup.h"

namespace Spatium {
namespace {

using Testing::AddRun;

// Each test runs once per input kind. Start must come first in a test, because it fills the
// profiles, opens the main menu and sets bot, which Use and Back depend on.
class ScoresMenusTest : public Testing::MenuScreensFixture, public ::testing::WithParamInterface<BotInputKind> {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        RegisterProfileMenus();
        RegisterScoresMenus();
    }
    void TearDown() override {
        ClearProfileViewOpeners();
        MenuScreensFixture::TearDown();
    }

    // Ada (current) and Bo with dart and pinata runs; Ada has unlocked achievements 1 and 5.
    void Start(BotInputKind kind) {
        withAchievements = true;
        StartManagers();
        // The tests compare labels such as "Darts" and "Rounds", so the language is fixed.
        persistence->Settings().Language = Language::English;
        persistence->Settings().HasAskedForPermissions = true;
        ASSERT_TRUE(persistence->AddProfile("Bo"));
        ASSERT_TRUE(persistence->AddProfile("Ada"));
        Profile& ada = *persistence->Profiles().Find("Ada");
        Profile& bo = *persistence->Profiles().Find("Bo");
        // Ada's best dart run is 12 and Bo's is 9. With the pinata run below, two games have
        // scores, so the high score view shows two game buttons.
        AddRun(ada, 2, 7, AxisType::XY);
        AddRun(ada, 2, 12, AxisType::XY);
        AddRun(bo, 2, 9, AxisType::XY);
        AddRun(bo, 2, 40, AxisType::XY, /*canceled=*/true);
        AddRun(ada, 5, 300, AxisType::X);
        // Unlocking names no profile, so Ada has to be current before the two calls below.
        persistence->SetCurrentProfile(&ada);
        persistence->AddUnlockedAchievement(1);
        persistence->AddUnlockedAchievement(5);
        OpenMainMenu();
        bot = BotInput::Start(kind);
        Frames(2);
    }
    // The bot reaches and uses the widget in its own kind of input.
    bool Use(const std::string& name) {
        // Looks the widget up again in every frame, so a menu that is still opening is waited for
        // and no pointer from an earlier frame is used. Gives up with false after 400 frames, or
        // at once when the bot reports failure.
        for (int i = 0; i < 400; ++i) {
            Engine::GameObject* widget = Find(name);
            if (widget) {
                const BotInput::Progress p = bot->Activate(widget);
                if (p == BotInput::Progress::Done) {
                    // Gives the menu a few frames to react, so the caller can check the new view
                    // right away.
                    Frames(3);
                    return true;
                }
                if (p == BotInput::Progress::Failed) return false;
            }
            Frame();
        }
        return false;
    }
    // Escape or pad B; a mouse or touch player uses the back button.
    void Back() {
        if (bot->pointerKind()) {
            // In a void function a failed ASSERT only leaves Back; the failure is recorded, but
            // the test itself goes on.
            ASSERT_TRUE(Use("BackButton"));
            return;
        }
        while (bot->Busy()) Frame();
        // Sent only once the bot has finished its earlier input, so the two do not overlap.
        bot->Cancel();
        Frames(4);
    }
    static std::vector<std::string> Texts(Engine::GameObject* row) {
        // The tests read the texts as columns in this order, for example "Ada" and then "12".
        std::vector<std::string> texts;
        for (Engine::Text* t : row->GetComponentsInChildren<Engine::Text>(true)) texts.push_back(t->text);
        return texts;
    }

    // Null until Start has run.
    BotInput* bot = nullptr;
};

// Goes down from games to axis sets to score rows and back up again. The menu pointers are kept on
// the way down, so each step back can be compared with the very object that was left.
TEST_P(ScoresMenusTest, HighScoresDrillDownToEachProfilesBestAndBackAgain) {
    Start(GetParam());
    ASSERT_TRUE(Use("HighScores"));
    auto* games = ShownAs<HighScoreMenu>();
    ASSERT_NE(games, nullptr);
    ASSERT_EQ(games->highScoreButtons.size(), 2u);
    EXPECT_EQ(Texts(games->highScoreButtons[0].Get()), std::vector<std::string>{"Darts"});
    ASSERT_TRUE(Use("ScoreButton0"));  // Darts: its axis sets
    auto* axes = ShownAs<HighScoreMenu>();
    // Each level is a menu object of its own, not the same one refilled.
    ASSERT_NE(axes, games);
    // All dart runs were made on XY, so there is one axis set.
    ASSERT_EQ(axes->highScoreButtons.size(), 1u);
    ASSERT_TRUE(Use("ScoreButton0"));  // the plane: the rows
    auto* values = ShownAs<HighScoreMenu>();
    ASSERT_EQ(values->highScoreButtons.size(), 3u) << "a header and one row per profile";
    // Index 0 is the header. Ada has runs of 7 and 12, and only the better one is listed.
    EXPECT_EQ(Texts(values->highScoreButtons[1].Get()), (std::vector<std::string>{"Ada", "12"}));
    EXPECT_EQ(Texts(values->highScoreButtons[2].Get()), (std::vector<std::string>{"Bo", "9"}))
        << "Bo's cancelled 40 does not count";
    Back();
    EXPECT_EQ(Shown(), axes);
    Back();
    EXPECT_EQ(Shown(), games);
    Back();
    EXPECT_NE(ShownAs<MainMenu>(), nullptr);
}

// Unlike the high scores, the statistics list every finished run of one profile. Ada is current,
// so Bo's runs must not show up.
TEST_P(ScoresMenusTest, AProfilesStatisticsAndAchievements) {
    Start(GetParam());
    ASSERT_TRUE(Use("Profiles"));
    ASSERT_TRUE(Use("StatisticsButton"));
    ASSERT_NE(ShownAs<ShowProfileScoresMenu>(), nullptr);
    ASSERT_TRUE(Use("StatButton0"));  // Darts
    ASSERT_TRUE(Use("StatButton0"));  // the plane
    auto* runs = ShownAs<ShowProfileScoresMenu>();
    // A header and Ada's two dart runs.
    ASSERT_EQ(runs->statButtons.size(), 3u);
    EXPECT_EQ(Texts(runs->statButtons[0].Get()), (std::vector<std::string>{"Hits", "Rounds", "Lives lost"}));
    EXPECT_EQ(Texts(runs->statButtons[1].Get()), (std::vector<std::string>{"12", "15", "1"})) << "best run first";
    // Three steps back, from the runs over the axis sets and the games to the profile view, which
    // has the achievements button.
    Back();
    Back();
    Back();
    ASSERT_TRUE(Use("AchievementsButton"));
    auto* achievements = ShownAs<ShowAchievementsMenu>();
    ASSERT_NE(achievements, nullptr);
    // Locked achievements are listed too.
    ASSERT_EQ(achievements->entries.size(), persistence->Achievements().size());
    for (const auto& entry : achievements->entries) {
        const bool unlocked = entry->name() == "Achievement1" || entry->name() == "Achievement5";
        const auto images = entry->GetComponentsInChildren<Engine::Image>(true);
        // Comparing two truth values checks both directions: locked entries must be faint and
        // unlocked ones must not be.
        EXPECT_EQ(images[0]->color.a < 0.6f, !unlocked) << entry->name();
        EXPECT_EQ(images[1]->color == achievements->unachievedColor, !unlocked) << entry->name();
    }
    EXPECT_EQ(Texts(Find("Achievement13")),
              (std::vector<std::string>{"Submarine: Novice", "Submarine: reach the finish in 300 seconds or less."}))
        << "a time to beat shows without its sign";
}

TEST_P(ScoresMenusTest, AGameWithSeveralLevelsListsItsLevelsAndEachHasItsOwnScores) {
    Start(GetParam());
    Profile& ada = *persistence->Profiles().Find("Ada");
    // Added after Start but before the high scores open, so the list includes them.
    AddRun(ada, 1, 80, AxisType::XY, false, "Reef");
    AddRun(ada, 1, 50, AxisType::XY, false, "Canyon");
    AddRun(*persistence->Profiles().Find("Bo"), 1, 70, AxisType::XY, false, "Canyon");
    ASSERT_TRUE(Use("HighScores"));
    std::string submarine;
    for (const auto& button : ShownAs<HighScoreMenu>()->highScoreButtons) {
        // Found by its label, so the test does not depend on where the game stands in the list.
        if (Texts(button.Get()) == std::vector<std::string>{"Submarine"}) submarine = button->name();
    }
    ASSERT_FALSE(submarine.empty());
    ASSERT_TRUE(Use(submarine));  // its levels, by name
    auto* levels = ShownAs<HighScoreMenu>();
    ASSERT_EQ(levels->highScoreButtons.size(), 2u);
    // Sorted by name: "Reef" was added first but comes second.
    EXPECT_EQ(Texts(levels->highScoreButtons[0].Get()), std::vector<std::string>{"Canyon"});
    ASSERT_TRUE(Use("ScoreButton0"));  // Canyon
    ASSERT_TRUE(Use("ScoreButton0"));  // its one axis set
    auto* values = ShownAs<HighScoreMenu>();
    ASSERT_EQ(values->highScoreButtons.size(), 3u);
    // Ada's 80 belongs to "Reef" and must not appear among the "Canyon" scores.
    EXPECT_EQ(Texts(values->highScoreButtons[1].Get()), (std::vector<std::string>{"Ada", "50"})) << "lower time first";
    EXPECT_EQ(Texts(values->highScoreButtons[2].Get()), (std::vector<std::string>{"Bo", "70"}));
}

// The last argument makes the test name suffix from the input kind. GoogleTest needs these names
// to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachInput, ScoresMenusTest,
                         ::testing::Values(BotInputKind::Keyboard, BotInputKind::Mouse, BotInputKind::Gamepad,
                                           BotInputKind::Touch),
                         [](const auto& info) { return std::string(BotInputKindName(info.param)); });

class UnlockPopupTest : public Testing::MenuScreensFixture {
protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        withAchievements = true;
    }
};

// Follows the popup by counting frames, 30 to a second. It stays opaque for two seconds and then
// fades over four; each new unlock starts that time again.
TEST_F(UnlockPopupTest, AchievementsStackInOnePopupThatFadesAndGoes) {
    StartManagers();
    ASSERT_TRUE(persistence->AddProfile("Ada"));
    auto* announcer = managers->AddComponent<AchievementAnnouncer>();
    Frame();
    persistence->AddUnlockedAchievement(1);
    Frame();
    UnlockAchievementsPopup* popup = announcer->popup();
    ASSERT_NE(popup, nullptr);
    // Looks the image up on every call and does not check for null, so it may only be used while
    // the popup exists.
    auto alpha = [&] { return Find("Achievement1")->GetComponent<Engine::Image>()->color.a; };
    const float full = alpha();
    for (int i = 0; i < 45; ++i) Frame();  // 1.5 s
    EXPECT_EQ(alpha(), full) << "opaque for the first two seconds";
    persistence->AddUnlockedAchievement(2);
    Frame();
    EXPECT_EQ(announcer->popup(), popup) << "the second one stacks in the same popup";
    ASSERT_NE(Find("Achievement2"), nullptr);
    // 59 frames since the second unlock are just under 2 s. Counted from the first unlock it would
    // be about 3.5 s, and the fade would already show.
    for (int i = 0; i < 58; ++i) Frame();  // 2 s after the second: still opaque, time started afresh
    EXPECT_EQ(alpha(), full);
    // 119 frames are about 3.97 s, so the fade stands at 1.97 / 4 = 0.49 and the alpha at about
    // 0.51 of full, within the tolerance.
    for (int i = 0; i < 60; ++i) Frame();  // 4 s: half way through the fade
    EXPECT_NEAR(alpha() / full, 0.5f, 0.03f);
    // 184 frames are about 6.1 s, just past the end.
    for (int i = 0; i < 65; ++i) Frame();
    EXPECT_EQ(Find("AchievementPopupCanvas"), nullptr) << "gone after six seconds";
    // A later unlock opens a new popup.
    persistence->AddUnlockedAchievement(3);
    Frame();
    ASSERT_NE(announcer->popup(), nullptr);
    EXPECT_NE(Find("Achievement3"), nullptr);
}

// The fade runs from two seconds to maxTimeOnDisplay, so a maximum of 2 leaves it no length and a
// smaller one a negative length. FadeAt must then give 0 at any time.
TEST_F(UnlockPopupTest, AShortDisplayTimeNeverDividesByZero) {
    StartManagers();
    UnlockAchievementsPopup* popup = UnlockAchievementsPopup::Create();
    for (float max : {0.0f, 1.0f, 2.0f}) {
        popup->maxTimeOnDisplay = max;
        for (float t : {0.0f, 1.0f, 2.0f, 5.0f}) EXPECT_EQ(popup->FadeAt(t), 0.0f) << max << " " << t;
    }
    popup->maxTimeOnDisplay = 6.0f;
    EXPECT_EQ(popup->FadeAt(1.9f), 0.0f);
    // Two of the four fading seconds have passed: (4 - 2) / (6 - 2) = 0.5.
    EXPECT_FLOAT_EQ(popup->FadeAt(4.0f), 0.5f);
    EXPECT_FLOAT_EQ(popup->FadeAt(6.0f), 1.0f);
}

}  // namespace
}  // namespace Spatium
