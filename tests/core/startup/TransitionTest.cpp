// Scene changes behind the loading screen, on a fake clock of 0.02 s frames.
#include <gtest/gtest.h>

#include <string>

#include "core/startup/LoadingScreen.h"
#include "core/startup/TransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/ui/EventSystem.h"

namespace {

using namespace Spatium;

// Measures scene changes by running frames of fixed length and noting when the new scene becomes
// active. The fixture registers a menu holding the transition manager and two target scenes with
// 25 and 150 empty loading steps. At one step per frame, each test can work out the expected time
// from its frame counts. Input blocking belongs to a shared singleton, so it is undone after every
// test.
constexpr float kFrame = 0.02f;

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLoadingScreenTemplate();
        world.RegisterScene("Menu", [this](Engine::SceneLoad&) {
            // Held by a handle because the manager is destroyed together with the menu scene.
            transition = Engine::GameObject::Create("Menu")->AddComponent<TransitionManager>();
        });
        // A scene that needs `frames` frames to load: one step per frame.
        for (const auto& [name, frames] : {std::pair{"Quick", 25}, std::pair{"Slow", 150}}) {
            // Copies name and frames, since the loader runs long after the loop has ended.
            world.RegisterScene(name, [name, frames](Engine::SceneLoad& load) {
                for (int i = 0; i < frames; ++i) load.AddStep([] {});
                // One more step at the end, so Quick has 26 steps (0.52 s) and Slow 151 (3.02 s).
                load.AddStep([name] { Engine::GameObject::Create(std::string("in") + name); });
            });
        }
        world.LoadScene("Menu");
        Frame();
        Frame();
        // Subscribed after the menu is active, so the menu's own activation is not recorded.
        changed = world.onSceneChanged.Subscribe([this](const std::string&) {
            activatedAt = Engine::Time::unscaledTime();
        });
    }
    void TearDown() override { Engine::InputManager::Instance().SetInputBlocked(false); }

    void Frame() { world.RunFrame(kFrame); }
    // Runs frames until the scene is active; the seconds from now until its activation.
    double RunUntilActive(const std::string& name) {
        const double start = Engine::Time::unscaledTime();
        // Stops after 1000 frames, or 20 s on this clock, so a change that never completes fails
        // instead of hanging.
        for (int i = 0; i < 1000 && world.activeSceneName() != name; ++i) Frame();
        EXPECT_EQ(world.activeSceneName(), name);
        return activatedAt - start;
    }

    Engine::World world;
    Engine::Handle<TransitionManager> transition;
    // Declared after world and so released before it.
    Engine::Subscription changed;
    double activatedAt = -1.0;
};

TEST_F(TransitionTest, AQuickLoadStillShowsTheLoadingScreenForAboutTwoSeconds) {
    transition->TransitionToNewScene("Quick", true);
    // Loading alone would take about 0.52 s; the rest is the minimum time.
    const double seconds = RunUntilActive("Quick");
    EXPECT_GE(seconds, 1.9);
    EXPECT_LE(seconds, 2.1);
}

TEST_F(TransitionTest, ASlowLoadIsActivatedAsSoonAsItIsReady) {
    transition->TransitionToNewScene("Slow", true);
    const double seconds = RunUntilActive("Slow");
    // 151 frames of loading, then the frame in which activation is allowed.
    EXPECT_GE(seconds, 3.0);
    EXPECT_LE(seconds, 3.0 + 3 * kFrame);
}

TEST_F(TransitionTest, WithoutTheMinimumTimeAQuickLoadIsNotHeldBack) {
    transition->TransitionToNewScene("Quick", false);
    // The limit is 29 frames, or 0.58 s, far below the two seconds of the held-back change.
    EXPECT_LE(RunUntilActive("Quick"), 26 * kFrame + 3 * kFrame);
}

TEST_F(TransitionTest, InputIsBlockedAndTheLoadingScreenShownUntilTheOldSceneIsGone) {
    Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
    // Kept across the change, so its navigation flag can still be read once the menu is gone.
    world.DontDestroyOnLoad(events);
    Engine::Handle<Engine::EventSystem> eventSystem = events->AddComponent<Engine::EventSystem>();
    Frame();
    ASSERT_EQ(Engine::EventSystem::current(), eventSystem.Get());
    Engine::InputManager& input = Engine::InputManager::Instance();

    transition->TransitionToNewScene("Quick", true);
    EXPECT_TRUE(TransitionManager::currentlyLoadingScene());
    EXPECT_TRUE(input.inputBlocked());
    EXPECT_FALSE(eventSystem->sendNavigationEvents);
    // After 50 frames, or 1 s, the loading steps are done but the minimum time is not, so the
    // screen must still be there.
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_NE(Engine::GameObject::Find("LoadingScreen"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("LoadingSymbol"), nullptr);

    // A second request during the change is ignored.
    transition->TransitionToNewScene("Slow", true);
    RunUntilActive("Quick");
    // The manager went away with the menu, and the blocks must be lifted all the same.
    EXPECT_FALSE(transition);
    EXPECT_FALSE(TransitionManager::currentlyLoadingScene());
    EXPECT_FALSE(input.inputBlocked());
    EXPECT_TRUE(eventSystem->sendNavigationEvents);
    EXPECT_EQ(Engine::GameObject::Find("LoadingScreen"), nullptr);
    // 200 frames are 4 s, longer than Slow needs, so a request that was merely queued would show
    // up here.
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(world.activeSceneName(), "Quick");
}

TEST_F(TransitionTest, AManagerKeptAcrossScenesEndsTheChangeWhenTheNewSceneIsActive) {
    Engine::GameObject* kept = Engine::GameObject::Create("Kept");
    world.DontDestroyOnLoad(kept);
    Engine::Handle<TransitionManager> keptTransition = kept->AddComponent<TransitionManager>();
    Frame();
    keptTransition->TransitionToNewScene("Quick", false);
    RunUntilActive("Quick");
    // This manager outlives the old scene, so its destruction cannot end the change; it gets one
    // more frame to do so itself.
    Frame();
    ASSERT_TRUE(keptTransition);
    EXPECT_FALSE(TransitionManager::currentlyLoadingScene());
    EXPECT_FALSE(Engine::InputManager::Instance().inputBlocked());
}

TEST_F(TransitionTest, AnUnknownSceneIsRefusedBeforeAnythingIsBlocked) {
    EXPECT_THROW(transition->TransitionToNewScene("Game7", true), std::invalid_argument);
    EXPECT_FALSE(TransitionManager::currentlyLoadingScene());
    EXPECT_FALSE(Engine::InputManager::Instance().inputBlocked());
    // A refused request leaves nothing behind that would stop the next one.
    transition->TransitionToNewScene("Quick", false);
    RunUntilActive("Quick");
}

}  // namespace
