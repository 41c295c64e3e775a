/*
 * Steps particle systems by hand with Simulate and checks emission, lifetime, motion and the
 * billboards built for drawing. Time passes only through these calls, so the expected counts
 * follow from the step lengths. Emission and playing are separate states: a system that has ceased
 * to emit still plays until its last particle is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Sets a quiet base: no steady rate, one cycle of a second and a fixed seed. Particles then
    // come only from the bursts or Emit calls a test adds.
    ParticleSystem* Make() {
        GameObject* object = world.CreateObject("Emitter");
        auto* p = object->AddComponent<ParticleSystem>();
        p->randomSeed = 3;
        p->rateOverTime = 0.0f;
        p->startLifetime = 1.0f;
        p->startSpeed = 2.0f;
        p->looping = false;
        p->duration = 1.0f;
        return p;
    }
    World world;
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeAndParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem* p = Make();
    p->bursts = {{0.0f, 10}, {0.5f, 5}};
    EXPECT_TRUE(p->isPlaying());  // plays on awake
    p->Simulate(0.1f);
    EXPECT_EQ(p->particleCount(), 10);
    p->Simulate(0.3f);
    EXPECT_EQ(p->particleCount(), 10);
    p->Simulate(0.2f);  // passes 0.5
    EXPECT_EQ(p->particleCount(), 15);
    p->Simulate(0.55f);  // the first ten are 1.05 s old (a particle ages from the step after its birth)
    EXPECT_EQ(p->particleCount(), 5);
    EXPECT_FALSE(p->isEmitting());  // the 1-second cycle is over and does not loop
    // The five particles of the second burst are 0.55 s old and keep the system playing.
    EXPECT_TRUE(p->isPlaying());
    p->Simulate(1.0f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndTheRateEmitsSteadily) {
    ParticleSystem* p = Make();
    p->looping = true;
    // Far longer than the test runs, so no particle dies and the count equals the total emitted.
    p->startLifetime = 100.0f;
    p->bursts = {{0.0f, 3}};
    p->rateOverTime = 10.0f;
    for (int i = 0; i < 25; ++i) p->Simulate(0.1f);  // 2.5 cycles: bursts at 0, 1 and 2 s
    EXPECT_EQ(p->particleCount(), 3 * 3 + 25);
    p->maxParticles = 40;
    // Another second would add ten by rate and three by the burst at 3 s, taking 34 to 47, so the
    // limit of 40 cuts in.
    p->Simulate(1.0f);
    EXPECT_EQ(p->particleCount(), 40);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishOrClearsThem) {
    ParticleSystem* p = Make();
    // With looping on, the cycle cannot end by itself, so a change in isEmitting comes from Stop
    // or Play.
    p->looping = true;
    p->Emit(15);
    EXPECT_EQ(p->particleCount(), 15);
    p->Stop();
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());  // live particles finish
    p->Simulate(0.5f);
    EXPECT_EQ(p->particleCount(), 15);
    p->Play();
    EXPECT_TRUE(p->isEmitting());
    p->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, StopAndPlayReachChildSystems) {
    ParticleSystem* parent = Make();
    GameObject* childObject = world.CreateObject("Child", parent->transform());
    // The child is found through the transform hierarchy; passing false to Stop below leaves it
    // running.
    auto* child = childObject->AddComponent<ParticleSystem>();
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    parent->Stop(false);
    EXPECT_TRUE(child->isEmitting());
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheConeAndFallWithGravity) {
    ParticleSystem* p = Make();
    p->shapeAngle = 0.0f;  // straight along forward (+Z)
    p->gravityModifier = 1.0f;
    p->transform()->SetPosition({1, 2, 3});
    p->Emit(1);
    p->Simulate(0.5f);
    const Particle& particle = p->particles().at(0);
    EXPECT_NEAR(particle.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(particle.position.z, 3.0f + 2.0f * 0.5f, 1e-4f);
    // Velocity after half a second is exact, but the height is only checked to have dropped, as
    // the distance fallen depends on how a step integrates it.
    EXPECT_NEAR(particle.velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_LT(particle.position.y, 2.0f);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    // A wide cone spreads the directions, so equal velocities show that both systems drew the same
    // random numbers.
    a->shapeAngle = b->shapeAngle = 60.0f;
    a->Emit(5);
    b->Emit(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

TEST_F(ParticleSystemTest, BillboardsFaceTheViewerAndFollowSizeAndColourOverLife) {
    ParticleSystem* p = Make();
    // Without speed the particle stays at the origin, so the corners depend on its size alone.
    p->startSpeed = 0.0f;
    p->startSize = 2.0f;
    p->sizeOverLifetime = Curve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
    p->colorOverLifetime = ColorGradient{{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}};
    p->Emit(1);
    p->Simulate(0.5f);
    std::vector<ImmediateVertex> out;
    p->BuildGeometry(ViewInfo{}, out);
    ASSERT_EQ(out.size(), 6u);
    // Half-way through its life: size 2 × 0.75, colour half-way to transparent red.
    EXPECT_NEAR(out[2].position.x - out[0].position.x, 1.5f, 1e-4f);
    EXPECT_NEAR(out[2].position.y - out[0].position.y, 1.5f, 1e-4f);
    EXPECT_NEAR(out[0].position.z, 0.0f, 1e-6f);
    EXPECT_NEAR(out[0].color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(out[0].color.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace Engine
