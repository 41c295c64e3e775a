/*
 * Drives the session manager through a whole game: open a session for an ability, draw items, set
 * their outcomes, then finish, which stamps the session, hands it to the storage and closes it.
 * ServiceWorld supplies the storage, the profile id and the permissions, and TestGenerator
 * supplies a pool with known difficulties. Several tests make a step fail and check what is left:
 * a refused session is not opened, and one that could not be stored stays open for another try.
 * Development builds also test the graph window and its key combination.
 */
#include "adaptivity_service/RiriZiziredizuRodaruz.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <fstream>
#include <limits>

#include "support/TempFolder.h"
#include "ServiceFixture.h"
#include "SessionFixtures.h"
#include "TestStages.h"
#include "adaptivity/persistence/AdditionalDataRecord.h"
#include "adaptivity_service/AdaptivityGraph.h"
#include "common/Errors.h"
#include "engine/input/InputManager.h"
#include "engine/input/KeyCode.h"

namespace Spatium {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using Engine::Testing::TempFolder;

class ManagerTest : public ::testing::Test {
protected:
    // The storage asks for permissions and profile id through callbacks that read the fixture's
    // members at each call, so a test can still change them after AddStorage has started the
    // storage.
    void SetUp() override {
        service.permissions = {false, false, true};
        service.AddStorage(data.Path());
    }
    // Counts regular files at any depth; folders do not count, so an empty folder tree gives 0.
    std::size_t FilesUnder(const fs::path& folder) const {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(folder)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }

    // Destroyed in reverse order: the manager goes before the services it uses, and the temporary
    // folder goes last.
    TempFolder data;
    ServiceWorld service;
    RiriZiziredizuRodaruz manager;
    // Four stages of three items: 12 items with raw difficulties 0 to 11. Normalised to 1 to 10,
    // raw 0 becomes 1, raw 11 becomes 10, and neighbours lie 9/11, about 0.82, apart.
    TestGenerator pinata{AbilityType::PINATA_MODE1D_X, 4, 3};
};

TEST_F(ManagerTest, FirstGameOfANewProfileStartsWithTheEasiestItem) {
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    const auto& session = manager.Session(AbilityType::PINATA_MODE1D_X);
    EXPECT_TRUE(Engine::IsGuid(session.Guid));
    EXPECT_EQ(session.ProfileId, *service.profileId);
    EXPECT_EQ(session.SizeOfItemWindow, 5);
    EXPECT_TRUE(session.AnsweredItems().empty());
    EXPECT_EQ(session.ItemPool().size(), 12u);
    EXPECT_EQ(session.MinDifficulty, 1.0);
    EXPECT_EQ(session.MaxDifficulty, 10.0);
    const auto item = manager.NextItem(AbilityType::PINATA_MODE1D_X);
    // The start ability 0 lies below the whole pool, so the choice falls on the item at its lower
    // end, difficulty 1.
    EXPECT_EQ(item->Difficulty(), 1.0f);
    EXPECT_EQ(manager.CurrentItem(AbilityType::PINATA_MODE1D_X), item);
    EXPECT_EQ(manager.NextStage(AbilityType::PINATA_MODE1D_X), item->Stage());
}

TEST_F(ManagerTest, OpeningASecondSessionForAnAbilityKeepsTheOpenOne) {
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    const std::string guid = manager.Session(AbilityType::PINATA_MODE1D_X).Guid;
    EXPECT_THROW(manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 2.0f, pinata), std::invalid_argument);
    EXPECT_EQ(manager.Session(AbilityType::PINATA_MODE1D_X).Guid, guid);
    // One call in all: the second attempt is refused before the generator is asked for stages, and
    // the open session keeps its guid.
    EXPECT_EQ(pinata.calls, 1);
}

