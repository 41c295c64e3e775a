// Scene changes: immediate and background loads, held activation, persistent objects.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

// Registers two scenes, switches between them and checks which objects are left and when the
// active name changes. Scene A creates its object directly in the loader, while B queues three
// steps through AddStep. The tests start with A loaded, since SetUp runs one frame after asking
// for it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("A", [](SceneLoad&) { GameObject::Create("inA"); });
        world.RegisterScene("B", [](SceneLoad& load) {
            for (int i = 0; i < 3; ++i) {
                // i is captured by value, as the step can run after the loop has moved on.
                load.AddStep([i] { GameObject::Create("inB" + std::to_string(i)); });
            }
        });
        world.LoadScene("A");
        world.RunFrame(0.016f);
    }
    World world;
};

TEST_F(SceneTest, ChangeReplacesTheSceneButKeepsPersistentObjects) {
    ASSERT_EQ(world.activeSceneName(), "A");
    GameObject* keeper = GameObject::Create("keeper");
    world.DontDestroyOnLoad(keeper);
    Handle<GameObject> inA = GameObject::Find("inA");
    ASSERT_TRUE(inA);
    std::string changedTo;
    // The subscription must stay in scope while the frames run, or changedTo would stay empty.
    auto subscription = world.onSceneChanged.Subscribe([&](const std::string& name) { changedTo = name; });

    world.LoadScene("B");
    for (int i = 0; i < 6; ++i) world.RunFrame(0.016f);

    EXPECT_EQ(world.activeSceneName(), "B");
    EXPECT_EQ(changedTo, "B");
    EXPECT_FALSE(inA);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_NE(GameObject::Find("inB2"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto operation = world.LoadSceneAsync("B");
    // Set before the first frame, so the load can't activate on its own.
    operation->allowSceneActivation = false;
    float last = -1.0f;
    for (int i = 0; i < 10; ++i) {
        world.RunFrame(0.016f);
        // Starting from -1 lets the first progress value pass, even 0; after that it may not fall.
        EXPECT_GE(operation->progress(), last);
        last = operation->progress();
    }
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(world.activeSceneName(), "A");
    // Objects of the scene being loaded are not live yet.
    EXPECT_EQ(GameObject::Find("inB0"), nullptr);

    operation->allowSceneActivation = true;
    world.RunFrame(0.016f);
    world.RunFrame(0.016f);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(world.activeSceneName(), "B");
    EXPECT_NE(GameObject::Find("inB0"), nullptr);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
    EXPECT_THROW(world.LoadScene("Nowhere"), std::invalid_argument);
}

}  // namespace
