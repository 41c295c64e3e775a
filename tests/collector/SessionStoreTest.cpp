// The collector's storage and upload answers, over SQLite and over a real PostgreSQL server.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "CollectorBackends.h"
#include "adaptivity/EstimationSession.h"
#include "adaptivity/SessionEstimate.h"
#include "collector/CollectorServer.h"
#include "collector/Export.h"
#include "collector/SummaryPage.h"
#include "engine/platform/Guid.h"

namespace Spatium {
namespace {

using Collector::HandleUpload;
using Collector::SessionStore;
using Tarvex::AbilityType;
using Tarvex::AnswerState;
using Testing::BackendDatabase;

// A finished session as the game writes it: answers to items of rising difficulty, solved up to
// `solvedUpTo`, one denial in between.
Tarvex::EstimationSession MakeSession(AbilityType ability, int answers, float solvedUpTo, const std::string& taskPrefix = "t") {
    Tarvex::EstimationSession session;
    session.AbilityType = ability;
    session.SizeOfItemWindow = 5;
    session.Guid = Engine::NewGuid();
    session.ProfileId = "profile-1";
    session.CreatedAt = Tarvex::Persistence::SerializableDateTime::UtcNow();
    for (int i = 0; i < answers; ++i) {
        // Spreads the difficulties evenly from 1 to 10. Six answers give steps of 9/5: 1, 2.8,
        // 4.6, 6.4, 8.2, 10, so with solvedUpTo 5 the first three succeed and the last three fail.
        // The max keeps a single answer from dividing by zero; its difficulty is 1.
        const float difficulty = 1.0f + static_cast<float>(i) * 9.0f / static_cast<float>(std::max(1, answers - 1));
        const AnswerState outcome = difficulty <= solvedUpTo ? AnswerState::Success : AnswerState::Failed;
        Tarvex::Persistence::ChangeItemRecord record(i, taskPrefix + std::to_string(i), outcome, 1.0f + i * 0.5f, false);
        record.CurrentDifficulty = difficulty;
        record.CurrentDiscriminationPower = 2.0f;
        record.CurrentGuessingProbability = 0.1f;
        session.ChangeItemRecords.push_back(record);
        // The denial follows the second answer and takes index 2 in ChangeItemRecords, so later
        // answers sit one place further on: 0, 1, 3, 4 and so on. With fewer than two answers
        // there is no denial. The tests that look at seq rely on this gap.
        if (i == 1) {
            session.ChangeItemRecords.emplace_back(i + 100, "denied", AnswerState::Denied, -100.0f, false);
        }
    }
    session.CurrentAbility = solvedUpTo;
    session.OperatingSystem = 3;
    session.ApplicationVersion = "1.3.0";
    return session;
}

class SessionStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        SPATIUM_SKIP_WITHOUT_DATABASE(db);
        store = std::make_unique<SessionStore>(db.url);
    }
    Collector::Answer Upload(const std::string& body) {
        return HandleUpload(*store, body, [this](const std::string& line) { log.push_back(line); });
    }

    // Members are destroyed in reverse order, so the store goes before db and lets go of the
    // database while that still exists.
    BackendDatabase db{GetParam()};
    std::unique_ptr<SessionStore> store;
    std::vector<std::string> log;
};

TEST_P(SessionStoreTest, ARetryStoresNothingNewAndAnotherBodyUnderTheSameGuidIsRefused) {
    const auto session = MakeSession(AbilityType::DARTBOARD2D_XY, 6, 5.0f);
    const std::string body = session.ToJson();
    EXPECT_EQ(Upload(body).status, 200);
    EXPECT_EQ(Upload(body).status, 200);
    EXPECT_EQ(store->SessionCount(), 1);
    EXPECT_EQ(store->Export({}).size(), 6u);  // the denial is stored but is no answer
    EXPECT_TRUE(log.empty());

    // A round trip through JSON gives a second session with the same Guid. Only CurrentAbility
    // then differs, which is enough for a 409.
    auto changed = Tarvex::EstimationSession::FromJson(session.ToJson());
    changed.CurrentAbility += 1.0f;
    const auto refused = Upload(changed.ToJson());
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(store->Body(session.Guid), body);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(session.Guid), std::string::npos);
    EXPECT_EQ(store->SessionCount(), 1);

    // A second store over the same database (a second collector copy) sees the same.
    SessionStore second(db.url);
    EXPECT_EQ(HandleUpload(second, body, [](const std::string&) {}).status, 200);
    EXPECT_EQ(second.SessionCount(), 1);
}

