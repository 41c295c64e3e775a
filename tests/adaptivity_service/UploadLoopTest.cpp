// The upload routine against a real loopback service, on the fake clock of the world's frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "LoopbackServer.h"
#include "ServiceFixture.h"
#include "SessionFixtures.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Spatium {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using Engine::Testing::TempFolder;

constexpr const char* kUploadPath = "/api/EstimationSessions/addsession/";
constexpr const char* kPingPath = "/api/connections/ping";

class UploadLoopTest : public ::testing::Test {
protected:
    void Start(UploadPermissions permissions) {
        service = std::make_unique<ServiceWorld>();
        service->permissions = permissions;
        service->PointAt(server.Url(), server.PortText());
        service->AddStorage(data.Path());
    }
    // Queues a finished session, with uploads allowed for the moment of the finish.
    std::string Queue(AbilityType ability) {
        const auto saved = service->permissions;
        service->permissions.isDbSavingAllowed = true;
        const auto session = MakeSession(ability, {Change("a", AnswerState::Success)});
        service->storage->SaveWindowAndSendSession(&session);
        service->permissions = saved;
        return session.Guid;
    }
    std::size_t Uploads() const { return server.ReceivedCount(kUploadPath); }
    std::size_t QueueSize() const { return service->storage->dataToSend().size(); }
    std::size_t SessionFileCount() const {
        const fs::path folder = data / "ItemWindows" / "DataNotSent";
        return fs::exists(folder) ? static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {})) : 0;
    }

    LoopbackServer server;
    TempFolder data;
    std::unique_ptr<ServiceWorld> service;
};

const UploadPermissions kAllowed{true, false, true};

TEST_F(UploadLoopTest, DeliveredSessionLeavesTheQueueWithItsFile) {
    Start(kAllowed);
    const std::string guid = Queue(AbilityType::PINATA_MODE1D_X);
    ASSERT_EQ(SessionFileCount(), 1u);
    ASSERT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_EQ(SessionFileCount(), 0u);
    const auto received = server.Received();
    const auto& upload = received.back();
    EXPECT_EQ(upload.contentType, "application/json");
    EXPECT_EQ(nlohmann::ordered_json::parse(upload.body)["Guid"], guid);
    EXPECT_EQ(received.front().path, kPingPath);  // the first round tests the connection
}

TEST_F(UploadLoopTest, RefusedUploadStaysQueuedAndIsTriedAgain) {
    server.SetUploadStatuses({201, 500, 200});
    Start(kAllowed);
    const std::string guid = Queue(AbilityType::PINATA_MODE1D_X);
    // The second try proves the 201 kept the entry, the third that the 500 did.
    ASSERT_TRUE(service->PumpUntil([&] { return Uploads() == 2; }));
    EXPECT_EQ(QueueSize(), 1u);
    EXPECT_EQ(SessionFileCount(), 1u);
    ASSERT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
    EXPECT_EQ(Uploads(), 3u);
    EXPECT_EQ(SessionFileCount(), 0u);
    for (const auto& r : server.Received()) {
        if (r.path == kUploadPath) {
            EXPECT_EQ(nlohmann::ordered_json::parse(r.body)["Guid"], guid);
        }
    }
    EXPECT_EQ(server.ReceivedCount(kPingPath), 1u);  // one test serves for 10 minutes
}

// The head of the queue is sent alone and retried alone: nothing behind it goes out meanwhile.
TEST_F(UploadLoopTest, UploadThatIsNeverAnsweredTimesOutAndStaysAtTheHead) {
    server.holdUploads = true;
    Start(kAllowed);
    service->dataHandler->SetRequestTimeout(ServiceWorld::kHeldRequestTimeout);
    const std::string head = Queue(AbilityType::PINATA_MODE1D_X);
    Queue(AbilityType::SHELL_MODE2D_XY);
    ASSERT_TRUE(service->PumpUntil([&] { return Uploads() == 2; }));
    for (const auto& r : server.Received()) {
        if (r.path == kUploadPath) {
            EXPECT_EQ(nlohmann::ordered_json::parse(r.body)["Guid"], head);
        }
    }
    EXPECT_EQ(QueueSize(), 2u);
    EXPECT_EQ(SessionFileCount(), 2u);
}

