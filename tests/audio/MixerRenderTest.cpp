// The mixer on a real SDL audio device: the disk driver writes what would be heard into a file.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "audio/AudioClip.h"
#include "audio/AudioDevice.h"
#include "audio/AudioManager.h"
#include "audio/MixerSource.h"
#include "audio/SharpDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Spatium {
namespace {

namespace fs = std::filesystem;

struct Level {
    double rms = 0;
    float peak = 0;
    std::size_t samples = 0;
};

Level LevelOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    Level level;
    level.samples = samples.size();
    double sum = 0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
        level.peak = std::max(level.peak, std::abs(s));
    }
    if (!samples.empty()) level.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    return level;
}

// Waits until pred holds, or the time is up.
template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class MixerRenderTest : public testing::Test {
protected:
    void TearDown() override { AudioDevice::Close(); }

    // Opens the device on the given SDL driver; the disk driver writes to outFile, about twenty
    // times faster than real time.
    void OpenDevice(const char* driver, const fs::path& outFile = {}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (!outFile.empty()) {
            setenv("SDL_DISKAUDIOFILE", outFile.c_str(), 1);
            setenv("SDL_DISKAUDIODELAY", "1", 1);
        }
        std::string error;
        ASSERT_TRUE(AudioDevice::Open(error, {48000, 2, 1024})) << error;
    }

    fs::path folder = fs::temp_directory_path() / ("spatium_audio_" + std::to_string(::getpid()));
};

TEST_F(MixerRenderTest, DiskOutputShowsWhatPlayed) {
    struct Case {
        const char* name;
        bool playWin;
        float sfxVolume;
        bool sonification;
        bool audible;
    };
    const Case cases[] = {
        {"win", true, 0.9f, false, true},
        {"win_sfx_off", true, 0.0f, false, false},
        {"sonification", false, 0.0f, true, true},
    };
    fs::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / (std::string(c.name) + ".raw");
        OpenDevice("disk", file);
        {
            Engine::World world;
            Engine::GameObject* root = CreateAudioManagerObject(nullptr, SPATIUM_BINARY_DIR "/assets/sounds");
            auto* manager = root->GetComponent<AudioManager>();
            manager->SetVolumeSource([&] { return AudioVolumes{c.sfxVolume, 0.9f, 0.0f}; });
            manager->SetGamePlayingSource([&] { return std::optional<bool>(c.sonification); });
            world.RunFrame(1.0f / 30.0f);
            ASSERT_EQ(root->GetComponentInChildren<SharpDataManager>(), AudioDevice::postMixRenderer());
            if (c.playWin) {
                manager->PlaySound("win");
                ASSERT_TRUE(manager->FindSound("win")->Source->IsPlaying());
                EXPECT_TRUE(WaitFor([&] { return !manager->FindSound("win")->Source->IsPlaying(); }, std::chrono::seconds(5)));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(60));
            }
        }
        AudioDevice::Close();
        const Level level = LevelOf(file);
        ASSERT_GT(level.samples, 48000u / 4);
        if (c.audible) {
            EXPECT_GT(level.rms, 0.01) << level.peak;
            EXPECT_LE(level.peak, 1.0f);
        } else {
            EXPECT_EQ(level.peak, 0.0f);
        }
    }
    fs::remove_all(folder);
}

