#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace mf {

// What a routine waits for between its steps.
struct RoutineWait {
    enum class Kind { None, Seconds, EndOfFrame };
    Kind kind = Kind::None;
    float seconds = 0.0f;
};

// A routine written as a C++20 coroutine: `co_await wait(1.0f)`, `co_await endOfFrame()`.
// It does nothing until the engine starts it (Behaviour::startRoutine); the engine then
// resumes it when its wait is over, in game time.
class Routine {
public:
    struct promise_type {
        RoutineWait pending;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Engine only: takes the coroutine over.
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().pending = wait; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(float seconds) { return {{RoutineWait::Kind::Seconds, seconds}}; }
inline WaitAwaiter endOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0.0f}}; }

// Identifies a started routine so that its owner can stop it; empty until set.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace mf
