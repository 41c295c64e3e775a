// The pinata game's flow on a fake clock: rounds, choices, the replay, scores, adaptive items and
// the end of a game with its stored result and texts.
#include "games/pinata/PinataGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PinataTestScene.h"
#include "core/rundata/GM2RunData.h"
#include "engine/core/Animator.h"

namespace Spatium {
namespace {

using namespace PinataTest;
using State = PinataGameManager::PinataGameState;

// Plays rounds until game over: a hit where hit(round) says so, else a clear miss.
template <typename F>
void PlayGame(Scene& scene, F hit, int limit = 40000) {
    // Running into the limit raises no failure here; callers notice it through Done() or the
    // recorded game over.
    for (int i = 0; i < limit && !scene.manager->Done(); ++i) {
        if (scene.Choosing()) {
            const int round = static_cast<int>(scene.manager->CurrentRound());
            const float target = scene.manager->TargetValue();
            // A miss stands 0.9 away, well outside the tolerance of 0.3, and on the side that
            // stays within -1 to 1: a target of 0.5 gives -0.4, and -1 gives -0.1.
            scene.StandAt(hit(round) ? target : (target > 0.0f ? target - 0.9f : target + 0.9f));
            scene.submit = true;
        }
        scene.Frame();
    }
}

TEST(PinataGameManager, FixedPlayScoresEachHitAndStoresTheResultAtGameOver) {
    Scene scene;
    // Rounds 1, 3, 5, 7 and 9 hit, so ten rounds give 5 hits, 500 points and five sounds of each
    // kind.
    PlayGame(scene, [](int round) { return round % 2 == 1; });
    PinataGameManager& m = *scene.manager;
    ASSERT_TRUE(m.Done());
    EXPECT_EQ(m.CurrentRound(), 10.0f);
    EXPECT_EQ(m.Hits(), 5);
    EXPECT_EQ(m.Score(), 500);
    EXPECT_EQ(scene.run->hits, 5);
    EXPECT_EQ(scene.run->score, 500);
    EXPECT_EQ(scene.run->rounds, 10);
    EXPECT_TRUE(scene.run->timeOfRun.has_value());
    EXPECT_EQ(scene.results->scores, std::vector<float>{500.0f});
    EXPECT_TRUE(scene.results->achievementChecks.empty()) << "only adaptive play checks achievements";
    EXPECT_EQ(std::count(scene.audio->sounds.begin(), scene.audio->sounds.end(), "win"), 5);
    EXPECT_EQ(std::count(scene.audio->sounds.begin(), scene.audio->sounds.end(), "lose"), 5);
    ASSERT_TRUE(scene.menu->gameOver.has_value());
    EXPECT_EQ(scene.menu->gameOver->topBarText, "game_GameOver");
    // The test scene's texts come out as their keys, so the line does not depend on a language.
    // With no earlier scores stored, 500 is a new high score.
    EXPECT_EQ(scene.menu->gameOver->statsText, "game_Score 500 game_HighScoreNew");
    EXPECT_FALSE(scene.menu->gameOver->restartOverride);
}

TEST(PinataGameManager, TheButtonsChoiceCountsItsHitAndAKeyInTheSameFrameAnswersOnce) {
    auto session = std::make_shared<ScriptedAdaptivity>(std::vector<float>{0.5f, -0.5f});
    Scene scene(session, AxisType::X, true);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Choosing(); }));
    scene.StandAt(scene.manager->TargetValue());
    scene.submit = true;
    // This call alone takes the choice and moves the state on from choosing; the second call and
    // the key then find no open choice, so one hit, one outcome and one record remain.
    scene.manager->SubmitPosition();  // the on-screen button
    scene.manager->SubmitPosition();  // and again
    scene.Frame();                    // the key in this frame
    EXPECT_EQ(scene.manager->Hits(), 1);
    EXPECT_EQ(session->outcomes, std::vector<Tarvex::AnswerState>{Tarvex::AnswerState::Success});
    EXPECT_EQ(session->records.size(), 1u);
    // Still waiting also means that the key, which skips a replay in this state, was not taken as
    // a skip in the same frame.
    EXPECT_EQ(scene.manager->GameState(), State::Waiting);
    EXPECT_TRUE(scene.audio->muted) << "the sound rests during the replay";
}

