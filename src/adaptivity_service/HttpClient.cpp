/*
 * Carries a request from Send to its answer: Send queues a job that shares a call object with the
 * caller, Work takes it out on the worker thread, and Perform runs it through a fresh libcurl
 * handle. The mutex guards the queue, while done_ publishes the result: it is stored with release
 * after the result is written, so a caller that sees IsDone() may read Result() without a lock.
 * Shutdown sets stopping_, which aborts the running transfer and completes queued jobs with an
 * error before the worker is joined.
 */
#include "adaptivity_service/HttpClient.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <curl/curl.h>

namespace Spatium {
namespace {

// curl_global_init has to run before the first easy handle exists, and call_once keeps it to one
// run even when several clients are constructed.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The answer bodies are not used; reading them keeps the connection orderly.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Lets the destructor end a request that would otherwise run into its time-out.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl abort the transfer, so curl_easy_perform comes back with an
    // error code.
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

// Frees both on every return path of Perform. libcurl does not copy the header list, so it has to
// live until the transfer has ended.
struct EasyHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle() {
        if (headers) curl_slist_free_all(headers);
        if (curl) curl_easy_cleanup(curl);
    }
};

}  // namespace

HttpClient::HttpClient() {
    InitialiseCurlOnce();
    worker_ = std::thread([this] { Work(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex although it is atomic: otherwise the worker could test the wait
        // condition, miss the change and the wake-up, and join() would hang.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::shared_ptr<const HttpCall> HttpClient::Send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>();
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            // Counted before the worker can see the job, so its decrement cannot come first and
            // IsIdle() cannot report idle with a job queued.
            unfinished_.fetch_add(1, std::memory_order_relaxed);
            jobs_.push_back(Job{std::move(request), call});
        } else {
            call->result_.error = "The HTTP client was shut down";
            call->done_.store(true, std::memory_order_release);
        }
    }
    wake_.notify_one();
    return call;
}

void HttpClient::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // The queue can be empty here only when stopping, so jobs still queued at shutdown are
            // completed before the thread ends.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (stopping_) {
            job.call->result_.error = "The HTTP client was shut down";
        } else {
            job.call->result_ = Perform(job.request);
        }
        job.call->done_.store(true, std::memory_order_release);
        unfinished_.fetch_sub(1, std::memory_order_release);  // after done_: idle means every call is done
    }
}

HttpResult HttpClient::Perform(const HttpRequest& request) {
    HttpResult result;
    EasyHandle easy;
    if (!easy.curl) {
        result.error = "Cannot create an HTTP request";
        return result;
    }
    CURL* curl = easy.curl;
    // libcurl reads 0 as no time-out at all, so zero and negative values become 1 ms.
    const long timeoutMs = static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only the web service's own schemes; no redirects to anywhere else.
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required on a worker thread
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer; the body stays alive because the job outlives Perform.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        if (!request.contentType.empty()) {
            easy.headers = curl_slist_append(easy.headers, ("Content-Type: " + request.contentType).c_str());
        }
        // Sends the body at once instead of waiting for "100 Continue" on larger sessions.
        easy.headers = curl_slist_append(easy.headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(curl);
    // A status such as 404 or 500 is not a libcurl error here: it is returned as answered, with
    // its code.
    if (code != CURLE_OK) {
        result.error = curl_easy_strerror(code);
        return result;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.answered = status > 0;
    result.statusCode = status;
    if (!result.answered) result.error = "No HTTP status received";
    return result;
}

}  // namespace Spatium
