#pragma once
// A real HTTP server on 127.0.0.1 for the upload tests: answers the ping and the session upload
// with statuses the test sets, records what it received, and can be told to never answer.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Spatium::Testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/api/connections/ping", [this](const httplib::Request& req, httplib::Response& res) {
            Handle(req, res, pingStatus, holdPings);
        });
        server_.Post("/api/EstimationSessions/addsession/",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Handle(req, res, NextUploadStatus(), holdUploads);
                     });
        // One request per connection, so stopping never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        release_.notify_all();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1"; }
    std::string PortText() const { return std::to_string(port_); }

    // Statuses to answer with; uploads take the next of uploadStatuses, then the last one again.
    std::atomic<int> pingStatus{200};
    void SetUploadStatuses(std::vector<int> statuses) {
        std::lock_guard lock(mutex_);
        uploadStatuses_ = std::move(statuses);
        nextUpload_ = 0;
    }
    // While set, such requests are held without an answer until the server closes.
    std::atomic<bool> holdPings{false};
    std::atomic<bool> holdUploads{false};

    std::vector<ReceivedRequest> Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::size_t ReceivedCount(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        for (const auto& r : received_) n += r.path == path ? 1 : 0;
        return n;
    }

private:
    int NextUploadStatus() {
        std::lock_guard lock(mutex_);
        if (uploadStatuses_.empty()) return 200;
        const int status = uploadStatuses_[std::min(nextUpload_, uploadStatuses_.size() - 1)];
        ++nextUpload_;
        return status;
    }

    void Handle(const httplib::Request& req, httplib::Response& res, int status, const std::atomic<bool>& hold) {
        {
            std::unique_lock lock(mutex_);
            received_.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.body});
            if (hold) release_.wait(lock, [this] { return closing_; });
        }
        res.status = status;
        res.set_content("{}", "application/json");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable release_;
    bool closing_ = false;
    std::vector<int> uploadStatuses_;
    std::size_t nextUpload_ = 0;
    std::vector<ReceivedRequest> received_;
};

// A port on 127.0.0.1 where nothing listens: bound once and released again.
inline int UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace Spatium::Testing
