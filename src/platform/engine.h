#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/view_object.h"

// Source of clock time in seconds. Tests replace it with a FixedClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// Advances by a fixed step on every reading: one reading per frame gives frames of `step` seconds.
class FixedClock final : public Clock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_ += step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
    double now_ = 0;
};

// Frame times, read by game code; written only by the engine once per frame.
class Time {
public:
    static float deltaTime();              // scaled seconds of this frame
    static float unscaledDeltaTime();      // real seconds of this frame (clamped)
    static float time();                   // scaled seconds since start
    static double realtimeSinceStartup();  // clock seconds since start
    static long frameCount();              // frames begun so far
    static float timeScale();
    static void SetTimeScale(float scale);
};

// What a backend plugs into the frame: input before Update, drawing between LateUpdate and the
// end-of-frame routines.
struct FrameHooks {
    std::function<void()> input;
    std::function<void()> render;
};

// The single-threaded frame loop and the owner of the scene tree:
//   input -> Start of new components -> Update -> routines (next frame, seconds, conditions) and
//   Invoke calls -> LateUpdate -> render -> routines waiting for the end of the frame ->
//   deferred destroys -> a pending scene replacement.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine* Current() { return current_; }
    static Engine& Get();

    void Frame();
    // Runs frames until Quit, or `maxFrames` frames when it is positive, each followed by
    // WaitForNextFrame.
    void Run(long maxFrames = 0);

    // Frame pacing: at most `frameRate` frames a second (0: unpaced, as tests and bounded
    // headless runs want; the display sets it for a window without vertical sync).
    double frameRate = 0;
    // Waits until the next frame is due, through `waitUntil` (sleeping by default); returns at
    // once when unpaced or late. A late frame is made up for by the next wait; a stall is not
    // caught up with a burst of frames.
    void WaitForNextFrame();
    // How WaitForNextFrame waits until a steady-clock time. A program that also waits on
    // something else (a transfer's news) may return early: the next frame then starts at once,
    // and the one after is due as planned.
    std::function<void(std::chrono::steady_clock::time_point due)> waitUntil;
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Destroys every object (each OnDestroy runs); the engine stays usable for tests.
    void DestroyEverything();

    FrameHooks hooks;
    // A frame longer than this (a stall while loading or dragging) counts as this long.
    double maxDeltaTime = 0.25;

    ViewObject& SceneRoot() { return *sceneRoot_; }
    ViewObject& KeptRoot() { return *keptRoot_; }
    // Destroys every object not kept across loads, now (each OnDisable and OnDestroy runs).
    void ClearScene();

    RoutineScheduler& routines() { return scheduler_; }
    Clock& clock() { return *clock_; }
    size_t componentCount() const { return registry_.size(); }

    // Runs `action` at the end of the current frame, after the deferred destroys.
    void AtEndOfFrame(std::function<void()> action) { endOfFrame_.push_back(std::move(action)); }

private:
    friend class Component;
    friend class ViewObject;
    friend class Time;

    struct Invocation {
        Component* host;
        std::weak_ptr<void> life;
        std::string name;
        std::function<void()> action;
        double deadline;
        long stamp;
        bool cancelled = false;
    };

    void Register(Component* c);
    void Unregister(Component* c);
    void QueueStart(Component* c) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
    }
    void QueueDestroy(ViewObject* o) { pendingDestroys_.push_back(Ref<ViewObject>(o)); }
    void RunStarts();
    void RunInvokes();
    void RunDestroys();
    void DestroyNow(ViewObject* o);
    bool Teardown(ViewObject* o);

    static Engine* current_;
    std::unique_ptr<Clock> clock_;
    RoutineScheduler scheduler_;
    std::unique_ptr<ViewObject> sceneRoot_, keptRoot_;
    std::vector<Component*> registry_;
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<ViewObject>> pendingDestroys_;
    std::vector<Invocation> invokes_;
    std::vector<Invocation> dueInvokes_;  // being called now; a cancel still reaches them
    std::vector<std::function<void()>> endOfFrame_;
    size_t registryHoles_ = 0;
    bool quitRequested_ = false;

    std::chrono::steady_clock::time_point nextDue_{};
    double startClock_ = 0, lastClock_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, timeScale_ = 1;
    double realtime_ = 0;
    long frameCount_ = 0;
};
