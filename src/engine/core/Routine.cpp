/*
 * Turns each co_await operand into an awaiter that carries a RoutineWait. When the coroutine
 * suspends, the awaiter moves that wait into the promise, where World::ResumeRoutines reads it to
 * decide when to go on. Awaiting another routine goes through the current world, which starts the
 * child.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine::detail {
namespace {

RoutinePromise::Awaiter Suspend(RoutinePromise* p, RoutineWait::Kind kind, double until = 0.0,
                                std::function<bool()> condition = {}) {
    RoutineWait wait;
    wait.kind = kind;
    // The frame stamp lets the world hold the routine back until a later frame, even when its wait
    // is already over.
    wait.suspendedAtFrame = Time::frameCount();
    wait.until = until;
    wait.condition = std::move(condition);
    return RoutinePromise::Awaiter{p, std::move(wait)};
}

}  // namespace

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitForSeconds w) {
    // The deadline is absolute: at time 10, a wait of 1.5 ends at 11.5.
    return Suspend(this, RoutineWait::Kind::ScaledTime, Time::time() + w.seconds);
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    return Suspend(this, RoutineWait::Kind::RealTime, Time::unscaledTime() + w.seconds);
}

RoutinePromise::Awaiter RoutinePromise::await_transform(NextFrame) {
    return Suspend(this, RoutineWait::Kind::Frame);
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitUntil w) {
    return Suspend(this, RoutineWait::Kind::Condition, 0.0, std::move(w.condition));
}

RoutinePromise::Awaiter RoutinePromise::await_transform(WaitWhile w) {
    auto condition = std::move(w.condition);
    return Suspend(this, RoutineWait::Kind::Condition, 0.0, [condition] { return !condition(); });
}

RoutinePromise::Awaiter RoutinePromise::await_transform(Routine&& child) {
    return World::Current()->AwaitChild(std::move(child));
}

}  // namespace Engine::detail