TEST_P(SessionStoreTest, MalformedBodiesAreRefusedWithOneLineAndStoreNothing) {
    auto json = nlohmann::ordered_json::parse(MakeSession(AbilityType::UFO_MODE2D_XY, 3, 5.0f).ToJson());
    // Builds a body with one key changed. A discarded value is the marker for removing the key,
    // since null would be a value in its own right.
    auto with = [&](const char* key, nlohmann::ordered_json value) {
        auto copy = json;
        if (value.is_discarded()) {
            copy.erase(key);
        } else {
            copy[key] = std::move(value);
        }
        return copy.dump();
    };
    auto badRecord = json;
    badRecord["ChangeItemRecords"][0]["Outcome"] = "Success";
    const nlohmann::ordered_json missing = nlohmann::ordered_json::value_t::discarded;
    // The reason is a part looked for in the answer, not the whole of it. The ProfileId case
    // passes the length 3, as a std::string built from the literal alone would stop at the NUL.
    const struct {
        std::string body;
        std::string reason;
    } cases[] = {
        {"", "not JSON"},
        {"{\"Guid\": \"abc\",\n", "not JSON"},
        {"[1, 2]", "JSON object"},
        {with("Guid", missing), "\"Guid\" is missing"},
        {with("Guid", 12), "\"Guid\" must be a string"},
        {with("Guid", "x'; DROP TABLE sessions; --"), "hex digits"},
        {with("Guid", ""), "hex digits"},
        {with("AbilityType", 9999), "AbilityType"},
        {with("AbilityType", "DART"), "\"AbilityType\" must be an integer"},
        {with("CurrentAbility", missing), "\"CurrentAbility\" is missing"},
        {with("ChangeItemRecords", nlohmann::ordered_json::object()), "must be an array"},
        {with("CreatedAt", missing), "\"CreatedAt\" is missing"},
        {badRecord.dump(), "not a session record"},
        {with("ProfileId", std::string("a\0b", 3)), "NUL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 80));
        const auto answer = Upload(c.body);
        EXPECT_EQ(answer.status, 400);
        EXPECT_NE(answer.body.find(c.reason), std::string::npos) << answer.body;
        // The second case's body holds a line break, so an answer that quoted its input raw would
        // fail here.
        EXPECT_EQ(answer.body.find('\n'), std::string::npos);
    }
    EXPECT_EQ(store->SessionCount(), 0);
}

TEST_P(SessionStoreTest, ExportGivesOneRowPerAnswerWithTheSessionEstimate) {
    // Item ids with separators and quotes travel as values, and come back as they were.
    const auto dart = MakeSession(AbilityType::DARTBOARD2D_XY, 5, 6.0f, "it's, \"odd\"; DROP TABLE answers; --");
    const auto ufo = MakeSession(AbilityType::UFO_MODE2D_XY, 4, 3.0f);
    ASSERT_EQ(Upload(dart.ToJson()).status, 200);
    ASSERT_EQ(Upload(ufo.ToJson()).status, 200);

    const auto rows = store->Export({std::string("DARTBOARD2D_XY"), std::nullopt});
    ASSERT_EQ(rows.size(), 5u);
    const auto expected = Tarvex::SessionEstimate::FromSessionJson(dart.ToJson());
    std::size_t record = 0;
    // There is one row per answer, while seq counts all records, denials too. Five answers make
    // records 0 to 5 with the denial at 2, so the rows carry seq 0, 1, 3, 4, 5. The inner loop
    // steps record past the denial.
    for (const auto& row : rows) {
        while (dart.ChangeItemRecords[record].Outcome == AnswerState::Denied) ++record;
        const auto& r = dart.ChangeItemRecords[record];
        SCOPED_TRACE(row.taskId);
        EXPECT_EQ(row.guid, dart.Guid);
        EXPECT_EQ(row.seq, static_cast<std::int64_t>(record));
        EXPECT_EQ(row.taskId, r.TaskId);
        EXPECT_EQ(row.outcome, r.Outcome == AnswerState::Success ? "Success" : "Failed");
        EXPECT_EQ(std::stod(*row.difficulty), r.CurrentDifficulty);
        // The guessing probability is 0.1f, which as a double is about 0.10000000149. Text
        // shortened to "0.1" would parse to another double and fail, so the export has to keep the
        // stored digits.
        EXPECT_EQ(std::stod(*row.guessing), r.CurrentGuessingProbability);
        EXPECT_EQ(std::stod(*row.estimateAfter), r.NewAbility);
        EXPECT_EQ(std::stod(*row.estimate), expected.estimate);
        EXPECT_EQ(std::stod(*row.standardError), expected.standardError);
        EXPECT_EQ(row.method, Tarvex::ToString(expected.method));
        ++record;
    }
    EXPECT_EQ(store->Export({}).size(), 9u);
    EXPECT_EQ(store->Export({std::nullopt, std::string("2999-01-01")}).size(), 0u);
    // The first ten characters of the ISO time are the date. Sessions uploaded just now pass, so
    // the since filter includes the day it names.
    EXPECT_EQ(store->Export({std::nullopt, Collector::UtcNowIso().substr(0, 10)}).size(), 9u);

    std::ostringstream csv;
    Collector::WriteExport(csv, rows, Collector::ExportFormat::Csv);
    std::istringstream lines(csv.str());
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header.rfind("session,ability,profileId,createdAt,receivedAt,answer,itemId,outcome,difficulty,", 0), 0u);
    // A field with commas or quotes is enclosed in quotes and its inner quotes are doubled, so
    // "odd" becomes ""odd"". The 0 at the end is the answer's index, which MakeSession adds to
    // taskPrefix.
    EXPECT_NE(first.find(",\"it's, \"\"odd\"\"; DROP TABLE answers; --0\",Success,"), std::string::npos) << first;

    std::ostringstream json;
    Collector::WriteExport(json, rows, Collector::ExportFormat::Json);
    const auto parsed = nlohmann::json::parse(json.str());
    ASSERT_EQ(parsed.size(), 5u);
    EXPECT_EQ(parsed[0]["itemId"], dart.ChangeItemRecords[0].TaskId);
    EXPECT_EQ(parsed[4]["estimate"].get<double>(), expected.estimate);
}

