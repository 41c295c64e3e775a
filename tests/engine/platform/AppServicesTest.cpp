/*
 * Exercises the static application services against the machine the tests run on. Folder paths,
 * the GPU name and the locale variables are process-wide and are not put back, so a test that
 * depends on one sets it first and then reads it.
 */
#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(AppServices, FoldersCanBeOverridden) {
    Engine::Testing::TempFolder data;
    Engine::AppServices::SetPersistentDataPath(data.Path());
    EXPECT_EQ(Engine::AppServices::PersistentDataPath(), data.Path());
    Engine::AppServices::SetStreamingAssetsPath(data / "assets");
    EXPECT_EQ(Engine::AppServices::StreamingAssetsPath(), data / "assets");
}

TEST(AppServices, PlatformDescription) {
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_EQ(Engine::AppServices::PlatformCode(), 13);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix.
    EXPECT_EQ(Engine::AppServices::OperatingSystem().rfind("Linux ", 0), 0u);
#endif
    EXPECT_EQ(Engine::AppServices::ProductName(), "Spatium");
    EXPECT_FALSE(Engine::AppServices::Version().empty());
    Engine::AppServices::SetGpuName("Test GPU");
    const Engine::DeviceInfo info = Engine::AppServices::GetDeviceInfo();
    EXPECT_EQ(info.gpuName, "Test GPU");
    EXPECT_FALSE(info.cpuModel.empty());
    EXPECT_GT(info.memoryMB, 0);
}

TEST(AppServices, SystemLanguageFollowsTheLocale) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "German"}, {"en_GB.UTF-8", "English"}, {"fr_FR.UTF-8", "French"}, {"xx_YY", "Unknown"}};
    for (const auto& c : cases) {
        // Giving the four variables the same locale makes the result independent of their
        // precedence and of the machine's own settings.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) setenv(name, c.locale, 1);
        EXPECT_EQ(Engine::AppServices::SystemLanguage(), c.language) << c.locale;
    }
}

#if defined(__linux__) && !defined(__ANDROID__)
TEST(AppServices, ProcessListHoldsThisProcess) {
    // The kernel cuts this name to 15 characters, so it is read here instead of being built from
    // the program's file name.
    std::ifstream comm("/proc/self/comm");
    std::string self;
    std::getline(comm, self);
    const auto names = Engine::AppServices::RunningProcessNames();
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(std::find(names->begin(), names->end(), self), names->end());
}
#endif
