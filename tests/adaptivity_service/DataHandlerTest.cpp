#include "adaptivity_service/DataHandler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LoopbackServer.h"
#include "ServiceFixture.h"
#include "engine/core/Time.h"

namespace Spatium {
namespace {

using Testing::LoopbackServer;
using Testing::ServiceWorld;
using Tarvex::AbilityType;

TEST(DataHandlerTest, ApiUrlAddsAbilityAndIdParts) {
    ServiceWorld service;
    service.PointAt("http://host", "80");
    const DataHandler& handler = *service.dataHandler;
    EXPECT_EQ(handler.GetApiUrl("M", static_cast<AbilityType>(-1), -1), "http://host:80/api/M/");
    EXPECT_EQ(handler.GetApiUrl("M", static_cast<AbilityType>(0), 5), "http://host:80/api/M/addsession/5/");
    EXPECT_EQ(handler.GetApiUrl("EstimationSessions", AbilityType::UFO_MODE2D_XZ, -1),
              "http://host:80/api/EstimationSessions/addsession/");
}

TEST(DataHandlerTest, SecondInstanceRemovesItself) {
    ServiceWorld service;
    auto* second = service.world.CreateObject("More")->AddComponent<DataHandler>();
    service.world.RunFrame(0.1f);
    EXPECT_EQ(DataHandler::Instance(), service.dataHandler);
    EXPECT_EQ(service.world.Find("More")->GetComponent<DataHandler>(), nullptr);
    (void)second;
}

std::int64_t Upload(ServiceWorld& service, const std::string& json) {
    auto result = std::make_shared<std::int64_t>(0);
    service.dataHandler->StartRoutine(
        service.dataHandler->SaveEstimationSession(json, AbilityType::PINATA_MODE1D_X, result));
    EXPECT_EQ(*result, DataHandler::kWaiting);
    EXPECT_TRUE(service.PumpUntil([&] { return *result != DataHandler::kWaiting; }));
    return *result;
}

TEST(DataHandlerTest, UploadGivesStatusOrFailure) {
    LoopbackServer server;
    ServiceWorld service;
    service.PointAt(server.Url(), server.PortText());
    struct Case {
        int status;
        std::int64_t expected;
    };
    // Error statuses count as failures, a 4xx other than 408 and 429 as a refusal for good; other
    // answers give their status.
    for (const Case c : {Case{200, 200}, Case{201, 201}, Case{500, DataHandler::kFailed}, Case{404, DataHandler::kRefused},
                         Case{400, DataHandler::kRefused}, Case{408, DataHandler::kFailed}, Case{429, DataHandler::kFailed}}) {
        SCOPED_TRACE(c.status);
        server.SetUploadStatuses({c.status});
        EXPECT_EQ(Upload(service, "{\"a\":1}"), c.expected);
    }
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 7u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/EstimationSessions/addsession/");
    EXPECT_EQ(received[0].contentType, "application/json");
    EXPECT_EQ(received[0].body, "{\"a\":1}");
}

TEST(DataHandlerTest, UploadFailsWhenNothingListensOrNothingAnswers) {
    ServiceWorld service;
    service.PointAt("http://127.0.0.1", std::to_string(Testing::UnusedLoopbackPort()));
    EXPECT_EQ(Upload(service, "{}"), DataHandler::kFailed);

    LoopbackServer server;
    server.holdUploads = true;
    service.PointAt(server.Url(), server.PortText());
    service.dataHandler->SetRequestTimeout(ServiceWorld::kHeldRequestTimeout);
    EXPECT_EQ(Upload(service, "{}"), DataHandler::kFailed);
    EXPECT_EQ(server.ReceivedCount("/api/EstimationSessions/addsession/"), 1u);
}

TEST(DataHandlerTest, WithoutAnAddressNothingIsSent) {
    ServiceWorld service;
    service.dataHandler->SetApiAddress(ApiAddress{});
    EXPECT_FALSE(service.dataHandler->HasApiAddress());
    auto result = std::make_shared<std::int64_t>(0);
    service.dataHandler->StartRoutine(
        service.dataHandler->SaveEstimationSession("{}", AbilityType::PINATA_MODE1D_X, result));
    EXPECT_EQ(*result, DataHandler::kFailed);
}

TEST(DataHandlerTest, UploadResultIsLookedAtOncePerSecondOfRealTime) {
    LoopbackServer server;
    ServiceWorld service;
    service.PointAt(server.Url(), server.PortText());
    auto result = std::make_shared<std::int64_t>(0);
    const double startedAt = Engine::Time::unscaledTime();
    service.dataHandler->StartRoutine(
        service.dataHandler->SaveEstimationSession("{}", AbilityType::PINATA_MODE1D_X, result));
    // However fast the answer comes, it is taken at a whole second of real time.
    ASSERT_TRUE(service.PumpUntil([&] { return *result != DataHandler::kWaiting; }, 0.1f));
    EXPECT_EQ(*result, 200);
    const double waited = Engine::Time::unscaledTime() - startedAt;
    EXPECT_GE(waited, 0.999);
    EXPECT_NEAR(waited, std::round(waited), 0.11);
}

}  // namespace
}  // namespace Spatium