TEST_F(ManagerTest, OperationsWithoutAnOpenSessionRaise) {
    const AbilityType a = AbilityType::PINATA_MODE1D_X;
    const Tarvex::Persistence::AdditionalDataRecord record;
    // Each operation is a separate callable, so one that fails to raise does not hide the others.
    // The record is a valid one and the item and stage are null, which shows that the missing
    // session is noticed before the arguments matter.
    const std::function<void()> calls[] = {
        [&] { manager.NextItem(a); },
        [&] { manager.NextStage(a); },
        [&] { manager.CurrentItem(a); },
        [&] { manager.GetCurrentAbility(a); },
        [&] { manager.SetItemOutcome(a, AnswerState::Success); },
        [&] { manager.LogRecord(a, &record); },
        [&] { manager.DenyItem(a, nullptr, nullptr); },
        [&] { manager.ResetDeniedItems(a); },
        [&] { manager.UpdateItemParameter(a); },
        [&] { manager.LoadRecords(a); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(), std::out_of_range);

    // FinishSession reports a missing session with its own exception type and a message naming the
    // ability, unlike the std::out_of_range of the calls above. The explicit try block is there to
    // check that text.
    try {
        manager.FinishSession(a);
        FAIL() << "FinishSession did not raise";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "There is no session for the ability PINATA_MODE1D_X");
    }
    // These two raise NotImplementedError and not a missing-session error, although no session is
    // open.
    EXPECT_THROW(manager.SerializeSession(a), NotImplementedError);
    EXPECT_THROW(manager.NextStage(), NotImplementedError);
}

TEST_F(ManagerTest, FinishAllSessionsWithNothingOpenStoresNothing) {
    EXPECT_TRUE(manager.FinishAllSessions().empty());
    // Starting the storage has not written a file either, so the folder holds none at all.
    EXPECT_EQ(FilesUnder(data.Path()), 0u);
}

TEST_F(ManagerTest, OnlyAdditionalDataRecordsCanBeLogged) {
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    const ChangeItemRecord change;
    // A record of the wrong type and a null pointer must meet the same refusal. The casts give
    // both list elements one type, without which the loop's initializer list could not be deduced.
    for (const Tarvex::Persistence::Record* bad : {static_cast<const Tarvex::Persistence::Record*>(&change),
                                                  static_cast<const Tarvex::Persistence::Record*>(nullptr)}) {
        try {
            manager.LogRecord(AbilityType::PINATA_MODE1D_X, bad);
            FAIL() << "LogRecord accepted a record that is not additional data";
        } catch (const InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "only record with the Type of additional data can be logged!");
        }
    }
    Tarvex::Persistence::AdditionalDataRecord record;
    record.SpecialData = 7;
    manager.LogRecord(AbilityType::PINATA_MODE1D_X, &record);
    // Exactly one record is held, so the two refused attempts left nothing behind.
    ASSERT_EQ(manager.Session(AbilityType::PINATA_MODE1D_X).AdditionalDataRecords.size(), 1u);
    EXPECT_EQ(manager.Session(AbilityType::PINATA_MODE1D_X).AdditionalDataRecords[0].SpecialData, 7);
}

TEST_F(ManagerTest, DeniedItemIsReplacedByAnItemOfTheRequestedStage) {
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    auto& session = manager.Session(AbilityType::PINATA_MODE1D_X);
    manager.NextItem(AbilityType::PINATA_MODE1D_X);
    manager.SetItemOutcome(AbilityType::PINATA_MODE1D_X, AnswerState::Success);
    // The last stage of the pool, with three items (raw 9, 10 and 11). Two rounds can deny at most
    // two of them, so an item of this stage is left to hand out each time.
    const auto stage = session.StagePool()[3];
    for (int round = 0; round < 2; ++round) {
        const auto item = manager.NextItem(AbilityType::PINATA_MODE1D_X);
        const auto next = manager.DenyItem(AbilityType::PINATA_MODE1D_X, item, stage);
        EXPECT_EQ(next->Stage(), stage);
        // The replacement becomes the session's current item, so an outcome set next would belong
        // to it and not to the denied item.
        EXPECT_EQ(session.CurrentItem(), next);
    }
    EXPECT_EQ(session.DeniedItems().size(), 2u);
    manager.ResetDeniedItems(AbilityType::PINATA_MODE1D_X);
    EXPECT_TRUE(session.DeniedItems().empty());
}

TEST_F(ManagerTest, StageGenerationInfoIsKeptOnlyWithExactlyTwoNumbers) {
    struct Case {
        std::optional<std::vector<std::int32_t>> info;
        std::int32_t one, two;
    };
    // Both numbers are kept only when exactly two are given: {42, 3} is stored as 42 and 3, while
    // three numbers, one number or none leave both fields at -1. A longer list is not cut down to
    // its first two.
    const Case cases[] = {{std::vector<std::int32_t>{42, 3}, 42, 3},
                          {std::vector<std::int32_t>{1, 2, 3}, -1, -1},
                          {std::vector<std::int32_t>{9}, -1, -1},
                          {std::nullopt, -1, -1}};
    for (const Case& c : cases) {
        TestGenerator ufo(AbilityType::UFO_MODE2D_XZ, 2, 2);
        manager.InitializeSession(AbilityType::UFO_MODE2D_XZ, 0.0f, ufo, c.info);
        EXPECT_EQ(manager.Session(AbilityType::UFO_MODE2D_XZ).StageGenerationDataOne, c.one);
        EXPECT_EQ(manager.Session(AbilityType::UFO_MODE2D_XZ).StageGenerationDataTwo, c.two);
        // Closes the session so that the next case can open one for the same ability.
        manager.FinishSession(AbilityType::UFO_MODE2D_XZ);
    }
}

