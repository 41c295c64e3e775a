#pragma once
// Timed routines as C++20 coroutines. A routine runs synchronously up to its first wait, then the
// world resumes it at frame boundaries (after Update) once its wait is over:
//   co_await WaitForSeconds{1.5f};          scaled time: frozen while the time scale is 0
//   co_await WaitForSecondsRealtime{1.0f};  real time
//   co_await NextFrame{};                   exactly one frame
//   co_await WaitUntil{[&] { return done; }};
//   co_await OtherRoutine();                runs the other routine and waits for it to end
// GCC 12 mishandles a temporary with a non-trivial capture inside a co_await expression (the
// capture is freed too early): name such a wait first, `WaitUntil w{...}; co_await std::move(w);`.
// Every wait, even of 0 seconds, yields at least one frame. Routines belong to a component and die
// with it (or when its object is deactivated).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledTime, RealTime, Condition };
    Kind kind = Kind::None;
    std::uint64_t suspendedAtFrame = 0;
    double until = 0.0;
    std::function<bool()> condition;
};

class Routine;

namespace detail {

struct RoutineShared {
    bool finished = false;
};

struct RoutinePromise {
    RoutineWait wait;
    std::exception_ptr error;
    std::shared_ptr<RoutineShared> shared = std::make_shared<RoutineShared>();

    // A stopped routine counts as finished for whoever waits on it.
    ~RoutinePromise() { shared->finished = true; }

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        shared->finished = true;
        return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
        RoutinePromise* promise;
        RoutineWait wait;
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) { promise->wait = std::move(wait); }
        void await_resume() const noexcept {}
    };

    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    Awaiter await_transform(Routine&& child);
};

}  // namespace detail

class Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine, for stopping it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace Engine
