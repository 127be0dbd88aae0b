#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace hp {

// What a suspended routine waits for; the engine resumes it once satisfied.
struct Wait {
    enum class Kind { none, scaledTime, unscaledTime, nextFrame };
    Kind kind = Kind::none;
    double until = 0;          // game or real seconds
    std::int64_t frame = 0;    // the frame it was suspended in
};

// Clock readings for the awaitables; supplied by the engine.
double currentGameTime();
double currentUnscaledTime();
std::int64_t currentFrame();

// A timed routine: runs at once up to its first wait, then is resumed by the
// engine's scheduler. Owned by the scheduler after startCoroutine().
class Coroutine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { release(); }

    bool done() const { return !handle_ || handle_.done(); }
    const Wait& wait() const { return handle_.promise().wait; }
    void resume() {
        handle_.resume();
        if (handle_.done() && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit Coroutine(Handle h) : handle_(h) {}
    void release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

// co_await waitForSeconds(1.0f): game (scaled) seconds; frozen at time scale 0.
inline WaitAwaiter waitForSeconds(float seconds) {
    return {Wait{Wait::Kind::scaledTime, currentGameTime() + seconds, currentFrame()}};
}
// Real seconds, unaffected by the time scale.
inline WaitAwaiter waitForSecondsRealtime(float seconds) {
    return {Wait{Wait::Kind::unscaledTime, currentUnscaledTime() + seconds, currentFrame()}};
}
inline WaitAwaiter nextFrame() { return {Wait{Wait::Kind::nextFrame, 0, currentFrame()}}; }

}  // namespace hp