TEST_F(ManagerTest, DifficultySnapshotsOnlyForTheUfoAbility) {
    TestGenerator ufo(AbilityType::UFO_MODE2D_XZ, 2, 2);
    manager.InitializeSession(AbilityType::UFO_MODE2D_XZ, 0.0f, ufo);
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    manager.RecordAllDifficulties(AbilityType::UFO_MODE2D_XZ);
    // For an ability without snapshots the call is accepted and does nothing; it does not raise.
    manager.RecordAllDifficulties(AbilityType::PINATA_MODE1D_X);
    EXPECT_EQ(manager.Session(AbilityType::UFO_MODE2D_XZ).PreNormalizeDifficultyRecords.size(), 1u);
    EXPECT_TRUE(manager.Session(AbilityType::PINATA_MODE1D_X).PreNormalizeDifficultyRecords.empty());
}

TEST_F(ManagerTest, AnItemSharedByTwoOpenSessionsIsAnsweredInBoth) {
    // Two abilities served by the same stage objects share the items.
    class SharedGenerator : public Tarvex::IStageGenerator {
    public:
        // Hands out the same stage pointers at every call, whereas TestGenerator builds new
        // stages. Both sessions therefore hold the very same stage objects.
        explicit SharedGenerator(Tarvex::StageList stages) : stages_(std::move(stages)) {}
        Tarvex::StageList GenerateStages() override { return stages_; }

    private:
        Tarvex::StageList stages_;
    };
    class TwoAbilityStage : public TestStage {
    public:
        using TestStage::TestStage;
        // Ignores the ability asked for and always passes SHELL_MODE2D_X on, because TestStage
        // refuses any ability but its own. The session for SHELL_MODE2D_Y thus gets the item list
        // already made for the first one.
        const Tarvex::ItemList& GenItems(Tarvex::AbilityType, const ParameterFunc& f, const ParameterFunc& g,
                                         const ParameterFunc& h) override {
            return TestStage::GenItems(AbilityType::SHELL_MODE2D_X, f, g, h);
        }
    };
    Tarvex::StageList stages;
    for (int s = 0; s < 3; ++s) {
        // Stage s gets the difficulties s and s + 0.5, so the three stages give six distinct
        // values: 0, 0.5, 1, 1.5, 2 and 2.5.
        stages.push_back(std::make_shared<TwoAbilityStage>(AbilityType::SHELL_MODE2D_X,
                                                           std::vector<float>{float(s), float(s) + 0.5f},
                                                           "shared" + std::to_string(s)));
    }
    SharedGenerator generator(stages);
    manager.InitializeSession(AbilityType::SHELL_MODE2D_X, 0.0f, generator);
    manager.InitializeSession(AbilityType::SHELL_MODE2D_Y, 0.0f, generator);
    const auto item = manager.NextItem(AbilityType::SHELL_MODE2D_X);
    manager.SetItemOutcome(AbilityType::SHELL_MODE2D_X, AnswerState::Success);
    // This session never drew or answered an item itself; its answer can only have come from the
    // outcome set for the other ability. The items are compared as pointers, so it must be the
    // same object and not an equal copy.
    const auto& other = manager.Session(AbilityType::SHELL_MODE2D_Y);
    ASSERT_EQ(other.AnsweredItems().size(), 1u);
    EXPECT_EQ(other.AnsweredItems()[0], item);
    EXPECT_EQ(other.ChangeItemRecords.back().Outcome, AnswerState::Success);
}

