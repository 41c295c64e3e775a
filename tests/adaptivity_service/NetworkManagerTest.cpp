/*
 * Checks when the network manager lets sessions be uploaded: the player's permission, the kind of
 * connection and the last result of a ping to the service all have to agree. The ping runs over
 * several frames, so the tests start a check, pump the world until it is finished and then read
 * the result. Time comes from the fixture's clock, which the tests move by hand to check expiry.
 */
#include "adaptivity_service/NetworkManager.h"

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "ServiceFixture.h"

namespace Spatium {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackServer;
using Testing::ServiceWorld;

TEST(NetworkManagerTest, PermissionTable) {
    struct Case {
        bool allowed, wifiOnly, onLan, expected;
    };
    // All eight combinations of the three inputs. Saving is allowed when the permission is given
    // and either wifi is not demanded or the device is on the local network.
    const Case cases[] = {
        {false, false, false, false}, {false, false, true, false}, {false, true, false, false},
        {false, true, true, false},   {true, false, false, true},  {true, false, true, true},
        {true, true, false, false},   {true, true, true, true},
    };
    ServiceWorld service;
    NetworkManager& network = *service.networkManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.allowed << c.wifiOnly << c.onLan);
        service.permissions = {c.allowed, c.wifiOnly, true};
        service.onLocalNetwork = c.onLan;
        EXPECT_EQ(network.IsSavingAllowedWithCurrentConnection(), c.expected);
        // Saving needs a reachable service on top of the permission: with the flag set the result
        // equals the permission, without it the answer is no in all eight cases.
        network.apiConnectionAvailable = true;
        EXPECT_EQ(network.IsSavingPossible(), c.expected);
        network.apiConnectionAvailable = false;
        EXPECT_FALSE(network.IsSavingPossible());
    }
}

TEST(NetworkManagerTest, WithoutPermissionSourceNothingIsAllowed) {
    ServiceWorld service;
    service.networkManager->SetPermissionSource(nullptr);
    // The service is marked as reachable, so the refusal can only come from the absent permission
    // source.
    service.networkManager->apiConnectionAvailable = true;
    EXPECT_FALSE(service.networkManager->IsDbSavingAllowed());
    EXPECT_FALSE(service.networkManager->IsSavingPossible());
}

TEST(NetworkManagerTest, AvailabilityCheckExpiresAfterTheGivenMinutes) {
    ServiceWorld service;
    NetworkManager& network = *service.networkManager;
    EXPECT_TRUE(network.HasExceededLastAvailabilityCheck(10));  // never checked
    network.SetAvailabilityLastCheckedAt(service.now);
    // The limit itself still counts as fresh: exactly 10 minutes have not exceeded it, one second
    // more has.
    service.now += 10min;
    EXPECT_FALSE(network.HasExceededLastAvailabilityCheck(10));
    service.now += 1s;
    EXPECT_TRUE(network.HasExceededLastAvailabilityCheck(10));
    // Fractions of a minute count. 10.5 minutes are 630 s, and 601 s have passed.
    EXPECT_FALSE(network.HasExceededLastAvailabilityCheck(10.5));
}

// Runs one connection test to completion and returns its result.
bool CheckConnection(ServiceWorld& service) {
    NetworkManager& network = *service.networkManager;
    const auto startedAt = service.now;
    network.StartApiConnectionCheck();
    // Starting a check clears the previous outcome. Without that, a second check in the same world
    // would look finished at once and return the old result.
    EXPECT_FALSE(network.ApiConnectionChecked());
    EXPECT_TRUE(service.PumpUntil([&] { return network.ApiConnectionChecked(); }, 0.05f));
    // The time stamp has to be taken when the check ends, not when it starts, so it lies after the
    // start and no later than the present.
    EXPECT_GT(network.AvailabilityLastCheckedAt(), startedAt);
    EXPECT_LE(network.AvailabilityLastCheckedAt(), service.now);
    EXPECT_FALSE(network.HasExceededLastAvailabilityCheck(10));
    return network.HasApiConnection();
}

TEST(NetworkManagerTest, ConnectionTestAgainstLoopbackService) {
    LoopbackServer server;
    ServiceWorld service;
    service.PointAt(server.Url(), server.PortText());
    EXPECT_TRUE(CheckConnection(service));
    EXPECT_EQ(server.ReceivedCount("/api/connections/ping"), 1u);
    server.pingStatus = 503;
    EXPECT_FALSE(CheckConnection(service));
    // 204 shows that success is not tied to status 200, and that a failed check does not stick.
    server.pingStatus = 204;
    EXPECT_TRUE(CheckConnection(service));
}

TEST(NetworkManagerTest, ConnectionTestFailsWhenNothingListens) {
    ServiceWorld service;
    service.PointAt("http://127.0.0.1", std::to_string(Testing::UnusedLoopbackPort()));
    // Set to true beforehand, so that the false result must have been written by the check.
    service.networkManager->apiConnectionAvailable = true;
    EXPECT_FALSE(CheckConnection(service));
}

// A service that accepts the connection and never answers must not hold the test for good.
TEST(NetworkManagerTest, ConnectionTestTimesOutWhenTheServiceNeverAnswers) {
    LoopbackServer server;
    server.holdPings = true;
    ServiceWorld service;
    service.PointAt(server.Url(), server.PortText());
    // Shortened so that the held ping runs into its timeout while frames are being pumped.
    service.dataHandler->SetRequestTimeout(ServiceWorld::kHeldRequestTimeout);
    EXPECT_FALSE(CheckConnection(service));
    EXPECT_EQ(server.ReceivedCount("/api/connections/ping"), 1u);
}

TEST(NetworkManagerTest, ConnectionTestWithoutDataHandlerFails) {
    ServiceWorld service;
    Engine::GameObject::Destroy(service.dataHandler);
    // Runs a frame after Destroy so that the handler is really gone, which the next line makes
    // sure of.
    service.world.RunFrame(0.1f);
    ASSERT_EQ(DataHandler::Instance(), nullptr);
    NetworkManager& network = *service.networkManager;
    network.apiConnectionAvailable = true;
    network.StartApiConnectionCheck();
    // No frames are pumped here: without a handler the check ends inside the start call, as
    // failed, and still records the time.
    EXPECT_TRUE(network.ApiConnectionChecked());
    EXPECT_FALSE(network.HasApiConnection());
    EXPECT_EQ(network.AvailabilityLastCheckedAt(), service.now);
}

}  // namespace
}  // namespace Spatium