// The pool's targets as the generator sums them: -1 plus k steps of 0.1 in single precision.
float PoolTarget(int k) {
    // Repeated addition gathers rounding errors that -1 + k * 0.1 would not have. The refused
    // targets are compared exactly, so the sum has to be built the same way. PoolTarget(15) is
    // about 0.5 and PoolTarget(5) about -0.5.
    float v = -1.0f;
    for (int i = 0; i < k; ++i) v = v + 0.1f;
    return v;
}

TEST(PinataGameManager, AdaptivePlayDeniesATargetTooCloseToTheLastOne) {
    // The same target twice is refused; so are about -0.6 then -0.5 and about 0.2 then 0.3 (0.1
    // apart on paper, a little less in the sums), while about -0.9 then -0.8 are allowed.
    auto session = std::make_shared<ScriptedAdaptivity>(std::vector<float>{
        PoolTarget(15), PoolTarget(15), PoolTarget(1), PoolTarget(2), PoolTarget(4), PoolTarget(5), PoolTarget(12),
        PoolTarget(13)});
    session->stored = 1.5f;
    Scene scene(session, AxisType::Z, true);
    PlayGame(scene, [](int) { return true; });
    EXPECT_EQ(session->sessionAbility, Tarvex::AbilityType::PINATA_MODE1D_Z);
    EXPECT_FLOAT_EQ(session->initialAbility, 1.5f);
    EXPECT_EQ(session->poolSize, 1140u);
    // Only a lower bound: eight scripted targets less three refused ones fill five of the ten
    // rounds, and targets drawn after the script may be refused too.
    ASSERT_GE(session->denied.size(), 3u);
    EXPECT_EQ(session->denied[0], PoolTarget(15));
    EXPECT_EQ(session->denied[1], PoolTarget(5));
    EXPECT_EQ(session->denied[2], PoolTarget(13));
    // About -0.8 follows about -0.9 here, and in these sums the gap does not fall below the limit.
    EXPECT_EQ(std::count(session->denied.begin(), session->denied.end(), PoolTarget(2)), 0);
    // A refused target is replaced before the player answers, so it leaves neither an outcome nor
    // a record: ten rounds, ten of each.
    EXPECT_EQ(session->outcomes.size(), 10u);
    EXPECT_EQ(session->records.size(), 10u);
    EXPECT_EQ(session->records.front().SpecialDataDescriptor, "hit");
    EXPECT_EQ(session->finished, 1);
    ASSERT_EQ(scene.results->achievementChecks.size(), 1u);
    EXPECT_EQ(scene.results->achievementChecks[0], std::make_pair(AchievementType::Pinata, 1000.0f));
    EXPECT_FLOAT_EQ(scene.manager->Tolerance(), 0.3f) << "the stage's tolerance";
}

TEST(PinataGameManager, ACampaignLevelEndsOnceItsScoreIsReachedAndStoresAllRounds) {
    {
    Scene scene;
    scene.run->isCampaignLevel = true;
    scene.run->scoreToReach = 400;
    bool completed = false;
    scene.run->SetOnCampaignLevelCompleted([&] { completed = true; });
    PlayGame(scene, [](int) { return true; });
    // Four hits at 100 points reach 400, so the level ends six rounds early.
    EXPECT_EQ(scene.manager->CurrentRound(), 4.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(scene.run->rounds, 10);
    EXPECT_EQ(scene.menu->gameOver->statsText, "game_Score 400 game_CampaignCompleted");
    }
    // One scene at a time: a second manager beside a first removes itself.
    Scene failed;
    failed.run->isCampaignLevel = true;
    failed.run->scoreToReach = 400;
    // Hits in rounds 1 and 2 only give 200 of the 400 points, so all rounds are played and the
    // level counts as not completed.
    PlayGame(failed, [](int round) { return round < 3; });
    EXPECT_EQ(failed.menu->gameOver->statsText, "game_Score 200 game_CampaignNotCompleted");
    EXPECT_TRUE(failed.menu->gameOver->restartOverride);
}

TEST(PinataGameManager, ResultLineAgainstEarlierBests) {
    struct Case {
        std::vector<float> mine, others;
        std::string line;
    };
    const Case cases[] = {
        {{300.0f}, {}, "game_HighScoreValue 300"},  // equal to the profile's best is no new one
        {{200.0f}, {500.0f}, "game_PersonalHighScoreNew"},
        {{200.0f}, {250.0f}, "game_HighScoreNew"},
    };
    for (const Case& c : cases) {
        Scene scene;
        // Earlier scores must be in place before the game ends, as the result line compares
        // against them. The game itself scores 300: above its own 200 but below another's 500 is a
        // personal best, while above both 200 and 250 it is the overall one.
        scene.results->scores = c.mine;
        scene.results->othersScores = c.others;
        PlayGame(scene, [](int round) { return round <= 3; });
        ASSERT_TRUE(scene.menu->gameOver.has_value());
        EXPECT_EQ(scene.menu->gameOver->statsText, "game_Score 300 " + c.line);
    }
}

TEST(PinataGameManager, SkipEndsTheReplayAtOnceButNotTheLastRounds) {
    Scene scene;
    // Makes the second round the last one, so both kinds of replay are reached quickly.
    scene.manager->maxRounds = 2;
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Choosing(); }));
    scene.StandAt(scene.manager->TargetValue());
    scene.submit = true;
    // The first frame takes the key as the choice; by the end of the second the replay is running.
    scene.Frame(2);
    ASSERT_EQ(scene.manager->GameState(), State::Waiting);
    scene.submit = true;  // skip
    scene.Frame();
    EXPECT_EQ(scene.manager->Score(), 100) << "the skipped round is scored";
    EXPECT_NE(scene.manager->GameState(), State::Waiting);

    ASSERT_TRUE(scene.RunUntil([&] { return scene.Choosing(); }));
    EXPECT_EQ(scene.manager->CurrentRound(), 2.0f);
    // Where the player stands does not matter in this round, since only the state is checked from
    // here on.
    scene.submit = true;
    scene.Frame(2);
    ASSERT_EQ(scene.manager->GameState(), State::Waiting);
    scene.manager->SkipReplay();
    EXPECT_EQ(scene.manager->GameState(), State::Waiting) << "the last replay plays out";
    EXPECT_TRUE(scene.RunUntil([&] { return scene.manager->Done(); }));
}

