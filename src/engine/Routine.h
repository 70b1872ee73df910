#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace capy {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, RealtimeSeconds, Until };
    Kind kind = Kind::NextFrame;
    double until = 0;                // end time for Seconds / RealtimeSeconds
    std::function<bool()> condition; // for Until
    std::int64_t sinceFrame = 0;     // never resumes on the frame it suspended
};

/// A timed routine: a C++20 coroutine that a component starts with StartRoutine.
/// Waits: `co_await WaitForSeconds{1}`, `co_await WaitForSecondsRealtime{1}`, `co_await NextFrame{}`,
/// `co_await WaitUntil{[]{ return ready; }}`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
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
    /// Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
/// Frame count and times of the running engine, for the awaiters.
std::int64_t CurrentFrame();
double CurrentTime();
double CurrentRealtime();
} // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Seconds, detail::CurrentTime() + seconds, {}, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {
            RoutineWait::Kind::RealtimeSeconds, detail::CurrentRealtime() + seconds, {}, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0, {}, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Until, 0, condition, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

} // namespace capy
