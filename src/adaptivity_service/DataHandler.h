#pragma once
// Sends the requests to the web service: the connection test and the upload of a session. One
// shared component (Instance); a second one removes itself. Requests run on the HTTP worker; the
// routines poll for the answer, so the main thread never waits.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "adaptivity/AbilityType.h"
#include "adaptivity_service/ApiAddress.h"
#include "adaptivity_service/HttpClient.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Spatium {

class DataHandler : public Engine::Component {
public:
    static constexpr std::chrono::milliseconds kRequestTimeout{10000};
    // Result of SaveEstimationSession while waiting, and on failure.
    static constexpr std::int64_t kWaiting = -1;
    static constexpr std::int64_t kFailed = -2;
    // Result of SaveEstimationSession when the service refused the session for good (a 4xx status
    // other than 408 and 429): sending the same text again will not help soon.
    static constexpr std::int64_t kRefused = -3;

    // The result of SaveEstimationSession for an answered or failed request.
    static std::int64_t UploadResult(const HttpResult& answer);

    static DataHandler* Instance() { return instance_; }

    // A world torn down without OnDestroy still must not leave Instance dangling.
    ~DataHandler() override;

    void Awake() override;
    void OnDestroy() override;

    const std::string& LumoraWebApiUrl() const { return address_.url; }
    const std::string& LumoraWebApiPort() const { return address_.port; }
    // Replaces the address taken from the command line, the environment or the build.
    void SetApiAddress(ApiAddress address) { address_ = std::move(address); }
    // LumoraWebApiUrl + ":" + LumoraWebApiPort + "/api/"
    std::string BaseAddress() const { return address_.BaseAddress(); }

    // Time-out of both requests; tests shorten it.
    void SetRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout_ = timeout; }
    std::chrono::milliseconds RequestTimeout() const { return requestTimeout_; }

    // base + moniker + "/", then "addsession/" for an ability of 0 or more, then id + "/" unless
    // id is -1.
    std::string GetApiUrl(std::string_view moniker, Tarvex::AbilityType abilityType, std::int64_t id) const;

    // GET of base + "connections/ping"; *result becomes true when it was answered without an
    // error status.
    Engine::Routine IsApiConnectionAvailable(std::shared_ptr<bool> result);

    // A request was sent and its answer (or failure) has not come yet.
    bool HasRequestInFlight() const { return client_ && !client_->IsIdle(); }

    // Whether an address is set; without one nothing is sent.
    bool HasApiAddress() const { return !address_.url.empty(); }

    // POST of the session's JSON to the upload address; *result becomes the status code, or
    // kRefused for a refusal for good, or kFailed for a network failure, a time-out, any other
    // error status or no address. Checked once per second. `sent`, when given, receives the request
    // as soon as it is sent, so its answer can still be read when the routine ends first.
    Engine::Routine SaveEstimationSession(std::string estimationSessionJson, Tarvex::AbilityType abilityType,
                                          std::shared_ptr<std::int64_t> result,
                                          std::shared_ptr<std::shared_ptr<const HttpCall>> sent = nullptr);

private:
    HttpClient& Client();

    static inline DataHandler* instance_ = nullptr;
    ApiAddress address_ = DefaultApiAddress();
    std::chrono::milliseconds requestTimeout_ = kRequestTimeout;
    std::unique_ptr<HttpClient> client_;
};

}  // namespace Spatium
