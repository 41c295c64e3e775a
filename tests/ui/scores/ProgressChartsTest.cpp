// The progress charts' data: finished sessions of two abilities stored by the real adaptivity
// storage, read back per profile, and turned into chart series (estimate, clipped band, answers).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../adaptivity_service/ServiceFixture.h"
#include "../../adaptivity_service/SessionFixtures.h"
#include "adaptivity/SessionEstimate.h"
#include "adaptivity_service/SessionHistory.h"
#include "core/persistence/SaveFileWrapper.h"
#include "support/TempFolder.h"
#include "ui/scores/ProgressCharts.h"

namespace Spatium {
namespace {

using Testing::Change;
using Testing::MakeSession;
using Tarvex::AbilityType;
using Tarvex::AnswerState;
namespace fs = std::filesystem;

// A session whose answers were given to items of difficulty `b` (a = 4, no guessing).
Tarvex::EstimationSession Answered(AbilityType ability, std::vector<std::pair<float, AnswerState>> answers) {
    // Ids come from the size before each push, so the answers of one session are named t0, t1, t2
    // and never share an id.
    std::vector<Tarvex::Persistence::ChangeItemRecord> records;
    for (const auto& [b, outcome] : answers) {
        auto record = Change("t" + std::to_string(records.size()), outcome);
        record.CurrentDifficulty = b;
        record.CurrentDiscriminationPower = 4.0f;
        record.CurrentGuessingProbability = 0.0f;
        records.push_back(record);
    }
    // records is moved, so it must not be read after this call.
    return MakeSession(ability, std::move(records));
}

// Runs the real storage on a temporary folder. Tests save sessions through storage and then read
// the files below ProfileFolder, so what they check has gone to disk and back.
class ProgressChartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        service.permissions = {true, false, true};  // uploads allowed: the session file is written too
        storage = service.AddStorage(folder.Path());
    }
    fs::path ProfileFolder() const {
        // Has to match the folder the storage writes to, since the tests read histories from here.
        // It is built from the storage's own save location and the cleaned profile guid, and needs
        // service.profileId to be set.
        return storage->itemWindowSaveLocation() / PersistenceAdaptivityManager::SanitizePathGuid(*service.profileId);
    }
    // Declared before service, so it is destroyed after it: members go in reverse order, and the
    // folder outlasts the service that was given its path.
    Engine::Testing::TempFolder folder;
    Testing::ServiceWorld service;
    PersistenceAdaptivityManager* storage = nullptr;
};

// Saves four sessions, the second one twice, and follows them through the history file into the
// chart series. The expected numbers are computed from the session in memory.
TEST_F(ProgressChartsTest, SessionsOfTwoAbilitiesBecomeOneSeriesEach) {
    const auto S = AnswerState::Success;
    const auto F = AnswerState::Failed;
    auto first = Answered(AbilityType::DARTBOARD2D_XY, {{4, S}, {6, F}, {5, S}, {5.5f, F}, {4.5f, S}});
    auto second = Answered(AbilityType::DARTBOARD2D_XY, {{5, S}, {6, S}, {7, F}, {6.5f, S}, {7.5f, F}, {6.8f, F}});
    auto allSolved = Answered(AbilityType::PINATA_MODE1D_X, {{9, S}, {9.5f, S}});  // no finite MLE: a wide band
    auto none = Answered(AbilityType::PINATA_MODE1D_X, {{3, AnswerState::Denied}});  // no answers: not shown
    // The order matters: first is saved before second, so second is expected at index 1 of the
    // dart history.
    for (auto* session : {&first, &second, &allSolved, &none}) storage->SaveWindowAndSendSession(session);
    // The same session stored again replaces its entry.
    storage->SaveWindowAndSendSession(&second);

    const auto history = ReadProfileSessionHistory(ProfileFolder());
    ASSERT_EQ(history.size(), 2u);
    const auto& dart = history.at(AbilityType::DARTBOARD2D_XY);
    // Still two after the repeated save, with second in its old place; an appended copy would make
    // it three.
    ASSERT_EQ(dart.size(), 2u);
    // Estimated from the original object, so the comparisons below also show that writing and
    // reading the file loses no precision.
    const auto expected = Tarvex::SessionEstimate::FromSession(second);
    EXPECT_EQ(dart[1].guid, second.Guid);
    EXPECT_EQ(dart[1].answers, 6);
    EXPECT_DOUBLE_EQ(dart[1].estimate, expected.estimate);
    EXPECT_DOUBLE_EQ(dart[1].standardError, expected.standardError);
    EXPECT_EQ(dart[1].method, "MLE");
    // The upload carries the session as before, nothing of the history.
    const fs::path sessionFile = storage->dataToSend().back().file;
    // second was the last session saved, so the newest upload entry should be its file.
    EXPECT_EQ(SaveFileWrapper::Read(sessionFile), second.ToJson());

    const auto series = BuildProgressSeries(history);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].ability, AbilityType::DARTBOARD2D_XY);
    ASSERT_EQ(series[0].points.size(), 2u);
    // 5 answers of first plus 6 of second. Counting the repeated save as well would give 17.
    EXPECT_EQ(series[0].answers, 11);
    const ProgressPoint& p = series[0].points[1];
    // Sessions are numbered from 1, so the point at index 1 is session 2.
    EXPECT_EQ(p.session, 2);
    ASSERT_TRUE(p.low && p.high);
    // 1.96 standard errors is half the width of a 95% band of a normal distribution. The equality
    // holds only while the upper edge is not clipped at kScaleHigh.
    EXPECT_NEAR(*p.high - p.estimate, 1.959963984540054 * expected.standardError, 1e-9);
    ASSERT_EQ(series[1].points.size(), 1u) << "the session without answers is left out";
    const ProgressPoint& solved = series[1].points[0];
    EXPECT_EQ(*solved.high, kScaleHigh) << "the band is clipped to the scale";
    EXPECT_GE(*solved.low, kScaleLow);
    EXPECT_LE(solved.estimate, kScaleHigh);
}

// Puts a broken history file in place before the first save, then checks that reading gives an
// empty history and that saving starts a new one beside the renamed old file.
TEST_F(ProgressChartsTest, AnUnreadableHistoryIsMovedAsideAndStartsAfresh) {
    auto session = Answered(AbilityType::UFO_MODE2D_XZ, {{5, AnswerState::Success}, {6, AnswerState::Failed}});
    const fs::path abilityFolder = ProfileFolder() / Tarvex::ToString(AbilityType::UFO_MODE2D_XZ);
    // An ofstream does not create missing folders, so without this the broken file would silently
    // not be written.
    fs::create_directories(abilityFolder);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(abilityFolder / SessionHistoryFileName) << "not a history";
    EXPECT_TRUE(ReadSessionHistory(abilityFolder).empty());
    storage->SaveWindowAndSendSession(&session);
    EXPECT_EQ(ReadSessionHistory(abilityFolder).size(), 1u);
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(abilityFolder)) {
        setAside += entry.path().filename().string().find(".unreadable-") != std::string::npos ? 1 : 0;
    }
    // Exactly one: the two reads and the save together set the broken file aside a single time.
    EXPECT_EQ(setAside, 1) << "kept for a look, not deleted";
    EXPECT_TRUE(BuildProgressSeries({}).empty());
}

}  // namespace
}  // namespace Spatium
