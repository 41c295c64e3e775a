// Load test: simulated devices upload sessions to real spatium-collector processes on loopback,
// the way the game does (one connection per request, retry until 200), while some requests are cut
// mid-body and some delivered sessions are sent again. Afterwards every session must be stored
// exactly once with the body it was sent with. Prints sessions per second and latency
// percentiles. Bounded: devices x sessions requests plus the retries, on 127.0.0.1 only.
//
//   spatium_collector_load [--backend sqlite|postgresql|both] [--devices N] [--sessions N]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "TempPostgres.h"
#include "adaptivity/EstimationSession.h"
#include "collector/Database.h"
#include <nlohmann/json.hpp>
#include "support/TempFolder.h"

// Runs one load round per backend: it starts the collectors, lets one thread per simulated device
// post its prepared bodies, then opens the same database directly and compares what is stored with
// what was sent. Each thread writes to its own DeviceResult, so the threads need no lock, and the
// totals are added after they have joined. The collectors are stopped before the comparison, so
// none of them is still writing while the rows are read. The environment declared here is handed
// on to the collector processes.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kUpload = "/api/EstimationSessions/addsession/";

// The defaults make 200 * 50 = 10,000 sessions and, at 20 answers each, 200,000 answer rows per
// backend. The number of answers has no command line flag.
struct Settings {
    std::string backend = "both";
    int devices = 200;
    int sessions = 50;
    int answers = 20;
};

// Binding to port 0, which the zeroed address holds, lets the kernel pick an unused port;
// getsockname then reads which one it was. The socket is closed again so that the collector can
// bind the port itself.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    return ntohs(a.sin_port);
}

// Owns one child process. Once constructed, the collector has answered a ping; once destroyed, it
// has exited.
class CollectorProcess {
public:
    CollectorProcess(const std::string& db, int port) : port_(port) {
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        std::vector<std::string> args = {SPATIUM_COLLECTOR_PATH, "--listen", listen, "--db", db,
                                         "--threads", "48", "--connections", "8"};
        std::vector<char*> argv;
        // argv points into the strings of `args`, so `args` must not change or go away before the
        // spawn. The list ends with a null pointer, as posix_spawn requires, and its first entry
        // doubles as the program path.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            throw std::runtime_error("cannot start spatium-collector");
        }
        httplib::Client client("127.0.0.1", port);
        // Waits up to 500 * 20 ms, about ten seconds plus the time of the requests. While the
        // child is still starting, the connection is refused and the result is empty, so it is
        // tested before its status is read.
        for (int i = 0; i < 500; ++i) {
            if (auto r = client.Get("/api/connections/ping"); r && r->status == 200) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        throw std::runtime_error("spatium-collector did not answer the ping");
    }
    // Waiting after the signal reaps the child and blocks until it has ended. Run relies on this
    // when it clears the collectors before checking the database.
    ~CollectorProcess() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_;
};

// Sends the headers and half the body, then hangs up: a device losing its connection.
void CutUpload(int port, const std::string& body) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        // Content-Length announces the whole body but only half follows: for 3001 bytes, 1500 are
        // sent. The collector therefore sees the connection end while it still expects data.
        const std::string head = std::string("POST ") + kUpload + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                 "Content-Type: application/json\r\nContent-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, body.size() / 2);
        (void)send(s, head.data(), head.size(), MSG_NOSIGNAL);
    }
    close(s);
}

// The generator is passed by reference, so successive calls continue one sequence and produce
// different sessions.
std::string MakeBody(std::mt19937_64& random, int answers) {
    Tarvex::EstimationSession session;
    session.AbilityType = Tarvex::AbilityType::DARTBOARD2D_XY;
    session.SizeOfItemWindow = 5;
    char guid[40];
    // The fixed 4 and a mark a random (version 4) GUID. It has 36 characters, which with the
    // terminator fit into the 40 bytes. The draws are arguments of one call and have no fixed
    // order, so the text may differ between compilers; the check needs only distinct values.
    std::snprintf(guid, sizeof guid, "%08x-%04x-4%03x-a%03x-%012llx", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random() & 0xffff), static_cast<unsigned>(random() & 0xfff),
                  static_cast<unsigned>(random() & 0xfff), static_cast<unsigned long long>(random() & 0xffffffffffffULL));
    session.Guid = guid;
    session.ProfileId = "load-device";
    session.CreatedAt = Tarvex::Persistence::SerializableDateTime::UtcNow();
    std::uniform_real_distribution<float> difficulty(1.0f, 10.0f);
    for (int i = 0; i < answers; ++i) {
        const float b = difficulty(random);
        // The simulated player has ability 5.5 and solves exactly the items that are easier than
        // that.
        Tarvex::Persistence::ChangeItemRecord r(i, "item-" + std::to_string(i), b < 5.5f ? Tarvex::AnswerState::Success
                                                                                         : Tarvex::AnswerState::Failed,
                                                5.5f, false);
        r.CurrentDifficulty = b;
        r.CurrentDiscriminationPower = 4.0f;
        r.CurrentGuessingProbability = 0.05f;
        session.ChangeItemRecords.push_back(r);
    }
    session.CurrentAbility = 5.5f;
    return session.ToJson();
}

