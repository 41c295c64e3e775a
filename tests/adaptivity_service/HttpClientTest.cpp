/*
 * Sends requests through the client to a loopback server and checks how each call ends. Send
 * returns at once with a shared call object, which the tests poll until it is done and then ask
 * for its result. Because the call is shared, the result stays readable after the client itself is
 * gone.
 */
#include "adaptivity_service/HttpClient.h"

#include <gtest/gtest.h>

#include <thread>

#include "LoopbackServer.h"

namespace Spatium {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackServer;

// The scheme is a parameter so that the same plain HTTP port can also be addressed as https.
std::shared_ptr<const HttpCall> Ping(HttpClient& client, const LoopbackServer& server, const std::string& scheme,
                                     std::chrono::milliseconds timeout) {
    HttpRequest request;
    request.url = scheme + "://127.0.0.1:" + server.PortText() + "/api/connections/ping";
    request.timeout = timeout;
    return client.Send(std::move(request));
}

// Gives up silently after 5000 waits of 1 ms, about five seconds or somewhat more, so callers have
// to assert IsDone before they read the result.
void WaitFor(const HttpCall& call) {
    for (int i = 0; i < 5000 && !call.IsDone(); ++i) std::this_thread::sleep_for(1ms);
}

// Quitting the game must not wait for a service that never answers.
TEST(HttpClientTest, ShutdownEndsRequestsInFlightAndQueued) {
    LoopbackServer server;
    server.holdPings = true;
    std::shared_ptr<const HttpCall> running, queued;
    {
        // The inner scope destroys the client while one request is held by the server and the
        // other still waits. Both have a 60 s timeout, so their end must come from the destructor.
        HttpClient client;
        running = Ping(client, server, "http", 60s);
        queued = Ping(client, server, "http", 60s);
        for (int i = 0; i < 5000 && server.Received().empty(); ++i) std::this_thread::sleep_for(1ms);
        // Two pings were sent but one arrived: the second waits its turn in the client.
        ASSERT_EQ(server.Received().size(), 1u);
        EXPECT_FALSE(running->IsDone());
    }
    for (const auto& call : {running, queued}) {
        ASSERT_TRUE(call->IsDone());
        EXPECT_FALSE(call->Result().answered);
        // A call that was cut short still has to carry an error text.
        EXPECT_FALSE(call->Result().error.empty());
    }
}

TEST(HttpClientTest, HttpsIsSpokenWhenGivenAndNeverFallsBackToPlainHttp) {
    LoopbackServer server;  // plain HTTP only
    HttpClient client;
    const auto plain = Ping(client, server, "http", 2s);
    const auto secure = Ping(client, server, "https", 2s);
    WaitFor(*plain);
    WaitFor(*secure);
    ASSERT_TRUE(plain->IsDone() && secure->IsDone());
    EXPECT_TRUE(plain->Result().Succeeded());
    EXPECT_FALSE(secure->Result().answered);
    // The single ping is the plain one. A retry of the https call over http would make it two.
    EXPECT_EQ(server.ReceivedCount("/api/connections/ping"), 1u);
}

TEST(HttpClientTest, OnlyHttpAndHttpsUrlsAreFetched) {
    HttpClient client;
    HttpRequest request;
    request.url = "file:///etc/hostname";
    const auto call = client.Send(std::move(request));
    WaitFor(*call);
    ASSERT_TRUE(call->IsDone());
    EXPECT_FALSE(call->Result().answered);
}

}  // namespace
}  // namespace Spatium