TEST_F(ManagerTest, FinishSessionStampsStoresAndCloses) {
    service.permissions.isDbSavingAllowed = true;
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    manager.NextItem(AbilityType::PINATA_MODE1D_X);
    manager.SetItemOutcome(AbilityType::PINATA_MODE1D_X, AnswerState::Success);
    // Taken just before the finish, as the lower bound for the creation stamp. Equality is allowed
    // because both readings may fall on the same clock tick.
    const auto before = Tarvex::Persistence::SerializableDateTime::UtcNow();
    const auto finished = manager.FinishSession(AbilityType::PINATA_MODE1D_X);
    EXPECT_FALSE(manager.HasSession(AbilityType::PINATA_MODE1D_X));
    EXPECT_GE(finished->CreatedAt, before);
    EXPECT_EQ(finished->ApplicationVersion, Engine::AppServices::Version());
    EXPECT_EQ(finished->OperatingSystem, Engine::AppServices::PlatformCode());
    EXPECT_EQ(finished->OperatingSystemVersion, Engine::AppServices::OperatingSystem());
    ASSERT_EQ(service.storage->dataToSend().size(), 1u);
    // The queued text equals the returned session's own JSON, so the stamps are set before it is
    // serialised and nothing changes afterwards.
    EXPECT_EQ(service.storage->dataToSend()[0].json, finished->ToJson());
    EXPECT_EQ(service.storage->CurrentAbility(AbilityType::PINATA_MODE1D_X), finished->CurrentAbility);
}

TEST_F(ManagerTest, SessionThatCannotBeStoredStaysOpen) {
    service.permissions.isDbSavingAllowed = true;
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    // The changed guid makes storing fail. A session is removed only after the storage has taken
    // it, so the exception leaves it open and its answers are not lost.
    manager.Session(AbilityType::PINATA_MODE1D_X).Guid = "not a guid";
    EXPECT_THROW(manager.FinishSession(AbilityType::PINATA_MODE1D_X), std::invalid_argument);
    EXPECT_TRUE(manager.HasSession(AbilityType::PINATA_MODE1D_X));
}

// The quit path: a finish that failed (a file where the queue folder should be) is retried by
// FinishAllSessions; the answers must reach the window once, not twice.
TEST_F(ManagerTest, FinishThatFailedIsRetriedWithoutStoringTheAnswersTwice) {
    service.permissions.isDbSavingAllowed = true;
    const fs::path queue = data / "ItemWindows" / "DataNotSent";
    // A regular file takes the queue folder's path, so the folder cannot be made. The temporary
    // stream closes at the end of the statement. It creates no parent folders, so ItemWindows must
    // exist by now.
    std::ofstream(queue) << "in the way";
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    for (const AnswerState outcome : {AnswerState::Success, AnswerState::Failed}) {
        manager.NextItem(AbilityType::PINATA_MODE1D_X);
        manager.SetItemOutcome(AbilityType::PINATA_MODE1D_X, outcome);
    }
    EXPECT_ANY_THROW(manager.FinishSession(AbilityType::PINATA_MODE1D_X));
    EXPECT_TRUE(manager.HasSession(AbilityType::PINATA_MODE1D_X));
    const std::size_t index = static_cast<std::size_t>(AbilityType::PINATA_MODE1D_X);
    // Window slots are optional, and an empty one holds no answer; only filled slots are counted.
    // The windows are indexed by the ability's enum value.
    const auto answersInWindow = [&] {
        std::size_t n = 0;
        for (const auto& slot : service.storage->ItemWindows()[index]->ChangeItemRecords()) n += slot.has_value();
        return n;
    };
    // The failed finish has left neither answer in the window. Had both stayed, the retry would
    // bring the count to 4 instead of 2.
    EXPECT_EQ(answersInWindow(), 0u);

    fs::remove(queue);
    ASSERT_EQ(manager.FinishAllSessions().size(), 1u);
    // Reads the windows from disk again, so the count below proves what was written and not just
    // what is in memory.
    service.storage->LoadItemWindows();
    EXPECT_EQ(answersInWindow(), 2u);
    EXPECT_EQ(service.storage->dataToSend().size(), 1u);
}

TEST_F(ManagerTest, FinishForAProfileIdThatIsNotAGuidFailsAndKeepsTheSession) {
    // The session opens and takes an answer with this id; the refusal comes only when it is
    // finished, and the session stays open.
    service.profileId = "not-a-guid";
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    manager.NextItem(AbilityType::PINATA_MODE1D_X);
    manager.SetItemOutcome(AbilityType::PINATA_MODE1D_X, AnswerState::Success);
    EXPECT_THROW(manager.FinishSession(AbilityType::PINATA_MODE1D_X), std::invalid_argument);
    EXPECT_TRUE(manager.HasSession(AbilityType::PINATA_MODE1D_X));
}

// An estimator that loses its way.
class NanEstimator : public Tarvex::IAbilityEstimator {
public:
    // Gives NaN whatever the answers are, so the very first outcome already yields an ability that
    // must be refused.
    double EstimateAbility(Tarvex::ItemSpan, double) override { return std::numeric_limits<double>::quiet_NaN(); }
    void SetDifficultyBounds(double, double) override {}
};

