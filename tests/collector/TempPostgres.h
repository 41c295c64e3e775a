/*
 * Ties the life of a database server to a C++ object. The constructor finds the installed
 * binaries, makes a folder, picks a port, then runs initdb and pg_ctl start through the shell,
 * later steps using what earlier ones left. The destructor stops the server with the command kept
 * in pgctl_ and deletes the folder. Clients connect with Url(), which carries no password because
 * the cluster trusts local logins. A step that fails throws std::runtime_error from the
 * constructor.
 */
#pragma once
// A throw-away PostgreSQL cluster in a temporary folder, on a free loopback port, for the tests
// and the load test. The server refuses to run as root, so as root it runs as the "postgres" user.
#include <pwd.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace Spatium::Testing {

class TempPostgres {
public:
    // The folder holding initdb and pg_ctl, none when the server is not installed.
    static std::optional<std::filesystem::path> BinDir() {
        // With an error_code, a missing folder gives an end iterator and no exception, so the
        // result is nullopt.
        std::error_code error;
        std::optional<std::filesystem::path> best;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
            const auto bin = entry.path() / "bin";
            if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl")) {
                if (!best || bin > *best) best = bin;
            }
        }
        return best;
    }

    TempPostgres() {
        const auto bin = BinDir();
        if (!bin) throw std::runtime_error("the PostgreSQL server binaries are not installed");
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/spatium-pg-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        std::string runAs;
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (!user) user = getpwnam("nobody");
            if (!user || chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) {
                throw std::runtime_error("cannot hand the cluster folder to a non-root user");
            }
            runAs = std::string("runuser -u ") + user->pw_name + " -- ";
        }
        port_ = FreePort();
        const std::string data = (dir_ / "data").string();
        pgctl_ = runAs + (*bin / "pg_ctl").string() + " -D " + data;
        Run(runAs + (*bin / "initdb").string() + " -D " + data +
            " -A trust -U spatium -E UTF8 --locale=C --no-sync > " + (dir_ / "initdb.log").string() + " 2>&1");
        // With -w, pg_ctl returns once the server takes connections, after 60 seconds at most. -k
        // puts the Unix socket into the cluster's folder, which the server's user owns. fsync=off
        // fits data that is thrown away.
        Run(pgctl_ + " -w -t 60 -l " + (dir_ / "server.log").string() + " -o \"-p " + std::to_string(port_) +
            " -c listen_addresses=127.0.0.1 -k " + dir_.string() + " -c fsync=off -c max_connections=200\" start > " +
            (dir_ / "pg_ctl.log").string() + " 2>&1");
        started_ = true;
    }
    ~TempPostgres() {
        // Immediate mode skips the orderly shutdown, as the data is deleted next anyway.
        if (started_) (void)std::system((pgctl_ + " -m immediate -w stop > /dev/null 2>&1").c_str());
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    TempPostgres(const TempPostgres&) = delete;
    TempPostgres& operator=(const TempPostgres&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& database = "postgres") const {
        return "postgresql://spatium@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }

private:
    // Binding to port 0 makes the kernel pick a free port. getsockname reads it back in network
    // byte order, hence ntohs.
    static int FreePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (s >= 0) close(s);
            throw std::runtime_error("no free loopback port");
        }
        close(s);
        return ntohs(address.sin_port);
    }
    // When this throws in the constructor, the destructor does not run, so the folder and the logs
    // named in the message remain.
    void Run(const std::string& command) {
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("failed: " + command + " (logs in " + dir_.string() + ")");
        }
    }

    std::filesystem::path dir_;
    std::string pgctl_;
    int port_ = 0;
    bool started_ = false;
};

}  // namespace Spatium::Testing
