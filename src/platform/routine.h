#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Frame routines: C++20 coroutines stepped by the frame loop.
//
//   Routine Fade(float seconds) {
//       co_await WaitSeconds{seconds};   // scaled time, resumes after Update
//       co_await NextFrame{};            // resumes after the next frame's Update
//       co_await EndOfFrame{};           // resumes after this frame is drawn
//       co_await Other();                // runs Other as a child and waits for it to end
//       co_await handle;                 // waits for a routine started elsewhere to end
//   }
//
// A routine runs on a host component (Component::StartRoutine); its first step runs inside the
// start call. It stops when its host's view object is deactivated or destroyed. A stopped routine
// is never resumed again; code after a self-stop runs on until the routine's next wait.

class Component;
struct RoutineState;

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds = 0;
};
// Resumes after Update on the first frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
};

// Handle of a started routine. An empty handle is what a refused start returns; a handle stays
// valid after its routine ends (IsRunning tells), like a stored coroutine reference.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    // True while the routine has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineState* state;
        int kind;
        double value;
        std::function<bool()> condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    struct JoinAwaiter {
        RoutineState* state;
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        bool await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(NextFrame) noexcept;
        WaitAwaiter await_transform(EndOfFrame) noexcept;
        WaitAwaiter await_transform(WaitSeconds w) noexcept;
        WaitAwaiter await_transform(WaitUntil w) noexcept;
        JoinAwaiter await_transform(Routine&& child) noexcept;
        JoinAwaiter await_transform(const RoutineHandle& other) noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Bookkeeping of one started routine; owned by the scheduler.
struct RoutineState {
    enum Wait { None, Frame, EndFrame, Seconds, Until, Join };

    Routine::Handle coro;
    Component* host = nullptr;
    std::weak_ptr<void> hostLife;
    Wait wait = None;
    long stamp = 0;       // frame count or phase tick at suspension
    double deadline = 0;  // for Seconds
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> joined;  // what a Join waits for
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::vector<std::weak_ptr<RoutineState>> children;  // awaited child routines, stopped with us
    bool done = false;
    bool stopped = false;
    bool running = false;

    bool Ended() const { return done || stopped; }
};

// Steps routines for one engine. Game code reaches it through Component.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAllOf(Component* host);

    // Frame phases, called by the engine after it has set frame, time and tick.
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();
    void DestroyAll();

    long frame = 0;   // frames run so far
    double time = 0;  // scaled seconds
    long tick = 0;    // raised when a phase starts, so waits can tell "before" from "during"

    // Used by the awaiters.
    void Suspend(RoutineState* state, int kind, double value, std::function<bool()> condition);
    bool Join(RoutineState* waiter, std::shared_ptr<RoutineState> target);
    std::shared_ptr<RoutineState> Adopt(RoutineState* parent, Routine::Handle child);

    // Routines that have neither ended nor been stopped.
    size_t LiveCount() const {
        size_t n = 0;
        for (auto& s : routines_) n += !s->Ended();
        return n;
    }

private:
    void Step(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Compact();
    std::shared_ptr<RoutineState> Register(Component* host, Routine::Handle coro);

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<RoutineState>> snapshot_;
    bool dirty_ = false;
};
