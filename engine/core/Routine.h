#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class RoutineScheduler;

// Identifies a started routine; stays valid (and reads as finished) after the routine ends.
struct RoutineHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != UINT32_MAX; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for. Set by the awaitables below; read by the scheduler.
struct RoutineWait {
    enum class Kind : uint8_t {
        None,
        NextFrame,
        ScaledSeconds,
        RealSeconds,
        Condition,
        EndOfFrame,
        PhysicsStep,
        OtherRoutine
    };
    Kind kind = Kind::None;
    double until = 0.0;
    bool (*condition)(const void*) = nullptr;
    const void* conditionState = nullptr;
    RoutineHandle other;

    static RoutineWait Of(Kind kind, double until = 0.0) {
        RoutineWait wait;
        wait.kind = kind;
        wait.until = until;
        return wait;
    }
};

struct RoutineChildAwaiter;

// The return type of a routine: a C++20 coroutine that co_awaits the waits below.
//     Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
// A Routine does nothing until it is given to Component::StartCoroutine, or awaited by another
// routine, which then waits until it has finished. Write routines as member functions: a lambda's
// captures live in the lambda object, not in the routine, and die with a temporary lambda.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine starts it on the awaiting routine's component and resumes when it ends.
    RoutineChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct RoutineChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

inline RoutineChildAwaiter Routine::operator co_await() && {
    return RoutineChildAwaiter{std::move(*this)};
}

namespace detail {
// Base of the awaitables: fills in the wait of the suspending routine.
struct WaitAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void SetWait(Routine::Handle routine, const RoutineWait& wait);
double NowScaled(Routine::Handle routine);
double NowReal(Routine::Handle routine);
bool IsRunning(Routine::Handle routine, RoutineHandle other);
}  // namespace detail

// Resumes in the next frame's routine phase.
struct NextFrame : detail::WaitAwaitable {
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::Of(RoutineWait::Kind::NextFrame));
    }
};

// Resumes once this many scaled seconds have passed; at a tiny time scale it stands still.
struct WaitForSeconds : detail::WaitAwaitable {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::Of(RoutineWait::Kind::ScaledSeconds, detail::NowScaled(h) + seconds));
    }
};

// Resumes once this many real seconds have passed, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitAwaitable {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::Of(RoutineWait::Kind::RealSeconds, detail::NowReal(h) + seconds));
    }
};

// Resumes in the first routine phase, from the next frame on, in which the condition holds.
template <class Condition>
struct WaitUntil : detail::WaitAwaitable {
    Condition condition;
    explicit WaitUntil(Condition c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) const {
        RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::Condition);
        wait.condition = [](const void* self) { return static_cast<const WaitUntil*>(self)->condition(); };
        wait.conditionState = this;
        detail::SetWait(h, wait);
    }
};

// Resumes at the end of the current frame, after every LateUpdate.
struct WaitForEndOfFrame : detail::WaitAwaitable {
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::Of(RoutineWait::Kind::EndOfFrame));
    }
};

// Resumes after the next physics step and its trigger callbacks.
struct WaitForFixedUpdate : detail::WaitAwaitable {
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h, RoutineWait::Of(RoutineWait::Kind::PhysicsStep));
    }
};

// Resumes once the routine started elsewhere has finished (at once if it already has).
struct WaitForRoutine {
    RoutineHandle other;
    explicit WaitForRoutine(RoutineHandle h) : other(h) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        if (!detail::IsRunning(h, other)) return false;
        RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::OtherRoutine);
        wait.other = other;
        detail::SetWait(h, wait);
        return true;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
