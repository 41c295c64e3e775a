/*
 * Builds the audio manager's object tree in a world with no open audio device, then checks mixer
 * levels, playback sources and synthesiser state instead of sound. The manager pulls volumes and
 * the playing state through two callbacks that read fixture fields, so a test changes those
 * fields, runs a frame and looks at the result. Muting, duplicate removal, position deltas and
 * scene changes are all checked after such a frame, while the sound table calls are checked at
 * once. The last test needs no manager and looks only at how the sounds folder is chosen.
 */
#include "audio/AudioManager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "audio/AudioDevice.h"
#include "audio/SharpDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"

namespace Spatium {
namespace {

// An audio manager as the game builds it, without an audio device (as in a headless run).
class AudioManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The device is process-wide state; a fatal failure here keeps the test body from running
        // with one already open.
        ASSERT_FALSE(AudioDevice::IsOpen());
        root = CreateAudioManagerObject(nullptr, SPATIUM_BINARY_DIR "/assets/sounds");
        manager = root->GetComponent<AudioManager>();
        synth = root->GetComponentInChildren<SharpDataManager>();
        // Both callbacks capture the fixture, not a value, so later assignments to its fields
        // reach the manager without registering again.
        manager->SetVolumeSource([this] { return volumes; });
        manager->SetGamePlayingSource([this] { return gamePlaying; });
    }

    float Decibel(const char* parameter) const {
        // A start value far outside the expected levels, so a failed lookup cannot pass for a real
        // one.
        float db = 1234;
        EXPECT_TRUE(manager->audioMixer().GetFloat(parameter, db));
        return db;
    }

    Engine::World world;
    Engine::GameObject* root = nullptr;
    AudioManager* manager = nullptr;
    SharpDataManager* synth = nullptr;
    AudioVolumes volumes;
    std::optional<bool> gamePlaying = true;
};

TEST_F(AudioManagerTest, AppliesVolumesAndMuteRulesEveryFrame) {
    struct Case {
        float sfx, music, pd;
        bool playerMuted, gameModeMuted;
        std::optional<bool> gamePlaying;  // none: no in-game menu (main menu)
        bool focus, paused;
        float sfxDb, musicDb;
        bool synthMuted;
    };
    // Levels are 20 * log10(volume) with a floor of -80 dB: 0.5 gives -6.0206 and 0.001 gives -60,
    // while 1e-5 would give -100 and is held at -80, as is 0.
    const std::vector<Case> cases = {
        {1.0f, 0.5f, 0.9f, false, false, true, true, false, 0.0f, -6.0206f, false},
        {0.0f, 1.0f, 0.9f, false, false, true, true, false, -80.0f, 0.0f, false},
        {0.001f, 1e-5f, 0.9f, false, false, true, true, false, -60.0f, -80.0f, false},
        // The player's mute silences everything whatever the volumes.
        {1.0f, 1.0f, 1.0f, true, false, true, true, false, -80.0f, -80.0f, true},
        // No game being played, or none at all, or the game switched it off: only the sonification.
        {1.0f, 1.0f, 0.9f, false, false, false, true, false, 0.0f, 0.0f, true},
        {1.0f, 1.0f, 0.9f, false, false, std::nullopt, true, false, 0.0f, 0.0f, true},
        {1.0f, 1.0f, 0.9f, false, true, true, true, false, 0.0f, 0.0f, true},
        // Without focus or while paused: all silent.
        {1.0f, 1.0f, 0.9f, false, false, true, false, false, -80.0f, -80.0f, true},
        {1.0f, 1.0f, 0.9f, false, false, true, true, true, -80.0f, -80.0f, true},
    };
    // One manager runs through all rows, so each pass sets every input again; the row after the
    // player's mute also shows that the mute lifts.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // The order differs from Case: the sonification volume comes before the music.
        volumes = {c.sfx, c.pd, c.music};
        gamePlaying = c.gamePlaying;
        manager->SetPlayerMutedSound(c.playerMuted);
        manager->SetGameModeMutedSonification(c.gameModeMuted);
        manager->OnApplicationFocus(c.focus);
        manager->OnApplicationPause(c.paused);
        world.RunFrame(1.0f / 30.0f);
        EXPECT_NEAR(Decibel("SFXVolume"), c.sfxDb, 1e-4);
        EXPECT_NEAR(Decibel("MusicVolume"), c.musicDb, 1e-4);
        EXPECT_EQ(synth->isMuted(), c.synthMuted);
        // Without focus or while paused only the mixer levels and the synthesiser's own mute are
        // checked.
        if (c.focus && !c.paused) {
            EXPECT_EQ(manager->mutePDSound(), c.synthMuted);
            // 0.9 becomes 0.045, and the volume is still passed on in rows where the synthesiser
            // is muted.
            EXPECT_FLOAT_EQ(synth->masterVolume(), c.pd / 20.0f);
        }
    }
}