TEST_P(SessionStoreTest, ConcurrentUploadsOfOneGuidStoreItOnce) {
    const auto session = MakeSession(AbilityType::PINATA_MODE1D_X, 8, 5.0f);
    auto other = Tarvex::EstimationSession::FromJson(session.ToJson());
    other.CurrentAbility = 9.0f;
    std::vector<int> statuses(16);
    {
        // A jthread joins when it is destroyed, here at the end of the block, so statuses is
        // complete before it is read. Each thread writes just its own element, so the vector needs
        // no lock.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            threads.emplace_back([&, i] {
                const std::string body = (i % 4 == 3 ? other : session).ToJson();
                statuses[i] = HandleUpload(*store, body, [](const std::string&) {}).status;
            });
        }
    }
    const bool firstWon = store->Body(session.Guid) == session.ToJson();
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        // Either body may win. Uploads 3, 7, 11 and 15 send other. If session won, upload 0 gives
        // false != true, so 200, and upload 3 gives true != true, so 409. If other won, it is the
        // reverse.
        const bool sameAsStored = (i % 4 == 3) != firstWon;
        EXPECT_EQ(statuses[i], sameAsStored ? 200 : 409) << i;
    }
    EXPECT_EQ(store->SessionCount(), 1);
    EXPECT_EQ(store->Export({}).size(), 8u);
}

