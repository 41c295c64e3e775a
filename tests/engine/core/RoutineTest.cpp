// Routines on a fake clock: scaled and real waits, frame yields, stopping, and ownership.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

// Starts coroutines on a component and steps the world by fixed time deltas, reading plain
// counters to see how far a routine has got. Mark and MarkRealtime count once before and once
// after their wait, so 1 means suspended or stopped and 2 means finished. The routines hold the
// counters by reference, so these are locals of the test that outlive the frames it runs.
class Host : public Component {};

Routine Mark(int& steps, WaitForSeconds wait) {
    ++steps;
    co_await wait;
    ++steps;
}

Routine MarkRealtime(int& steps, float seconds) {
    ++steps;
    co_await WaitForSecondsRealtime{seconds};
    ++steps;
}

Routine Child(int& steps) {
    co_await NextFrame{};
    ++steps;
}

// The two children run one after the other and each waits for a frame, so steps tells which of
// them has ended.
Routine Parent(int& steps, bool& parentDone) {
    co_await Child(steps);
    co_await Child(steps);
    parentDone = true;
}

class RoutineTest : public ::testing::Test {
protected:
    // The time scale is static and would carry over into the next test if one left it at zero.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    World world;
    // Declared after world, so the world exists before the host is created.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndResumesWhenTheTimeIsOver) {
    int steps = 0;
    host->StartRoutine(Mark(steps, WaitForSeconds{0.5f}));
    EXPECT_EQ(steps, 1);
    for (int i = 0; i < 4; ++i) world.RunFrame(0.1f);
    EXPECT_EQ(steps, 1);
    // Four frames give 0.4 s, short of 0.5. Two more are run so that rounding in the sum of 0.1
    // steps can't decide the result.
    world.RunFrame(0.1f);
    world.RunFrame(0.1f);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsOneFrame) {
    int steps = 0;
    host->StartRoutine(Mark(steps, WaitForSeconds{0.0f}));
    EXPECT_EQ(steps, 1);
    world.RunFrame(0.016f);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeWaits) {
    int scaled = 0;
    int realtime = 0;
    host->StartRoutine(Mark(scaled, WaitForSeconds{0.2f}));
    host->StartRoutine(MarkRealtime(realtime, 0.2f));
    Time::SetTimeScale(0.0f);
    // Ten frames pass 1 s of real time, well over 0.2, while scaled time stands still.
    for (int i = 0; i < 10; ++i) world.RunFrame(0.1f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(realtime, 2);
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i) world.RunFrame(0.1f);
    EXPECT_EQ(scaled, 2);
}

TEST_F(RoutineTest, StoppedByHandleNeverResumes) {
    int steps = 0;
    const RoutineHandle handle = host->StartRoutine(Mark(steps, WaitForSeconds{0.1f}));
    host->StopRoutine(handle);
    for (int i = 0; i < 5; ++i) world.RunFrame(0.1f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DiesWithItsComponentAndWithDeactivation) {
    int destroyedSteps = 0;
    int deactivatedSteps = 0;
    host->StartRoutine(Mark(destroyedSteps, WaitForSeconds{0.1f}));
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartRoutine(Mark(deactivatedSteps, WaitForSeconds{0.1f}));
    GameObject::Destroy(host->gameObject());
    other->gameObject()->SetActive(false);
    for (int i = 0; i < 5; ++i) world.RunFrame(0.1f);
    EXPECT_EQ(destroyedSteps, 1);
    EXPECT_EQ(deactivatedSteps, 1);
}

TEST_F(RoutineTest, AwaitingAChildRoutineWaitsForItsEnd) {
    int steps = 0;
    bool done = false;
    host->StartRoutine(Parent(steps, done));
    world.RunFrame(0.016f);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(done);
    for (int i = 0; i < 3; ++i) world.RunFrame(0.016f);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool open = false;
    int steps = 0;
    // The lambda captures nothing and takes references as parameters, because its temporary
    // closure is gone before the coroutine resumes; parameters are kept in the coroutine's frame.
    host->StartRoutine([](bool& flag, int& count) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        ++count;
    }(open, steps));
    for (int i = 0; i < 3; ++i) world.RunFrame(0.016f);
    EXPECT_EQ(steps, 0);
    open = true;
    world.RunFrame(0.016f);
    EXPECT_EQ(steps, 1);
}

}  // namespace
