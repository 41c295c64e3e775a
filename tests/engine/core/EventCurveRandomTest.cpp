// Events, curves and the random source.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace {

using namespace Engine;

// Raises events while their handlers change the subscriptions, evaluates curves at and beyond
// their keys, and draws from seeded random generators. Subscribe hands back a Subscription that
// owns the registration, so a handler is no longer called once that object is reset or leaves its
// scope. Handlers append to a local vector or bump a counter, and the tests read those as soon as
// Raise returns, so handlers have to run synchronously.
TEST(EventTest, HandlerUnsubscribedDuringARaiseIsNotCalledAnymore) {
    Event<int> event;
    std::vector<int> calls;
    Subscription second;
    Subscription first = event.Subscribe([&](int v) {
        calls.push_back(v);
        second.Reset();  // the second handler must not run in this raise
    });
    second = event.Subscribe([&](int v) { calls.push_back(100 + v); });
    Subscription third = event.Subscribe([&](int v) { calls.push_back(200 + v); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 201}));
    {
        Subscription scoped = event.Subscribe([&](int v) { calls.push_back(300 + v); });
    }
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 202}));
}

TEST(EventTest, HandlerSubscribedDuringARaiseWaitsForTheNextOne) {
    Event<> event;
    int late = 0;
    Subscription added;
    Subscription first = event.Subscribe([&] {
        // Without the Active check the second raise would replace the subscription made in the
        // first one.
        if (!added.Active()) added = event.Subscribe([&] { ++late; });
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(CurveTest, ClampsOutsideItsKeysAndInterpolatesBetween) {
    const Curve linear = Curve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
    struct Case {
        float time;
        float value;
    };
    // The keys lie at times 1 and 3, so time 2 is halfway: 10 + 0.5 * (30 - 10) = 20, while -5 and
    // 9 take the nearest key's value.
    for (const Case c : {Case{-5.0f, 10.0f}, Case{1.0f, 10.0f}, Case{2.0f, 20.0f}, Case{3.0f, 30.0f}, Case{9.0f, 30.0f}}) {
        EXPECT_NEAR(linear.Evaluate(c.time), c.value, 1e-4f) << "at " << c.time;
    }
    EXPECT_FLOAT_EQ(linear.LastKeyTime(), 3.0f);
    EXPECT_FLOAT_EQ(Curve().LastKeyTime(), 0.0f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(1.0f), 0.0f);
    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
}

TEST(RandomTest, FloatsIncludeBothEndsIntegersExcludeTheUpper) {
    Random random(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        const float f = random.Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
        sawMin |= (v == 0);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_FLOAT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    // Reversed bounds are accepted and still give a value between the two.
    const float reversed = random.Range(4.0f, 2.0f);
    EXPECT_GE(reversed, 2.0f);
    EXPECT_LE(reversed, 4.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