TEST_F(AudioManagerTest, UnknownSoundIsOnlyLogged) {
    std::vector<std::string> warnings;
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view m) {
        if (level == Engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    manager->PlaySound("nope");
    manager->StopSound("nope");
    manager->ChangePitchOfSound("nope", 2.0f);
    manager->ChangeVolumeOfSound("nope", 0.1f);
    manager->PlaySound("Win");  // names match exactly
    // The sink refers to the local vector, so it is taken out before that vector goes away.
    Engine::Log::SetSink({});
    if (Engine::Log::Enabled()) {
        const std::vector<std::string> expected(4, "Sound: nope not found!");
        ASSERT_EQ(warnings.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(warnings.begin(), warnings.begin() + 4), expected);
        EXPECT_EQ(warnings[4], "Sound: Win not found!");
    }
}

TEST_F(AudioManagerTest, PlaySoundResetsVolumeAndPitchFromTheTable) {
    manager->ChangeVolumeOfSound("win", 0.1f);
    manager->ChangePitchOfSound("win", 1.5f);
    // Held across PlaySound, so the later checks read the same source that was altered.
    PlaybackSource& source = *manager->FindSound("win")->Source;
    EXPECT_FLOAT_EQ(source.Volume(), 0.1f);
    manager->PlaySound("win");
    EXPECT_FLOAT_EQ(source.Volume(), manager->FindSound("win")->Volume);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.0f);
}

TEST_F(AudioManagerTest, SecondInstanceRemovesItselfAndPositionsReachTheSynthesiser) {
    Engine::GameObject* other = world.CreateObject("AnotherAudioManager");
    other->AddComponent<AudioManager>(DefaultSoundTable(), "");
    world.RunFrame(1.0f / 30.0f);
    EXPECT_EQ(other->GetComponent<AudioManager>(), nullptr);
    EXPECT_EQ(AudioManager::Instance(), manager);

    manager->UpdatePosition(Address::Player, {0, 0, 0}, {2, 2, 2}, AxisType::XZ);
    manager->UpdatePosition(Address::Target, {1, 0, -1}, {2, 2, 2}, AxisType::XZ);
    world.RunFrame(1.0f / 30.0f);
    // The player's position is subtracted from the target's and divided by the size: (1 - 0) / 2 =
    // 0.5 and (-1 - 0) / 2 = -0.5.
    EXPECT_DOUBLE_EQ(synth->deltaX(), 0.5);
    EXPECT_DOUBLE_EQ(synth->deltaY(), 0.0);
    EXPECT_DOUBLE_EQ(synth->deltaZ(), -0.5);
}

TEST_F(AudioManagerTest, NewSceneStartsWithoutADepthCrossing) {
    world.RegisterScene("Next", [](Engine::SceneLoad&) {});
    // Keeps the manager and its synthesiser through the scene change, since synth is read again
    // afterwards.
    world.DontDestroyOnLoad(root);
    synth->SetUseDeltasInsteadOfPositions(true);
    synth->SetDeltas(0, 0, -0.2);
    world.RunFrame(1.0f / 30.0f);
    EXPECT_FALSE(synth->resetStartingPoint());
    world.LoadScene("Next");
    world.RunFrame(1.0f / 30.0f);
    ASSERT_EQ(world.activeSceneName(), "Next");
    EXPECT_TRUE(synth->resetStartingPoint());
}

TEST(SoundsFolderTest, PrefersTheStreamingAssetsAndFallsBackOnTheBuiltSounds) {
    namespace fs = std::filesystem;
    const fs::path before = Engine::AppServices::StreamingAssetsPath();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path assets = fs::temp_directory_path() / ("spatium_assets_" + std::to_string(::getpid()));
    fs::create_directories(assets);
    Engine::AppServices::SetStreamingAssetsPath(assets);
    // The assets folder exists but has no sounds folder yet. Canonical paths are compared because
    // the same folder may be spelled in two ways.
    EXPECT_EQ(fs::canonical(SoundsFolder()), fs::canonical(SPATIUM_BINARY_DIR "/assets/sounds"));
    fs::create_directories(assets / "sounds");
    EXPECT_EQ(SoundsFolder(), assets / "sounds");
    // The path is shared by the whole process, so it is put back for later tests.
    Engine::AppServices::SetStreamingAssetsPath(before);
    fs::remove_all(assets);
}

}  // namespace
}  // namespace Spatium