TEST(PinataGameManager, PauseFreezesTheRoundsAndTheBlindfoldComesFirst) {
    Scene scene;
    Engine::GameObject* blindfold = Engine::GameObject::Create("Blindfold");
    auto* anim = blindfold->AddComponent<Engine::Animator>();
    anim->AddState("idle", 1.0f, true);
    anim->AddState("blindfolding", 1.0f);
    // The test never sets this flag, so the animation starts only if the manager sets it during
    // the intro.
    anim->AddTransition({"idle", "blindfolding", [](Engine::Animator& a) { return a.GetBool("blindfold"); }, false, ""});
    anim->Play("idle");
    Engine::GameObject* effect = Engine::GameObject::Create("PostProcessing");
    // Starts inactive so that finding it active later shows that the manager switched it on.
    effect->SetActive(false);
    scene.manager->blindfoldingAnim = anim;
    scene.manager->postProcessing = effect;
    scene.Frame(5);
    EXPECT_EQ(scene.manager->GameState(), State::Intro);
    EXPECT_TRUE(scene.audio->muted);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Choosing(); }, 100));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(scene.audio->muted);
    // On X the sound lies at minus half the target times the field's width of 6: a target of 0.5
    // is heard at x = -1.5. The vectors are compared exactly, so the order of the factors matters.
    EXPECT_EQ(scene.audio->target, glm::vec3(0.0f, 0.0f, 0.0f) + glm::vec3(-0.5f * scene.manager->TargetValue() * 6.0f, 0, 0));

    scene.menu->playing = false;
    // The key is pressed during the pause and must not count as a choice.
    scene.submit = true;
    scene.Frame(10);
    EXPECT_TRUE(scene.Choosing()) << "paused, nothing moves on";
    scene.menu->playing = true;
    scene.manager->SubmitPosition();
    // No frame has run since the call, so the choice itself changes the state and does not wait
    // for the next update.
    EXPECT_EQ(scene.manager->GameState(), State::Reveal);
}

TEST(PinataGameManager, AnotherGamesRecordIsReplacedByADefaultOne) {
    Engine::World world;
    auto dart = std::make_shared<GM2RunData>();
    // Switched on here so that the check below can tell a fresh default record from one that
    // copied the dart settings.
    dart->isAdaptivityEnabled = true;
    auto* manager = Engine::GameObject::Create("GameManager5")->AddComponent<PinataGameManager>(PinataServices{}, dart);
    ASSERT_NE(manager->runData(), nullptr);
    EXPECT_EQ(manager->GetAxisType(), AxisType::X);
    EXPECT_FALSE(manager->runData()->isAdaptivityEnabled);
    EXPECT_FLOAT_EQ(manager->Tolerance(), 0.3f);
}

}  // namespace
}  // namespace Spatium