// Refused for good: kept, put behind the others, tried again after 60 s, then 120 s; logged once.
TEST_F(UploadLoopTest, SessionRefusedForGoodIsKeptAndNoLongerHoldsBackTheOthers) {
    std::vector<std::string> logged;
    Engine::Log::SetSink([&](Engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    server.SetUploadStatuses({400, 200, 400, 200});
    Start(kAllowed);
    const std::string refused = Queue(AbilityType::PINATA_MODE1D_X);
    const std::string other = Queue(AbilityType::SHELL_MODE2D_XY);
    const auto& queue = service->storage->dataToSend();
    const auto isRefused = [&](const PersistenceAdaptivityManager::QueuedSession& s) {
        return s.json.find(refused) != std::string::npos;
    };
    const auto refusals = [&] {
        const auto it = std::find_if(queue.begin(), queue.end(), isRefused);
        return it == queue.end() ? -1 : it->refusals;
    };
    // Looked at in the frame that took the refusal: the wait is counted from then.
    ASSERT_TRUE(service->PumpUntil([&] { return refusals() == 1; }));
    EXPECT_EQ(Uploads(), 1u);
    ASSERT_EQ(QueueSize(), 2u);
    EXPECT_TRUE(isRefused(queue.back()));
    const double firstRetry = queue.back().retryAt;
    EXPECT_NEAR(firstRetry - Engine::Time::unscaledTime(), 60.0, 1e-6);

    ASSERT_TRUE(service->PumpUntil([&] { return QueueSize() == 1; }));
    EXPECT_EQ(Uploads(), 2u);
    ASSERT_TRUE(isRefused(queue.front()));
    EXPECT_EQ(SessionFileCount(), 1u);
    // Not tried again before its time, then refused again: the wait doubles.
    ASSERT_TRUE(service->PumpUntil([&] { return Engine::Time::unscaledTime() >= firstRetry - 0.5; }));
    EXPECT_EQ(Uploads(), 2u);
    ASSERT_TRUE(service->PumpUntil([&] { return refusals() == 2; }));
    EXPECT_EQ(Uploads(), 3u);
    const double secondRetry = queue.front().retryAt;
    EXPECT_NEAR(secondRetry - Engine::Time::unscaledTime(), 120.0, 1e-6);
    EXPECT_LT(secondRetry - firstRetry, 125.0);  // retried within a round of its time
    ASSERT_TRUE(service->PumpUntil([&] { return Engine::Time::unscaledTime() >= secondRetry - 0.5; }, 0.5f));
    EXPECT_EQ(Uploads(), 3u);
    ASSERT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
    EXPECT_EQ(SessionFileCount(), 0u);

    std::vector<std::string> sent;
    for (const auto& r : server.Received()) {
        if (r.path == kUploadPath) sent.push_back(nlohmann::ordered_json::parse(r.body)["Guid"]);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{refused, other, refused, refused}));
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& m) { return m.find("refused the session") != std::string::npos; }),
              1);
    Engine::Log::SetSink({});
}

// The program ends less than a second after the service said 200: the file must still go.
TEST_F(UploadLoopTest, DeliveryAnsweredJustBeforeTheEndIsAppliedAtTheEnd) {
    Start(kAllowed);
    Queue(AbilityType::PINATA_MODE1D_X);
    ASSERT_TRUE(service->PumpUntil([&] { return Uploads() == 1; }, 0.01f));
    ASSERT_TRUE(service->WaitForAnswers());  // the answer arrives; no frame looks
    ASSERT_EQ(SessionFileCount(), 1u);
    service.reset();
    EXPECT_EQ(SessionFileCount(), 0u);
}

TEST_F(UploadLoopTest, EndDoesNotWaitForAnUploadThatHangsAndKeepsItsFile) {
    server.holdUploads = true;
    Start(kAllowed);
    // Longer than any test run may take: waiting for it would show as this test hanging.
    service->dataHandler->SetRequestTimeout(std::chrono::hours(1));
    Queue(AbilityType::PINATA_MODE1D_X);
    ASSERT_TRUE(service->PumpUntil([&] { return Uploads() == 1; }, 0.01f));
    service.reset();
    EXPECT_EQ(SessionFileCount(), 1u);
}

TEST_F(UploadLoopTest, WithoutAnAddressNothingIsSentAndSessionsStayQueued) {
    Start(kAllowed);
    service->dataHandler->SetApiAddress(ApiAddress{});
    Queue(AbilityType::PINATA_MODE1D_X);
    service->Advance(300.0f, 0.5f);
    EXPECT_TRUE(server.Received().empty());
    EXPECT_EQ(QueueSize(), 1u);
    EXPECT_EQ(SessionFileCount(), 1u);
}

