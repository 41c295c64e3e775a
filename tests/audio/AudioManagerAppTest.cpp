// The audio manager at the game's own start, with a real app.
#include <string>

#include <gtest/gtest.h>

#include "audio/AudioDevice.h"
#include "audio/AudioManager.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Spatium {
namespace {

// The game's own start: a headless run opens no device and plays silently; a windowed one opens it.
TEST(AudioManagerAppTest, OpensTheDeviceOnlyWhenNotHeadless) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless);
        Engine::AppOptions options;
        options.headless = headless;
        options.width = 64;
        options.height = 64;
        Engine::App app(options);
        std::string error;
        if (!app.Initialise(error)) GTEST_SKIP() << "no window here: " << error;
        {
            Engine::World world;
            Engine::GameObject* root = CreateAudioManagerObject(nullptr, SPATIUM_BINARY_DIR "/assets/sounds");
            EXPECT_EQ(AudioDevice::IsOpen(), !headless);
            auto* manager = root->GetComponent<AudioManager>();
            world.RunFrame(1.0f / 30.0f);
            manager->PlaySound("win");
            EXPECT_EQ(manager->FindSound("win")->Source->IsPlaying(), !headless);
        }
        AudioDevice::Close();
    }
}

}  // namespace
}  // namespace Spatium
