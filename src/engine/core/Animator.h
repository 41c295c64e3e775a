#pragma once
// A minimal animation controller: named parameters (bool, trigger, float, int), named states with a
// length, and transitions taken when their condition holds (optionally only after the state has
// played through). Scene code reads the current state and its normalised time to drive motion.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {

class Animator : public Component {
public:
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::function<bool(Animator&)> condition;
        bool hasExitTime = false;  // wait until the state played once
        std::string consumesTrigger;
    };

    void AddState(const std::string& name, float length, bool loop = false);
    void AddTransition(Transition transition);
    // Transition on a trigger: fires once and consumes the trigger.
    void AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger);

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool IsTriggerSet(const std::string& name) const;

    // Jumps to a state, at the given normalised time.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    // Time in the state divided by its length (grows past 1 for states that do not loop).
    float normalizedTime() const;
    float speed = 1.0f;
    bool useUnscaledTime = false;

    Event<const std::string&> onStateEntered;

    // Advances by dt seconds; Update calls it with the frame time.
    void Advance(float dt);
    void Update() override;

private:
    struct State {
        float length = 1.0f;
        bool loop = false;
    };
    std::map<std::string, State> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
    std::string current_;
    float timeInState_ = 0.0f;
};

}  // namespace Engine
