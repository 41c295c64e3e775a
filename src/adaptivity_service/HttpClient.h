#pragma once
// HTTP requests done by libcurl on one worker thread. The main thread hands a request over and
// polls the returned call each frame; it never waits for the network. Requests run one after the
// other in the order they were sent.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Spatium {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;                  // http:// or https:// only
    std::string body;                 // sent with Post
    std::string contentType;          // Content-Type header of a Post body, when not empty
    std::chrono::milliseconds timeout{10000};  // the whole request, connecting included
};

struct HttpResult {
    bool answered = false;  // a status line arrived; false for network failures and time-outs
    long statusCode = 0;    // 0 when not answered
    std::string error;      // what went wrong when not answered

    // Answered with a status below 400.
    bool Succeeded() const { return answered && statusCode > 0 && statusCode < 400; }
};

// One request in flight. Result() may be read once IsDone() is true.
class HttpCall {
public:
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    const HttpResult& Result() const { return result_; }

private:
    friend class HttpClient;
    std::atomic<bool> done_{false};
    HttpResult result_;
};

class HttpClient {
public:
    HttpClient();
    // Ends a running request at once (it completes with an error) and joins the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request; never blocks on the network.
    std::shared_ptr<const HttpCall> Send(HttpRequest request);
    // No request queued or running: every call sent so far is done. Lets a caller on a fake clock
    // hold its clock while an answer is on its way.
    bool IsIdle() const { return unfinished_.load(std::memory_order_acquire) == 0; }

private:
    struct Job {
        HttpRequest request;
        std::shared_ptr<HttpCall> call;
    };

    void Work();
    HttpResult Perform(const HttpRequest& request);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> unfinished_{0};  // sent and not done yet
    std::thread worker_;
};

}  // namespace Spatium
