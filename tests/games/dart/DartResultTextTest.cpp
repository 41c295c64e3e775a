/*
 * Checks the texts of the game over screen and the HUD: which result line a score earns, which key
 * and replacements each text carries, and how the timer is written and filled. Calls are made
 * directly with plain numbers; only the decimal sign depends on shared language settings, which
 * one test swaps and puts back.
 */
#include "games/dart/DartResultText.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/language/LanguageHelper.h"
#include "core/language/LanguageSettings.h"

namespace Spatium {
namespace {

// Stands for no earlier result. Any score beats minus infinity, so even a first run with 0 hits is
// a new high score.
constexpr float kNone = -std::numeric_limits<float>::infinity();

TEST(DartResultText, ResultLineChoice) {
    struct Case {
        bool campaign;
        int hits, scoreToReach;
        float personalBest, best;
        ResultKind kind;
        const char* key;
        bool restart;
    } cases[] = {
        {false, 0, 0, kNone, kNone, ResultKind::HighScoreNew, "game_HighScoreNew", false},  // first run ever
        {false, 7, 0, 7, 9, ResultKind::HighScoreValue, "game_HighScoreValue", false},      // equal personal best
        {false, 3, 0, 7, 9, ResultKind::HighScoreValue, "game_HighScoreValue", false},
        {false, 8, 0, 7, 9, ResultKind::PersonalHighScoreNew, "game_PersonalHighScoreNew", false},
        {false, 9, 0, 7, 9, ResultKind::PersonalHighScoreNew, "game_PersonalHighScoreNew", false},
        {false, 10, 0, 7, 9, ResultKind::HighScoreNew, "game_HighScoreNew", false},
        {false, 2, 0, kNone, 9, ResultKind::PersonalHighScoreNew, "game_PersonalHighScoreNew", false},
        {true, 2, 3, kNone, kNone, ResultKind::CampaignNotCompleted, "game_CampaignNotCompleted", true},
        {true, 3, 3, 1, 1, ResultKind::CampaignCompleted, "game_CampaignCompleted", false},
    };
    // Outside a campaign a record must be beaten, not equalled: against bests of 7 and 9, 7 hits
    // set nothing, 9 only a personal best, 10 a high score. In a campaign the bests play no part,
    // and reaching the target exactly is enough.
    for (const auto& c : cases) {
        const ResultLine line = ChooseResultLine(c.campaign, c.hits, c.scoreToReach, c.personalBest, c.best);
        EXPECT_EQ(line.kind, c.kind) << c.hits;
        EXPECT_EQ(line.text.key, c.key) << c.hits;
        EXPECT_EQ(line.restartOverride, c.restart) << c.hits;
    }
    // The line shows the player's own best of 7, not the overall 9, and writes a decimal only when
    // there is one.
    EXPECT_EQ(ChooseResultLine(false, 3, 0, 7, 9).text.replacements, std::vector<std::string>{"7"});
    EXPECT_EQ(ChooseResultLine(false, 3, 0, 7.5f, 9).text.replacements, std::vector<std::string>{"7.5"});
}

TEST(DartResultText, HudTextsAndTimer) {
    EXPECT_EQ(RoundText(4).key, "game_Round");
    EXPECT_EQ(RoundText(4).replacements, std::vector<std::string>{"4"});
    EXPECT_EQ(HitsText(12, "line").replacements, (std::vector<std::string>{"12", "line"}));
    EXPECT_EQ(GameOverTitle().key, "game_GameOver");

    EXPECT_EQ(TimerText(20), "20.0");
    // The timer rounds to one decimal and keeps it even when it is zero.
    EXPECT_EQ(TimerText(9.96f), "10.0");
    EXPECT_EQ(TimerText(0.04f), "0.0");
    // A German player reads a decimal comma on the timer.
    MemoryLanguageSettings german(Language::German);
    LanguageHelper::SetLanguageSettings(&german);
    EXPECT_EQ(TimerText(18.4f), "18,4");
    // The settings were passed by address, so they are withdrawn before the local object goes out
    // of scope.
    LanguageHelper::SetLanguageSettings(nullptr);
    // The fill is time left over total time, 5 / 20 = 0.25. Negative time gives 0, and so does a
    // total of 0, which could not be divided by.
    EXPECT_FLOAT_EQ(TimerFill(5, 20), 0.25f);
    EXPECT_FLOAT_EQ(TimerFill(-1, 20), 0.0f);
    EXPECT_FLOAT_EQ(TimerFill(5, 0), 0.0f);
}

}  // namespace
}  // namespace Spatium
