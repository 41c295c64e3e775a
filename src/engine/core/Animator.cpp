/*
 * Runs a small state machine: each Advance moves the clock of the current state, wraps it if the
 * state loops, then takes at most one transition. Transitions are tried in the order they were
 * added, so the earlier one wins when several hold. Every change of state after the first goes
 * through Play, which raises onStateEntered.
 */
#include "engine/core/Animator.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"

namespace Engine {

void Animator::AddState(const std::string& name, float length, bool loop) {
    // A length of zero or less becomes 1, because normalizedTime and the loop wrap divide by it.
    states_[name] = State{length > 0.0f ? length : 1.0f, loop};
    // The first state added becomes current without raising onStateEntered.
    if (current_.empty()) current_ = name;
}

void Animator::AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

void Animator::AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger) {
    Transition t;
    t.from = from;
    t.to = to;
    // The condition only reads the trigger; Advance clears it once the transition is taken, so
    // until then it stays set.
    t.condition = [trigger](Animator& a) { return a.IsTriggerSet(trigger); };
    t.consumesTrigger = trigger;
    AddTransition(std::move(t));
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(const std::string& name) const {
    const auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const auto it = states_.find(state);
    // Checked before anything changes, so an unknown name leaves the current state and its time
    // alone.
    if (it == states_.end()) throw std::out_of_range("Animator has no state '" + state + "'");
    current_ = state;
    timeInState_ = normalizedTime * it->second.length;
    onStateEntered.Raise(current_);
}

float Animator::normalizedTime() const {
    const auto it = states_.find(current_);
    if (it == states_.end()) return 0.0f;
    return timeInState_ / it->second.length;
}

void Animator::Advance(float dt) {
    if (current_.empty()) return;
    timeInState_ += dt * speed;
    const State& state = states_.at(current_);
    // Keeps the overshoot: with length 2, a time of 4.5 becomes 0.5.
    if (state.loop && timeInState_ >= state.length) timeInState_ = std::fmod(timeInState_, state.length);
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        // A transition from any state must not keep restarting its own target; one that names its
        // from state may re-enter it.
        if (t.to == current_ && t.from.empty()) continue;
        if (t.hasExitTime && normalizedTime() < 1.0f) continue;
        if (t.condition && !t.condition(*this)) continue;
        if (!t.consumesTrigger.empty()) triggers_[t.consumesTrigger] = false;
        Play(t.to);
        break;
    }
}

void Animator::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace Engine
