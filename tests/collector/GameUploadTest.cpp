// The game's own upload client (queue, DataHandler, libcurl) delivering to a collector on 127.0.0.1.
#include <gtest/gtest.h>

#include <thread>

#include <httplib.h>

#include "CollectorBackends.h"
#include "adaptivity_service/RiriZiziredizuRodaruz.h"
#include "adaptivity_service/ServiceFixture.h"
#include "adaptivity_service/TestStages.h"
#include "collector/CollectorServer.h"
#include "core/persistence/SaveFileWrapper.h"

namespace Spatium {
namespace {

using Tarvex::AbilityType;
using Tarvex::AnswerState;

constexpr AbilityType kAbility = AbilityType::PINATA_MODE1D_X;

// A collector serving on a free loopback port for the test's lifetime.
class RunningCollector {
public:
    // Port 0 lets the system pick a free port, which the tests read back through server.Port().
    // The log callback can run on a server thread while the test reads the log, hence the lock. It
    // uses mutex and log, which are built after server, so it must not be called before the
    // constructor's body runs.
    explicit RunningCollector(const std::string& url) : store(url), server(store, [this](const std::string& line) {
        std::lock_guard lock(mutex);
        log.push_back(line);
    }) {
        EXPECT_TRUE(server.Bind("127.0.0.1", 0));
        // Serve runs on its own thread. Waiting for IsRunning afterwards keeps a test from sending
        // a request before the server is up.
        thread = std::thread([this] { server.Serve(); });
        while (!server.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningCollector() {
        // Stop has to come before join, which waits for Serve to return. A std::thread destroyed
        // while still joinable would end the process.
        server.Stop();
        thread.join();
    }
    std::vector<std::string> Log() {
        std::lock_guard lock(mutex);
        return log;
    }

    // Members are built in the order declared. The server is handed the store, so the store stands
    // first.
    Collector::SessionStore store;
    Collector::CollectorServer server;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> log;
};

RiriZiziredizuRodaruz::SessionPtr PlayGame(RiriZiziredizuRodaruz& manager, PersistenceAdaptivityManager& storage,
                                           int rounds) {
    Testing::TestGenerator generator(kAbility, 6, 4);
    // Starts from the ability saved in storage, or from 0 if there is none yet, so a second game
    // can carry on from the first.
    manager.InitializeSession(kAbility, storage.CurrentAbility(kAbility).value_or(0.0f), generator);
    for (int round = 0; round < rounds; ++round) {
        const auto item = manager.NextItem(kAbility);
        // The simulated player solves items up to difficulty 6 and fails harder ones, so a game
        // can hold both outcomes.
        manager.SetItemOutcome(kAbility, item->Difficulty() <= 6.0f ? AnswerState::Success : AnswerState::Failed);
    }
    return manager.FinishSession(kAbility);
}

TEST(GameUploadTest, TheGamesQueueEmptiesIntoTheCollectorAndTheStoredRowsEqualTheSessionFiles) {
    Testing::BackendDatabase db("sqlite");
    RunningCollector collector(db.url);
    Engine::Testing::TempFolder data;
    Testing::ServiceWorld service;
    service.PointAt("http://127.0.0.1", std::to_string(collector.server.Port()));
    PersistenceAdaptivityManager& storage = *service.AddStorage(data.Path());
    RiriZiziredizuRodaruz manager;

    const auto first = PlayGame(manager, storage, 8);
    const auto second = PlayGame(manager, storage, 5);
    ASSERT_EQ(storage.dataToSend().size(), 2u);
    // The texts are read before pumping, because the queue is empty afterwards and no longer names
    // the files.
    std::map<std::string, std::string> files;  // Guid -> the queued file's text
    for (const auto& queued : storage.dataToSend()) {
        const std::string text = SaveFileWrapper::Read(queued.file);
        files[Tarvex::EstimationSession::FromJson(text).Guid] = text;
    }

    ASSERT_TRUE(service.PumpUntil([&] { return storage.dataToSend().empty(); }));
    EXPECT_EQ(collector.store.SessionCount(), 2);
    const auto rows = collector.store.Export({});
    for (const auto* session : {first.get(), second.get()}) {
        SCOPED_TRACE(session->Guid);
        EXPECT_EQ(collector.store.Body(session->Guid), files.at(session->Guid));
        std::vector<std::tuple<std::string, std::string, double, double>> stored, played;
        for (const auto& row : rows) {
            if (row.guid == session->Guid) {
                // The export holds numbers as text. The exact comparison below needs that text to
                // carry enough digits to give back the same number.
                stored.emplace_back(row.taskId, row.outcome, std::stod(*row.difficulty), std::stod(*row.estimateAfter));
            }
        }
        // Answers only: the records of items pushed out of the window are stored but not exported.
        for (const auto& r : session->ChangeItemRecords) {
            if (r.Outcome != AnswerState::Success && r.Outcome != AnswerState::Failed) continue;
            played.emplace_back(r.TaskId, r.Outcome == AnswerState::Success ? "Success" : "Failed",
                                r.CurrentDifficulty, r.NewAbility);
        }
        // Vectors compare in order, so the rows of one session have to come out in the order
        // played, not just complete.
        EXPECT_EQ(stored, played);
    }
    EXPECT_TRUE(collector.Log().empty());
}

TEST(GameUploadTest, ASessionRefusedWithConflictStaysOnTheDevice) {
    Testing::BackendDatabase db("sqlite");
    RunningCollector collector(db.url);
    Engine::Testing::TempFolder data;
    Testing::ServiceWorld service;
    service.PointAt("http://127.0.0.1", std::to_string(collector.server.Port()));
    PersistenceAdaptivityManager& storage = *service.AddStorage(data.Path());
    RiriZiziredizuRodaruz manager;

    const auto session = PlayGame(manager, storage, 6);
    // Same Guid, different ability: a conflicting body. It goes straight into the store with an
    // empty log callback, so the one line expected in collector.Log() below comes from the game's
    // own upload.
    auto other = Tarvex::EstimationSession::FromJson(session->ToJson());
    other.CurrentAbility += 2.0f;
    ASSERT_EQ(Collector::HandleUpload(collector.store, other.ToJson(), [](const std::string&) {}).status, 200);
    const auto file = storage.dataToSend().front().file;

    ASSERT_TRUE(service.PumpUntil([&] { return storage.dataToSend().front().refusals > 0; }));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(collector.store.Body(session->Guid), other.ToJson());
    ASSERT_EQ(collector.Log().size(), 1u);
    EXPECT_EQ(collector.Log()[0].rfind("409: session " + session->Guid, 0), 0u);
}

TEST(GameUploadTest, BodiesUpToOneMebibyteAreReadLargerOnesRefusedWith413AndThePageServed) {
    Testing::BackendDatabase db("sqlite");
    RunningCollector collector(db.url);
    httplib::Client client("127.0.0.1", collector.server.Port());
    Tarvex::EstimationSession session;
    session.Guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    std::string body = session.ToJson();
    // Pads with spaces to exactly kBodyLimit bytes. The one space added later crosses the limit,
    // so the limit itself is still accepted.
    body.resize(Collector::CollectorServer::kBodyLimit, ' ');  // whitespace after the object is still JSON
    const auto atLimit = client.Post("/api/EstimationSessions/addsession/", body, "application/json");
    // A result without a response tests false and must not be dereferenced, hence ASSERT and not
    // EXPECT.
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit->status, 200);
    body.push_back(' ');
    const auto over = client.Post("/api/EstimationSessions/addsession/", body, "application/json");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    EXPECT_EQ(collector.store.SessionCount(), 1);
    const auto ping = client.Get("/api/connections/ping");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, 200);
    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The trailing "<" ends the number, so a count of 10 or 12 would not match.
    EXPECT_NE(page->body.find("Sessions stored: 1<"), std::string::npos);
}

}  // namespace
}  // namespace Spatium
