/*
 * Holds the shared access to the web service and sends requests over it. Awake claims the shared
 * instance and resolves the address; the routines then start a request through Client, wait as
 * engine coroutines and leave the outcome in a result the caller shares. UploadResult sorts upload
 * answers into a status code, kRefused or kFailed.
 */
#include "adaptivity_service/DataHandler.h"

#include "adaptivity_service/EstimationSessionModel.h"
#include "engine/core/Log.h"

namespace Spatium {

DataHandler::~DataHandler() {
    if (instance_ == this) instance_ = nullptr;
}

void DataHandler::Awake() {
    // A second handler removes itself before it resolves an address, so the first stays the shared
    // instance.
    if (instance_ && instance_ != this) {
        DestroySelf();
        return;
    }
    instance_ = this;
    address_ = ResolveApiAddressFromRunEnvironment();
}

void DataHandler::OnDestroy() {
    // Cleared only by the handler that holds it, so a duplicate going away does not unset the live
    // instance.
    if (instance_ == this) instance_ = nullptr;
}

HttpClient& DataHandler::Client() {
    if (!client_) client_ = std::make_unique<HttpClient>();
    return *client_;
}

std::string DataHandler::GetApiUrl(std::string_view moniker, Tarvex::AbilityType abilityType,
                                   std::int64_t id) const {
    // With moniker m, ability type 0 and id 7 this gives the base address plus m/addsession/7/. A
    // negative ability type leaves out addsession, and id -1 leaves out the number.
    std::string address = BaseAddress() + std::string(moniker) + "/";
    if (static_cast<std::int32_t>(abilityType) >= 0) address += "addsession/";
    Engine::Log::Info(address);
    if (id != -1) address += std::to_string(id) + "/";
    return address;
}

// Neither routine touches the handler after its first wait: the caller owns the routine and may
// outlive the handler.
Engine::Routine DataHandler::IsApiConnectionAvailable(std::shared_ptr<bool> result) {
    if (!HasApiAddress()) {
        *result = false;
        co_return;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.url = BaseAddress() + "connections/ping";
    request.timeout = requestTimeout_;
    const std::shared_ptr<const HttpCall> call = Client().Send(std::move(request));
    // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
    Engine::WaitUntil answered{[call] { return call->IsDone(); }};
    co_await std::move(answered);
    *result = call->Result().Succeeded();
}

std::int64_t DataHandler::UploadResult(const HttpResult& answer) {
    if (answer.Succeeded()) return answer.statusCode;
    const long status = answer.answered ? answer.statusCode : 0;
    // Statuses 408 (request timeout) and 429 (too many requests) can pass on a later try, so they
    // count as kFailed, like 5xx and no answer at all. Thus 400 gives kRefused and 503 gives
    // kFailed.
    if (status >= 400 && status < 500 && status != 408 && status != 429) return kRefused;
    return kFailed;
}

Engine::Routine DataHandler::SaveEstimationSession(std::string estimationSessionJson,
                                                   Tarvex::AbilityType abilityType,
                                                   std::shared_ptr<std::int64_t> result,
                                                   std::shared_ptr<std::shared_ptr<const HttpCall>> sent) {
    *result = kWaiting;
    if (!HasApiAddress()) {
        Engine::Log::Info("No web service address: the session stays queued");
        *result = kFailed;
        co_return;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = GetApiUrl(EstimationSessionModel::MONIKER, abilityType, -1);
    request.body = std::move(estimationSessionJson);
    request.contentType = "application/json";
    request.timeout = requestTimeout_;
    const std::shared_ptr<const HttpCall> call = Client().Send(std::move(request));
    // Handed out before the first wait, so the caller can follow the call from the moment it is
    // sent.
    if (sent) *sent = call;
    while (*result == kWaiting) {
        // The wait comes before the check, so an answer may be noticed about a second late; the
        // loop ends once UploadResult replaces kWaiting.
        co_await Engine::WaitForSecondsRealtime{1.0f};
        if (!call->IsDone()) continue;
        const HttpResult& answer = call->Result();
        *result = UploadResult(answer);
        if (answer.Succeeded()) {
            Engine::Log::Info("StatusCode: " + std::to_string(answer.statusCode));
        } else {
            const std::string message =
                answer.answered ? "HTTP status " + std::to_string(answer.statusCode) : answer.error;
            Engine::Log::Info("Error: " + message);
        }
    }
}

}  // namespace Spatium
