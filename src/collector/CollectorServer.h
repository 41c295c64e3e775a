#pragma once
// The HTTP side: the game's two requests, and the read-only summary page at "/".
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "collector/SessionStore.h"

namespace httplib {
class Server;
}

namespace Spatium::Collector {

struct Answer {
    int status = 200;
    std::string body;  // a one-line reason for refusals
};

// What the upload address answers for one body, with the store behind it: 200 stored or stored
// before, 400 malformed, 409 the Guid stored before with another body, 503 the database failed
// (the game keeps the session and retries).
Answer HandleUpload(SessionStore& store, std::string_view body, const std::function<void(const std::string&)>& log);

class CollectorServer {
public:
    static constexpr std::size_t kBodyLimit = 1024 * 1024;

    // `log` receives one line per refusal and failure; stderr when empty.
    // `threads` requests are served at once; others wait for a free one.
    explicit CollectorServer(SessionStore& store, std::function<void(const std::string&)> log = {}, int threads = 16);
    ~CollectorServer();
    CollectorServer(const CollectorServer&) = delete;
    CollectorServer& operator=(const CollectorServer&) = delete;

    // Binds to host:port (port 0 picks a free one); false when it cannot.
    bool Bind(const std::string& host, int port);
    int Port() const { return port_; }
    // Serves until Stop; call from one thread.
    void Serve();
    void Stop();
    bool IsRunning() const;

private:
    void Log(const std::string& line);

    SessionStore& store_;
    std::function<void(const std::string&)> log_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
};

}  // namespace Spatium::Collector