TEST_F(UploadLoopTest, QueueIsRebuiltFromTheFilesAndSentOldestFirstOneAtATime) {
    Start({false, false, true});
    std::vector<std::string> guids;
    for (AbilityType a : {AbilityType::PINATA_MODE1D_X, AbilityType::SHELL_MODE2D_XY, AbilityType::UFO_MODE2D_XZ}) {
        guids.push_back(Queue(a));
    }
    // Distinct write times a second apart, in the order of the finishes: the file system's clock
    // may be too coarse to tell writes in quick succession apart.
    const auto first = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(data / "ItemWindows" / "DataNotSent")) {
        const std::string name = entry.path().filename().string();
        const auto index = std::find_if(guids.begin(), guids.end(),
                                        [&](const std::string& g) { return name.rfind(g, 0) == 0; }) - guids.begin();
        fs::last_write_time(entry.path(), first + std::chrono::seconds(index));
    }
    // Restart: a new world finds the three files.
    service.reset();
    Start(kAllowed);
    ASSERT_EQ(QueueSize(), 3u);
    ASSERT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
    std::vector<std::string> sent;
    for (const auto& r : server.Received()) {
        if (r.path == kUploadPath) sent.push_back(nlohmann::ordered_json::parse(r.body)["Guid"]);
    }
    EXPECT_EQ(sent, guids);
    EXPECT_EQ(SessionFileCount(), 0u);
}

TEST_F(UploadLoopTest, NothingIsSentWithoutPermissionOrOverMobileDataWhenWifiOnly) {
    Start({false, false, true});
    Queue(AbilityType::PINATA_MODE1D_X);
    service->Advance(120.0f, 1.0f / 3.0f);
    service->permissions = {true, true, true};
    service->onLocalNetwork = false;
    service->Advance(120.0f, 1.0f / 3.0f);
    EXPECT_TRUE(server.Received().empty());
    EXPECT_EQ(QueueSize(), 1u);
    service->onLocalNetwork = true;
    EXPECT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
}

// Not allowed: the loop looks again after 1 s while the permissions screen was never confirmed,
// after 30 s once it was.
TEST_F(UploadLoopTest, RecheckIntervalDependsOnWhetherThePlayerWasAsked) {
    struct Case {
        bool asked;
        int roundsPerMinute;
    };
    for (const Case c : {Case{false, 60}, Case{true, 2}}) {
        SCOPED_TRACE(c.asked);
        Start({false, false, c.asked});
        Queue(AbilityType::PINATA_MODE1D_X);
        service->networkPermissionReads = 0;
        service->Advance(60.0f);
        EXPECT_GE(service->networkPermissionReads, c.roundsPerMinute);
        EXPECT_LE(service->networkPermissionReads, c.roundsPerMinute + 1);
        EXPECT_TRUE(server.Received().empty());
        service.reset();
    }
}

TEST_F(UploadLoopTest, ConnectionIsTestedAgainAfterTenMinutes) {
    Start(kAllowed);
    Queue(AbilityType::PINATA_MODE1D_X);
    ASSERT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
    Queue(AbilityType::PINATA_MODE1D_X);
    ASSERT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
    EXPECT_EQ(server.ReceivedCount(kPingPath), 1u);
    service->now += std::chrono::minutes(11);
    Queue(AbilityType::PINATA_MODE1D_X);
    ASSERT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
    EXPECT_EQ(server.ReceivedCount(kPingPath), 2u);
    EXPECT_EQ(Uploads(), 3u);
}

TEST_F(UploadLoopTest, FailedConnectionTestHoldsUploadsUntilTheNextTest) {
    server.pingStatus = 503;
    Start(kAllowed);
    Queue(AbilityType::PINATA_MODE1D_X);
    ASSERT_TRUE(service->PumpUntil([&] { return server.ReceivedCount(kPingPath) == 1; }));
    service->Advance(60.0f, 1.0f / 3.0f);
    EXPECT_EQ(Uploads(), 0u);
    server.pingStatus = 200;
    service->now += std::chrono::minutes(11);
    EXPECT_TRUE(service->PumpUntil([&] { return QueueSize() == 0; }));
    EXPECT_EQ(server.ReceivedCount(kPingPath), 2u);
}

}  // namespace
}  // namespace Spatium
