#pragma once

// The one engine header that includes <coroutine> (through Coroutines.h): routines are C++20 coroutines
// returning sky::Routine, started with Component::StartCoroutine.
//
//   sky::Routine Blink() {
//       co_await sky::wait::Seconds(0.5f);      // game time, stands still at time scale 0
//       co_await sky::wait::RealSeconds(1.0f);  // real time, runs on during a pause
//       co_await sky::wait::NextFrame();
//       co_await sky::wait::Until([this] { return ready; });
//   }

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutines.h"

namespace sky {

class Scheduler;

struct RoutineId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineId id;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace wait {

enum class Kind { GameSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Condition };

// One awaitable for every kind of wait; the scheduler parks the routine by kind.
struct Awaiter {
    Kind kind;
    double seconds = 0.0;
    std::function<bool()> condition;
    bool wantWhen = true;  // resume when condition() == wantWhen

    bool await_ready() const { return kind == Kind::Condition && condition() == wantWhen; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const {}
};

inline Awaiter Seconds(double s) { return Awaiter{Kind::GameSeconds, s, {}}; }
inline Awaiter RealSeconds(double s) { return Awaiter{Kind::RealSeconds, s, {}}; }
inline Awaiter NextFrame() { return Awaiter{Kind::NextFrame, 0.0, {}}; }
inline Awaiter EndOfFrame() { return Awaiter{Kind::EndOfFrame, 0.0, {}}; }
inline Awaiter FixedStep() { return Awaiter{Kind::FixedStep, 0.0, {}}; }
inline Awaiter Until(std::function<bool()> condition) {
    return Awaiter{Kind::Condition, 0.0, std::move(condition), true};
}
inline Awaiter While(std::function<bool()> condition) {
    return Awaiter{Kind::Condition, 0.0, std::move(condition), false};
}

}  // namespace wait
}  // namespace sky
