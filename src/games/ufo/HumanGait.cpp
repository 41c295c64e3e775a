/*
 * Turns a speed and a mode into a pose, one Step at a time. Step first eases three weights towards
 * the mode's targets, then advances the walk phase and the clock, and last mixes the pose from all
 * of them, so old and new poses overlap while a mode changes.
 */
#include "games/ufo/HumanGait.h"

#include <algorithm>
#include <cmath>

#include "games/ufo/HumanFigure.h"

namespace Spatium {

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kBlendRate = 10.0f;  // per second: most of a change within a quarter second
constexpr float kSettled = 0.001f;

// Snaps to the target once within kSettled; AtRest compares the weights with exactly zero and
// depends on this.
float Towards(float value, float target, float k) {
    const float next = value + (target - value) * k;
    return std::abs(next - target) < kSettled ? target : next;
}
}  // namespace

void HumanGait::Step(float dt, float groundSpeed, Mode mode) {
    const float speed = std::max(groundSpeed, 0.0f);
    // Keeps the easing independent of frame length: dt = 0.1 gives k = 0.63, and two steps of 0.05
    // get equally far.
    const float k = 1.0f - std::exp(-kBlendRate * std::max(dt, 0.0f));
    stride_ = Towards(stride_, mode == Mode::Ground ? std::min(speed / kFullStride, 1.0f) : 0.0f, k);
    hanging_ = Towards(hanging_, mode == Mode::Hanging ? 1.0f : 0.0f, k);
    falling_ = Towards(falling_, mode == Mode::Falling ? 1.0f : 0.0f, k);
    if (mode == Mode::Ground) {
        cycles_ += rate * speed * dt / kStride;
    }
    clock_ = mode == Mode::Ground ? 0.0f : clock_ + dt;

    const float walk = std::sin(kTau * cycles_);
    // Off the ground the legs kick slowly in the beam and quickly while falling.
    const float kick = hanging_ * 12.0f * std::sin(kTau * 1.2f * clock_) + falling_ * 18.0f * std::sin(kTau * 2.5f * clock_);
    const float leg = kSwing * stride_ * walk + kick;
    Pose p;
    p.legL = leg;
    p.legR = -leg;
    // Each arm swings with the opposite leg.
    p.armL = -0.8f * leg;
    p.armR = 0.8f * leg;
    p.armRaise = hanging_ * 150.0f + falling_ * 110.0f + (hanging_ + falling_) * 8.0f * std::sin(kTau * 2.0f * clock_);
    p.legSpread = hanging_ * 4.0f + falling_ * 14.0f;
    p.sway = 3.0f * stride_ * walk;
    // Lowering of the hip when a straight leg swings out: at 30 degrees, 0.24 * (1 - 0.866) =
    // 0.032.
    p.dip = HumanFigure::kHipHeight * (1.0f - std::cos((kSwing * stride_ * walk) * (kTau / 360.0f)));
    pose_ = p;
}

bool HumanGait::AtRest() const { return stride_ == 0.0f && hanging_ == 0.0f && falling_ == 0.0f; }

}  // namespace Spatium