TEST_F(MixerRenderTest, PlayingAgainRestartsTheOneVoice) {
    OpenDevice("dummy");
    Engine::World world;
    Engine::GameObject* root = CreateAudioManagerObject(nullptr, SPATIUM_BINARY_DIR "/assets/sounds");
    auto* manager = root->GetComponent<AudioManager>();
    world.RunFrame(1.0f / 30.0f);
    manager->PlaySound("woosh");
    manager->PlaySound("woosh");
    manager->PlaySound("drumFill1");
    EXPECT_EQ(Mix_Playing(-1), 2);
    manager->StopSound("woosh");
    EXPECT_FALSE(manager->FindSound("woosh")->Source->IsPlaying());
    EXPECT_TRUE(manager->FindSound("drumFill1")->Source->IsPlaying());
    // Leaving stops everything that still plays.
    root->GetComponent<AudioManager>()->DestroySelf();
    world.RunFrame(1.0f / 30.0f);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerRenderTest, PitchResamplesTheRecording) {
    OpenDevice("dummy");
    std::string error;
    const auto clip = AudioClip::Load(SPATIUM_BINARY_DIR "/assets/sounds/win.wav", error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->frames(), 48000 * 12 / 10);  // 1.2 s at the device's rate
    const auto faster = clip->Resampled(2.0f);
    ASSERT_TRUE(faster);
    EXPECT_EQ(faster->frames(), clip->frames() / 2);
    // Every other frame of the original, exactly.
    for (int i = 0; i < faster->frames() * 2; i += 97) {
        EXPECT_FLOAT_EQ(faster->samples()[i], clip->samples()[(i / 2) * 4 + i % 2]);
    }
    EXPECT_FALSE(clip->Resampled(0.0f));
    EXPECT_FALSE(AudioClip::Load(folder / "missing.wav", error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

// A speed change of a playing sound goes on from where it is, on the same single voice: the
// channel then plays the rest of the recording at the new speed (a loop: all of it, from there).
TEST_F(MixerRenderTest, PitchChangeOfAPlayingSoundGoesOnFromItsPosition) {
    OpenDevice("dummy");
    Engine::World world;
    Engine::GameObject* root = CreateAudioManagerObject(nullptr, SPATIUM_BINARY_DIR "/assets/sounds");
    auto* manager = root->GetComponent<AudioManager>();
    world.RunFrame(1.0f / 30.0f);
    const auto framesOn = [](int channel) { return static_cast<int>(Mix_GetChunk(channel)->alen / sizeof(float) / 2); };
    const auto channelOf = [&](const char* name) { return dynamic_cast<MixerSource&>(*manager->FindSound(name)->Source).channel(); };

    manager->PlaySound("win");  // 1.2 s, not looped
    manager->PlaySound("mainMenuMusic");  // 10 s loop
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto started = std::chrono::steady_clock::now();
    manager->ChangePitchOfSound("win", 2.0f);
    manager->ChangePitchOfSound("mainMenuMusic", 2.0f);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() + 0.1;
    EXPECT_EQ(Mix_Playing(-1), 2);
    const int winLeft = framesOn(channelOf("win"));
    EXPECT_LT(winLeft, (57600 - 4800) / 2 + 2);
    EXPECT_GT(winLeft, static_cast<int>((57600 - 48000 * (waited + 0.2)) / 2));
    EXPECT_EQ(framesOn(channelOf("mainMenuMusic")), 480000 / 2);
    // Played again, it starts over at the table's speed.
    manager->PlaySound("win");
    EXPECT_EQ(framesOn(channelOf("win")), 57600);
}

// The game may close the device before the sounds go (or the synthesiser keeps the depth sound
// longer): what remains is silent, never a crash.
TEST_F(MixerRenderTest, SourcesOutliveTheDeviceSilently) {
    OpenDevice("dummy");
    Engine::World world;
    Engine::GameObject* root = CreateAudioManagerObject(nullptr, SPATIUM_BINARY_DIR "/assets/sounds");
    auto* manager = root->GetComponent<AudioManager>();
    world.RunFrame(1.0f / 30.0f);
    manager->PlaySound("mainMenuMusic");
    AudioDevice::Close();
    manager->PlaySound("win");
    manager->StopSound("mainMenuMusic");
    manager->ChangeVolumeOfSound("win", 0.2f);
    EXPECT_FALSE(manager->FindSound("win")->Source->IsPlaying());
    world.RunFrame(1.0f / 30.0f);
    // Opened again: the old sources stay off the new device's channels.
    OpenDevice("dummy");
    manager->PlaySound("win");
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace Spatium
