// Lifecycle order, deferred destruction, stale handles and exceptions in callbacks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::World;

// Drives components through a World frame by frame and compares the callbacks they receive with an
// expected sequence. Recorder appends its id and the callback's name to this shared journal, so
// the order across several objects can be checked with one vector comparison. Thrower and Counter
// leave it alone: one fails in Update, the other shows that the remaining objects still got
// theirs. Tests clear the journal between phases, so a comparison covers just the steps since the
// last clear.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { journal.push_back(id_ + ".Awake"); }
    void OnEnable() override { journal.push_back(id_ + ".OnEnable"); }
    void Start() override { journal.push_back(id_ + ".Start"); }
    void Update() override {
        journal.push_back(id_ + ".Update");
        // Runs after the entry is written, so whatever the hook triggers is journalled behind this
        // object's own Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { journal.push_back(id_ + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id_ + ".OnDestroy"); }
    std::function<void()> onUpdate;

private:
    std::string id_;
};

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class Counter : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is at namespace scope and outlives a fixture, so entries of an earlier test
    // would otherwise leak in.
    void SetUp() override { journal.clear(); }
    World world;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* object = GameObject::Create("a");
    object->AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.RunFrame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsInTheNextFrame) {
    GameObject* spawner = GameObject::Create("spawner");
    auto* recorder = spawner->AddComponent<Recorder>("s");
    world.RunFrame(0.016f);
    recorder->onUpdate = [&] {
        recorder->onUpdate = nullptr;
        GameObject::Create("child")->AddComponent<Recorder>("c");
    };
    journal.clear();
    world.RunFrame(0.016f);
    // Create and AddComponent wake the child inside the running Update, but it gets neither Start
    // nor LateUpdate in this frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"s.Update", "c.Awake", "c.OnEnable", "s.LateUpdate"}));
    journal.clear();
    world.RunFrame(0.016f);
    // Phases run across objects: c starts before s updates, although s is older.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "s.Update", "c.Update", "s.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
    GameObject* object = GameObject::Create("a");
    // Deactivated before the component is added, so AddComponent runs no Awake.
    object->SetActive(false);
    object->AddComponent<Recorder>("a");
    world.RunFrame(0.016f);
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    world.RunFrame(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    object->SetActive(false);
    // OnDisable arrives within SetActive itself, with no frame in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* recorder = child->AddComponent<Recorder>("c");
    Engine::Handle<GameObject> parentHandle = parent;
    Engine::Handle<Recorder> recorderHandle = recorder;
    world.RunFrame(0.016f);

    GameObject::Destroy(parent);
    // Still there until the frame ends, but already marked.
    EXPECT_TRUE(parentHandle);
    EXPECT_TRUE(parent->IsDestroyRequested());
    EXPECT_TRUE(child->IsDestroyRequested());
    // Find already skips a marked object, though the handle to the parent still resolves.
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    journal.clear();
    world.RunFrame(0.016f);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(recorderHandle.Get(), nullptr);
    // A marked object no longer updates; it is disabled and destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    // The throwing object is created first, so an exception that ended the update pass would keep
    // the counter from reaching 2.
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* counter = GameObject::Create("good")->AddComponent<Counter>();
    world.RunFrame(0.016f);
    world.RunFrame(0.016f);
    EXPECT_EQ(counter->updates, 2);
}

}  // namespace