TEST_F(ManagerTest, NonFiniteAbilitiesAreRefusedWhereTheyEnter) {
    // An infinite start ability is a bad argument and raises std::invalid_argument before a
    // session exists. A NaN computed later raises std::domain_error instead.
    EXPECT_THROW(manager.InitializeSession(AbilityType::PINATA_MODE1D_X, std::numeric_limits<float>::infinity(), pinata),
                 std::invalid_argument);
    EXPECT_FALSE(manager.HasSession(AbilityType::PINATA_MODE1D_X));

    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 2.0f, pinata, std::nullopt, nullptr,
                              std::make_shared<NanEstimator>());
    manager.NextItem(AbilityType::PINATA_MODE1D_X);
    EXPECT_THROW(manager.SetItemOutcome(AbilityType::PINATA_MODE1D_X, AnswerState::Success), std::domain_error);
    // The refused estimate does not replace the last good ability: it is still the start value 2,
    // and finishing stores that 2 rather than NaN.
    EXPECT_EQ(manager.GetCurrentAbility(AbilityType::PINATA_MODE1D_X), 2.0f);
    manager.FinishSession(AbilityType::PINATA_MODE1D_X);
    EXPECT_EQ(service.storage->CurrentAbility(AbilityType::PINATA_MODE1D_X), 2.0f);
}

#if SPATIUM_DEV_BUILD
// Feeds a made-up SDL key event to the shared InputManager, as the event loop would for a real
// key. Callers run a frame afterwards, before they ask for the toggle.
void Key(Engine::KeyCode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = Engine::KeyCodes::ToSdl(code);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    Engine::InputManager::Instance().HandleEvent(event);
}

TEST_F(ManagerTest, GraphWindowShowsThePoolAndTogglesWithControlG) {
    // Created before the session opens, because the graph object is made then and hangs below this
    // menu.
    Engine::GameObject* menu = service.world.CreateObject("IngameMenu");
    manager.InitializeSession(AbilityType::PINATA_MODE1D_X, 0.0f, pinata);
    Engine::GameObject* graph = manager.GraphObject();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->transform()->parent(), menu->transform());
    EXPECT_FALSE(graph->activeSelf());
    auto* view = graph->GetComponent<AdaptivityGraph>();
    ASSERT_EQ(view->Difficulties().size(), 12u);
    EXPECT_EQ(view->Difficulties().front(), 1.0f);
    EXPECT_EQ(view->Difficulties().back(), 10.0f);
    manager.NextItem(AbilityType::PINATA_MODE1D_X);
    manager.SetItemOutcome(AbilityType::PINATA_MODE1D_X, AnswerState::Success);
    EXPECT_EQ(view->Abilities().size(), 2u);  // the start and one answer

    // G alone does nothing; Control+G shows, and again hides.
    Engine::InputManager::Instance().ResetState();
    Key('g', true);
    service.world.RunFrame(0.02f);
    manager.ToggleGraphActivation();
    EXPECT_FALSE(graph->activeSelf());
    // G is released and pressed again, so that a new press arrives while Control is held.
    Key('g', false);
    Key(Engine::Keys::LeftControl, true);
    Key('g', true);
    service.world.RunFrame(0.02f);
    manager.ToggleGraphActivation();
    EXPECT_TRUE(graph->activeSelf());

    // Shown, it draws its window in the interface frame.
    ImGui::CreateContext();
    // ImGui needs a display size and a built font atlas before NewFrame. No renderer is attached
    // here, so asking for the texture data is what builds the atlas; the pixels themselves are not
    // used.
    ImGui::GetIO().DisplaySize = ImVec2(800.0f, 600.0f);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    for (int frame = 0; frame < 2; ++frame) {  // a new window shows from its second frame
        ImGui::NewFrame();
        // The frame runs between NewFrame and Render, since the graph issues its ImGui calls while
        // the world updates.
        service.world.RunFrame(0.02f);
        ImGui::Render();
    }
    EXPECT_GT(ImGui::GetDrawData()->CmdListsCount, 0);
    ImGui::DestroyContext();

    // Control is still down from before, so a new press of G alone completes the combination and
    // hides the graph.
    Key('g', false);
    Key('g', true);
    service.world.RunFrame(0.02f);
    manager.ToggleGraphActivation();
    EXPECT_FALSE(graph->activeSelf());
    Engine::InputManager::Instance().ResetState();
}
#endif

}  // namespace
}  // namespace Spatium