TEST_P(SessionStoreTest, SummaryPageCountsSessionsAndPlotsTheEstimates) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Upload(MakeSession(AbilityType::DARTBOARD2D_XY, 6, 3.0f + i).ToJson()).status, 200);
    ASSERT_EQ(Upload(MakeSession(AbilityType::UFO_MODE2D_XY, 6, 7.0f).ToJson()).status, 200);
    const auto summary = store->Summarise();
    EXPECT_EQ(summary.sessions, 4);
    EXPECT_EQ(summary.perAbility, (std::vector<std::pair<std::string, std::int64_t>>{{"DARTBOARD2D_XY", 3}, {"UFO_MODE2D_XY", 1}}));
    ASSERT_EQ(summary.perDay.size(), 1u);
    EXPECT_EQ(summary.perDay[0].second, 4);
    EXPECT_EQ(summary.finalEstimates.size(), 4u);
    const std::string page = Collector::RenderSummaryPage(summary);
    EXPECT_NE(page.find("<td>DARTBOARD2D_XY</td><td>3</td>"), std::string::npos);
    EXPECT_NE(page.find("<svg"), std::string::npos);
    // One bar per bin; the bars' titles add up to the sessions plotted.
    int plotted = 0;
    // The search starts at the svg, so a title in the page's head is not counted. 7 is the length
    // of "<title>"; stoi reads the number after it and stops at the first character that is no
    // digit.
    for (std::size_t at = page.find("<title>", page.find("<svg")); at != std::string::npos; at = page.find("<title>", at + 1)) {
        plotted += std::stoi(page.substr(at + 7));
    }
    EXPECT_EQ(plotted, 4);
}

// The parameter is both the argument for BackendDatabase and the suffix of the test name, so it
// has to stay within letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Databases, SessionStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// A failure in the middle of a session (here a trigger refusing its third answer) leaves
// nothing of it; the game's retry then stores it whole.
TEST(SessionStoreSqliteTest, AFailureHalfWayStoresNothingAndTheRetryStoresAll) {
    BackendDatabase db("sqlite");
    SessionStore store(db.url);
    // A second connection to the same database sets up the trigger behind the store's back. The
    // trigger needs the answers table, so the store has to be built first.
    auto raw = Collector::OpenDatabase(db.url);
    // Seq 3 is the third answer because the denial holds 2. Records 0 to 2 come before the failure
    // and have to be rolled back.
    raw->Run("CREATE TRIGGER refuse BEFORE INSERT ON answers WHEN NEW.seq = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto session = MakeSession(AbilityType::DARTBOARD2D_XY, 6, 5.0f);
    std::vector<std::string> log;
    const auto logTo = [&](const std::string& line) { log.push_back(line); };
    // A failing database answers 503, unlike the 400 and 409 for a bad or conflicting body, and
    // the same upload succeeds once the trigger is gone.
    EXPECT_EQ(HandleUpload(store, session.ToJson(), logTo).status, 503);
    EXPECT_EQ(store.SessionCount(), 0);
    EXPECT_EQ(raw->Run("SELECT COUNT(*) FROM answers").rows[0][0], "0");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("disk full"), std::string::npos);
    raw->Run("DROP TRIGGER refuse");
    EXPECT_EQ(HandleUpload(store, session.ToJson(), logTo).status, 200);
    EXPECT_EQ(store.Export({}).size(), 6u);
}

TEST(SessionStoreSqliteTest, ADatabaseFromANewerCollectorIsNotTouched) {
    BackendDatabase db("sqlite");
    { SessionStore store(db.url); }
    // The store in the block above created the schema and is closed again. Version 99 then stands
    // for a schema newer than this collector knows.
    Collector::OpenDatabase(db.url)->Run("UPDATE collector_schema SET version = 99");
    EXPECT_THROW(SessionStore store(db.url), Collector::DatabaseError);
}

}  // namespace
}  // namespace Spatium
