/*
 * Turns HTTP requests into store calls and the results back into status codes. The constructor
 * registers the handlers; Bind must then succeed before Serve, which blocks until Stop is called
 * from elsewhere. An upload goes through ReadSessionBody, then the store, and comes out as an
 * Answer, while the root page renders the store's summary. Handlers run on a pool of worker
 * threads and share the store and the log function, so both must bear concurrent calls.
 */
#include "collector/CollectorServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <iostream>

#include <httplib.h>

#include "collector/SummaryPage.h"

namespace Spatium::Collector {

Answer HandleUpload(SessionStore& store, std::string_view body, const std::function<void(const std::string&)>& log) {
    SessionRow session;
    try {
        session = ReadSessionBody(body);
    } catch (const BadSession& e) {
        log(std::string("400: ") + e.what());
        return {400, e.what()};
    }
    try {
        switch (store.Store(session, body, UtcNowIso())) {
            case StoreOutcome::Stored:
            // A repeat of the same body gets the same 200 as a first upload, so a game that missed
            // the first answer can stop retrying.
            case StoreOutcome::Duplicate: return {200, "stored"};
            case StoreOutcome::Conflict:
                log("409: session " + session.guid + " arrived again with a different body; the first one is kept");
                return {409, "session " + session.guid + " is stored with a different body"};
        }
    } catch (const std::exception& e) {
        // The log gets the database's own message; the client gets only the general sentence of
        // the return below, which is reached through this catch.
        log(std::string("503: cannot store session ") + session.guid + ": " + e.what());
    }
    return {503, "the database is not available"};
}

namespace {

// The HTTP library listens with a queue of 5 pending connections, fixed in its compiled part.
// Many devices connecting at once then overflow it, and their connects are retried only after a
// second. Calling listen() again on the bound socket (found by its port) widens the queue.
void WidenListenQueue(int port) {
    for (int fd = 3; fd < 4096; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        // Closed descriptors and non-sockets fail here, and connected sockets report 0, so only
        // listening sockets go on.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        // Stays -1 for other address families, which no port equals.
        int bound = -1;
        if (address.ss_family == AF_INET) bound = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
        if (address.ss_family == AF_INET6) bound = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
        if (bound == port) ::listen(fd, SOMAXCONN);
    }
}

}  // namespace

CollectorServer::CollectorServer(SessionStore& store, std::function<void(const std::string&)> log, int threads)
    : store_(store), log_(std::move(log)), server_(std::make_unique<httplib::Server>()) {
    auto& s = *server_;
    // Zero or a negative count still gives one worker.
    const std::size_t workers = static_cast<std::size_t>(std::max(1, threads));
    s.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // Larger bodies are answered 413 before they are read.
    s.set_payload_max_length(kBodyLimit);
    // The game gives up after 10 s; a client that stalls mid-body must not hold a worker longer.
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    // Answers without touching the store, so it says nothing about the database.
    s.Get("/api/connections/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    s.Post("/api/EstimationSessions/addsession/", [this](const httplib::Request& req, httplib::Response& res) {
        const Answer answer = HandleUpload(store_, req.body, [this](const std::string& line) { Log(line); });
        res.status = answer.status;
        res.set_content(answer.body + "\n", "text/plain");
    });
    s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        try {
            res.set_content(RenderSummaryPage(store_.Summarise()), "text/html; charset=utf-8");
        } catch (const std::exception& e) {
            Log(std::string("503: summary page: ") + e.what());
            res.status = 503;
            res.set_content("the database is not available\n", "text/plain");
        }
    });
}

CollectorServer::~CollectorServer() { Stop(); }

bool CollectorServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        // Gives the port the system chose, or a negative number on failure, which the last line
        // turns into false.
        port_ = server_->bind_to_any_port(host);
    } else {
        port_ = server_->bind_to_port(host, port) ? port : -1;
    }
    // Binding already puts the socket into the listening state, so it can be found here, before
    // Serve accepts anything.
    if (port_ > 0) WidenListenQueue(port_);
    return port_ > 0;
}

void CollectorServer::Serve() { server_->listen_after_bind(); }
void CollectorServer::Stop() { server_->stop(); }
bool CollectorServer::IsRunning() const { return server_->is_running(); }

void CollectorServer::Log(const std::string& line) {
    if (log_) {
        log_(line);
    } else {
        std::cerr << line << std::endl;
    }
}

}  // namespace Spatium::Collector