// Latencies cover every complete post, including failed attempts and repeats, but not the cut
// uploads. `failures` counts sessions given up as well as repeats that were not answered with 200.
struct DeviceResult {
    std::vector<double> latenciesMs;
    int retries = 0, cuts = 0, repeats = 0, failures = 0;
};

bool Run(const std::string& backend, const Settings& settings) {
    // The folder and the cluster are declared before the collectors and so are destroyed after
    // them. Even when an exception leaves this function, the collectors stop before their database
    // disappears.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<Spatium::Testing::TempPostgres> cluster;
    std::string db;
    int processes = 1;
    if (backend == "sqlite") {
        db = "sqlite:" + (folder / "load.db").string();
    } else {
        if (!Spatium::Testing::TempPostgres::BinDir()) {
            std::printf("%s: skipped, the PostgreSQL server binaries are not installed\n", backend.c_str());
            // A skipped backend counts as passed, so a machine without PostgreSQL can still finish
            // with exit code 0.
            return true;
        }
        cluster = std::make_unique<Spatium::Testing::TempPostgres>();
        Spatium::Collector::OpenDatabase(cluster->Url())->Run("CREATE DATABASE load");
        db = cluster->Url("load");
        // Two processes share one PostgreSQL database, so storing exactly once must also hold with
        // several writers. SQLite gets a single process.
        processes = 2;
    }
    std::vector<std::unique_ptr<CollectorProcess>> collectors;
    // The constructor returns only after a ping was answered, so all collectors are ready when
    // this loop ends.
    for (int i = 0; i < processes; ++i) collectors.push_back(std::make_unique<CollectorProcess>(db, FreePort()));

    // Bodies are made beforehand so the clock measures the service only.
    std::vector<std::vector<std::string>> bodies(static_cast<std::size_t>(settings.devices));
    std::mt19937_64 seedSource(26);
    for (auto& device : bodies) {
        // Each device has its own generator, seeded from a fixed source, so the GUIDs of one build
        // repeat between runs.
        std::mt19937_64 random(seedSource());
        for (int s = 0; s < settings.sessions; ++s) device.push_back(MakeBody(random, settings.answers));
    }

    // Sized before the threads start and not resized while they run, so the reference each thread
    // takes to its own element stays valid.
    std::vector<DeviceResult> results(bodies.size());
    const auto start = Clock::now();
    {
        // The jthread destructors join, so the end of this block is the point where all devices
        // have finished. The elapsed time is read after it.
        std::vector<std::jthread> devices;
        for (std::size_t d = 0; d < bodies.size(); ++d) {
            // `d` is copied because the loop goes on changing it while the threads run. The other
            // captures are references to objects that outlive the block.
            devices.emplace_back([&, d] {
                std::mt19937_64 random(d * 7919 + 1);
                std::uniform_real_distribution<double> chance(0.0, 1.0);
                DeviceResult& result = results[d];
                const int port = collectors[d % collectors.size()]->Port();
                for (const std::string& body : bodies[d]) {
                    // About one session in twenty, or 500 of the default 10,000, is cut first. The
                    // complete upload of the same body follows, so a broken first try must not
                    // keep the session from being stored.
                    if (chance(random) < 0.05) {
                        CutUpload(port, body);
                        ++result.cuts;
                    }
                    // Posts at most 20 times, as attempts 0 to 19; attempt 20 only records the
                    // failure.
                    for (int attempt = 0;; ++attempt) {
                        if (attempt > 0) ++result.retries;
                        if (attempt == 20) {
                            ++result.failures;
                            break;
                        }
                        httplib::Client client("127.0.0.1", port);
                        client.set_keep_alive(false);
                        client.set_connection_timeout(10, 0);
                        client.set_read_timeout(10, 0);
                        // The client connects when the request is made, so the latency includes
                        // setting up the connection.
                        const auto sent = Clock::now();
                        const auto answer = client.Post(kUpload, body, "application/json");
                        result.latenciesMs.push_back(
                            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                        if (answer && answer->status == 200) break;
                        // The pause doubles from 10 ms to 640 ms and then stays there, so 20
                        // failed attempts wait about 9.6 s in total. Without the limit of 6, the
                        // pause after attempt 19 alone would be over 87 minutes.
                        std::this_thread::sleep_for(std::chrono::milliseconds(10 << std::min(attempt, 6)));
                    }
                    // The answer was lost on the way back: the device sends the session again.
                    if (chance(random) < 0.05) {
                        httplib::Client client("127.0.0.1", port);
                        client.set_keep_alive(false);
                        const auto sent = Clock::now();
                        const auto again = client.Post(kUpload, body, "application/json");
                        result.latenciesMs.push_back(
                            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                        ++result.repeats;
                        // The repeat gets a single try, and a missing answer counts as a failure
                        // just like another status.
                        if (!again || again->status != 200) ++result.failures;
                    }
                }
            });
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    collectors.clear();

    DeviceResult total;
    for (const auto& r : results) {
        total.latenciesMs.insert(total.latenciesMs.end(), r.latenciesMs.begin(), r.latenciesMs.end());
        total.retries += r.retries;
        total.cuts += r.cuts;
        total.repeats += r.repeats;
        total.failures += r.failures;
    }
    std::sort(total.latenciesMs.begin(), total.latenciesMs.end());
    // Needs the sorted list and takes the element at p * n, rounded down. With ten values, p50 is
    // index 5 and p99 is index 9. The limit to n - 1 keeps p = 1 inside the list.
    auto percentile = [&](double p) {
        if (total.latenciesMs.empty()) return 0.0;
        return total.latenciesMs[std::min(total.latenciesMs.size() - 1,
                                          static_cast<std::size_t>(p * static_cast<double>(total.latenciesMs.size())))];
    };

    // Every sent session exactly once, with its own body; no answer rows of any other.
    std::map<std::string, const std::string*> expected;
    // The map points into `bodies`, which must stay unchanged until the comparison is done. Two
    // equal GUIDs would leave the map smaller than `want`, which fails the check below.
    for (const auto& device : bodies) {
        for (const auto& body : device) expected[nlohmann::json::parse(body)["Guid"].get<std::string>()] = &body;
    }
    auto check = Spatium::Collector::OpenDatabase(db);
    const auto stored = check->Run("SELECT guid, body FROM sessions");
    const auto answers = check->Run("SELECT COUNT(*) FROM answers");
    int wrong = 0;
    for (const auto& row : stored.rows) {
        const auto it = expected.find(*row[0]);
        if (it == expected.end() || *it->second != *row[1]) ++wrong;
    }
    const std::size_t want = bodies.size() * static_cast<std::size_t>(settings.sessions);
    // The row count alone would not notice a lost session made up for by a foreign one; `wrong`
    // counts rows with an unknown GUID or a changed body. The answer rows must come to sessions
    // times answers.
    const bool ok = stored.rows.size() == want && expected.size() == want && wrong == 0 && total.failures == 0 &&
                    std::stoll(*answers.rows[0][0]) == static_cast<long long>(want) * settings.answers;
    std::printf("%s (%d collector process%s): %zu sessions stored of %zu sent, %d wrong, %s answers rows\n",
                backend.c_str(), processes, processes > 1 ? "es" : "", stored.rows.size(), want, wrong,
                answers.rows[0][0]->c_str());
    std::printf("  %.0f sessions/s over %.2f s; requests %zu (retries %d, cut mid-body %d, repeated %d, gave up %d)\n",
                static_cast<double>(want) / seconds, seconds, total.latenciesMs.size(), total.retries, total.cuts,
                total.repeats, total.failures);
    std::printf("  latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", percentile(0.50), percentile(0.90),
                percentile(0.99), total.latenciesMs.empty() ? 0.0 : total.latenciesMs.back());
    std::printf("  %s\n", ok ? "OK: exactly once, none lost" : "FAILED");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    // Flags come in pairs with their value. atoi returns 0 for text that is not a number, which
    // the clamp turns into 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--backend") {
            settings.backend = argv[i + 1];
        } else if (flag == "--devices") {
            settings.devices = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
        } else if (flag == "--sessions") {
            settings.sessions = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
        } else {
            std::fprintf(stderr, "usage: %s [--backend sqlite|postgresql|both] [--devices N] [--sessions N]\n", argv[0]);
            return 2;
        }
    }
    // The devices' half-sent requests make the collector's writes fail; that must not end us.
    signal(SIGPIPE, SIG_IGN);
    bool ok = true;
    try {
        // Run stands to the left of && so that it is called even after an earlier backend failed,
        // while `ok` still keeps that failure.
        if (settings.backend != "postgresql") ok = Run("sqlite", settings) && ok;
        if (settings.backend != "sqlite") ok = Run("postgresql", settings) && ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spatium_collector_load: %s\n", e.what());
        return 1;
    }
    return ok ? 0 : 1;
}
