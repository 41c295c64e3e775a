// A process that saves profiles is killed at random moments: every profile file must still read
// back whole, as the content it had before or as one written since.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <string>

#include "PersistenceFixture.h"
#include "engine/platform/FileHelpers.h"
#include "engine/platform/Guid.h"

namespace {

using namespace Spatium;
namespace fs = std::filesystem;

constexpr int kKills = 200;
constexpr int kProfiles = 3;

class CrashSafetyTest : public Testing::PersistenceFixture {
protected:
    // The child: start up from the files, then save with a growing generation until killed.
    // Tells the parent through `ready` once start-up is over, so the kill lands among the saves.
    [[noreturn]] void SaveForever(int ready) {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        processes.reset();
        PersistenceManager saver(Env());
        saver.Awake();
        const char byte = 1;
        if (write(ready, &byte, 1) != 1) _exit(2);
        std::int32_t generation = 0;
        for (const auto& p : saver.Profiles()) generation = std::max(generation, p->completedLevels.at(0));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            ++generation;
            for (const auto& p : saver.Profiles()) p->completedLevels = {generation};
            if (generation % 2 == 0) {
                saver.SaveProfiles();
            } else {
                for (const auto& p : saver.Profiles()) saver.SaveProfile(*p);
            }
        }
        _exit(0);
    }

    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Saves())) {
            const std::string name = entry.path().filename().string();
            if (Engine::MatchesWildcard(name, "profile_*.psop")) files[name] = Engine::ReadFile(entry.path());
        }
        return files;
    }

    static Profile Parse(const std::string& bytes) {
        Profile profile;
        profile.ReadJson(RunDataJson::Json::parse(SaveFileWrapper::Unwrap(bytes)));
        return profile;
    }
};

TEST_F(CrashSafetyTest, ProfilesSurviveAKillAtAnyMoment) {
    Start();
    for (int i = 0; i < kProfiles; ++i) {
        ASSERT_TRUE(manager->AddProfile("Player " + std::to_string(i)));
        manager->CurrentProfile()->completedLevels = {0};
    }
    manager->SaveProfiles();
    Stop();
    auto before = Snapshot();
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kProfiles));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int roundsThatSaved = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char byte = 0;
        const bool started = read(pipeEnds[0], &byte, 1) == 1;
        close(pipeEnds[0]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the saving process did not start";

        const auto after = Snapshot();
        ASSERT_EQ(after.size(), before.size()) << "a profile file went missing";
        for (const auto& [name, bytes] : after) {
            SCOPED_TRACE(name);
            ASSERT_EQ(before.count(name), 1u);
            Profile now;
            ASSERT_NO_THROW(now = Parse(bytes));
            const Profile old = Parse(before.at(name));
            EXPECT_EQ(now.profileName, old.profileName);
            EXPECT_TRUE(Engine::IsGuid(now.profileId));
            ASSERT_EQ(now.completedLevels.size(), 1u);
            // Either untouched or a later save; never a mixture.
            if (now.completedLevels[0] == old.completedLevels[0]) {
                EXPECT_EQ(bytes, before.at(name));
            } else {
                EXPECT_GT(now.completedLevels[0], old.completedLevels[0]);
            }
        }
        roundsThatSaved += after != before;
        before = after;
    }
    // Most kills must land while the child is saving, or the test proves nothing.
    EXPECT_GT(roundsThatSaved, kKills / 2);
    // Left-over temporary files of killed saves are never taken for profiles.
    Start();
    EXPECT_EQ(manager->Profiles().size(), static_cast<std::size_t>(kProfiles));
}

}  // namespace
