/*
 * Runs coroutines in steps tied to the frame loop. Start or Adopt records a coroutine and runs it
 * to its first wait; each co_await goes through await_transform to an awaiter, which stores the
 * wait in the RoutineState through Suspend or Join. The two Resume phases step routines whose wait
 * is over, while a joined routine wakes its waiters from Finish. Finish also destroys the
 * coroutine frame, or leaves that to Compact while a running step still needs it, and Compact then
 * drops the record.
 */
#include "platform/routine.h"

#include <algorithm>
#include <exception>

#include "platform/component.h"
#include "platform/console.h"
#include "platform/engine.h"

namespace {
RoutineScheduler& Scheduler() { return Engine::Get().routines(); }
}  // namespace

bool RoutineHandle::IsRunning() const { return state_ && !state_->Ended(); }

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrowing gives access to the exception's type. Since it is swallowed here, the
        // coroutine goes on to its final suspend and counts as done, so its waiters wake as usual.
        throw;
    } catch (const std::exception& e) {
        Console::Error(std::string("A routine ended on an exception: ") + e.what());
    } catch (...) {
        Console::Error("A routine ended on an unknown exception");
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) noexcept {
    return {state, RoutineState::Frame, 0, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) noexcept {
    return {state, RoutineState::EndFrame, 0, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) noexcept {
    return {state, RoutineState::Seconds, w.seconds, {}};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) noexcept {
    return {state, RoutineState::Until, 0, std::move(w.condition)};
}
Routine::JoinAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
    // The child runs its first step right here, before the parent suspends. If it ends in that
    // step, or the routine is empty, await_ready is true and the parent goes straight on.
    return {state, Scheduler().Adopt(state, child.Release())};
}
Routine::JoinAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) noexcept {
    return {state, other.State()};
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    Scheduler().Suspend(state, kind, value, std::move(condition));
}

bool Routine::JoinAwaiter::await_ready() const noexcept { return !target || target->Ended(); }

bool Routine::JoinAwaiter::await_suspend(std::coroutine_handle<>) noexcept { return Scheduler().Join(state, target); }

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Register(Component* host, Routine::Handle coro) {
    auto state = std::make_shared<RoutineState>();
    state->coro = coro;
    state->host = host;
    if (host) state->hostLife = host->LifeToken();
    // The promise keeps a plain pointer, so the record must outlive the frame; routines_ holds it
    // until Compact sees the frame gone.
    coro.promise().state = state.get();
    routines_.push_back(state);
    return state;
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = Register(host, routine.Release());
    Step(state);
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(RoutineState* parent, Routine::Handle child) {
    if (!child) return nullptr;
    auto state = Register(parent->host, child);
    // A routine that loops over children would otherwise keep a record of every one it awaited.
    std::erase_if(parent->children, [](const std::weak_ptr<RoutineState>& c) {
        auto s = c.lock();
        return !s || (s->Ended() && !s->running);
    });
    parent->children.push_back(state);
    Step(state);
    return state;
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state) {
    // Resuming a coroutine that is already executing is undefined, hence the running check. The
    // old wait is cleared before the resume, because the coroutine stores its next one during it.
    if (state->Ended() || state->running) return;
    state->wait = RoutineState::None;
    state->joined.reset();
    state->running = true;
    state->coro.resume();
    state->running = false;
    if (state->coro.done()) state->done = true;
    if (state->Ended()) Finish(state);
}

namespace {
// A child that is still on the stack may read arguments that live in its parents' frames, so
// those frames outlive it; Compact destroys them once it has suspended.
bool ChildRunning(const RoutineState& state) {
    for (auto& c : state.children)
        if (auto child = c.lock(); child && (child->running || ChildRunning(*child))) return true;
    return false;
}
}  // namespace

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->coro && !state->running && !ChildRunning(*state)) {
        state->coro.destroy();
        state->coro = {};
    }
    state->joined.reset();
    state->condition = nullptr;
    dirty_ = true;
    // A routine that ended wakes whoever waits on it at once; one that was stopped lets them go
    // on at the next frame, so a stop never runs foreign code inside the caller.
    auto waiters = std::move(state->waiters);
    for (auto& w : waiters) {
        auto waiter = w.lock();
        // A waiter may have been stopped or moved on to another wait since it joined; only one
        // still waiting on this routine is woken.
        if (!waiter || waiter->Ended() || waiter->wait != RoutineState::Join || waiter->joined != state) continue;
        if (state->done) {
            Step(waiter);
        } else {
            waiter->wait = RoutineState::Frame;
            waiter->stamp = frame;
            waiter->joined.reset();
        }
    }
}

void RoutineScheduler::Suspend(RoutineState* state, int kind, double value, std::function<bool()> condition) {
    state->wait = static_cast<RoutineState::Wait>(kind);
    switch (state->wait) {
        case RoutineState::Frame:
        case RoutineState::Until: state->stamp = frame; break;
        // Ticks are compared here because this wait may end within the same frame. With tick 7 at
        // suspension, the end phase raises it to 8 and 7 < 8 resumes; a wait begun inside that
        // phase has stamp 8 and stays until the next end phase.
        case RoutineState::EndFrame: state->stamp = tick; break;
        case RoutineState::Seconds:
            state->stamp = frame;
            // At time 10 a wait of 0.5 is due once time reaches 10.5. Even a zero wait lasts until
            // a later frame, as the frame stamp must be passed too.
            state->deadline = time + value;
            break;
        default: break;
    }
    state->condition = std::move(condition);
}

bool RoutineScheduler::Join(RoutineState* waiter, std::shared_ptr<RoutineState> target) {
    if (!target || target->Ended()) return false;
    waiter->wait = RoutineState::Join;
    for (auto& s : routines_)
        if (s.get() == waiter) {
            target->waiters.push_back(s);
            break;
        }
    waiter->joined = std::move(target);
    return true;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->Ended()) return;
    // Marked first so that finishing a child does not wake this routine. Children are stopped
    // before the parent's frame goes, because they may refer to values in it.
    state->stopped = true;
    for (auto& c : state->children)
        if (auto child = c.lock()) Stop(child);
    // A running routine is destroyed by Step once it reaches its next wait.
    if (!state->running) Finish(state);
}

void RoutineScheduler::StopAllOf(Component* host) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        // An index and a copied pointer stay valid if destroying a frame runs destructors that
        // start routines and make routines_ grow.
        auto s = routines_[i];
        if (s->host == host) Stop(s);
    }
}

void RoutineScheduler::ResumeAfterUpdate() {
    ++tick;
    // Stepping can add to routines_, so the phase walks a copy, and routines started meanwhile are
    // not visited. snapshot_ is a single member, so a phase must not be entered from inside a
    // routine.
    snapshot_ = routines_;
    for (auto& s : snapshot_) {
        if (s->Ended()) continue;
        // A routine without a host also has an expired token; the host check keeps it running.
        if (s->hostLife.expired() && s->host) {
            Stop(s);
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case RoutineState::Frame: ready = frame > s->stamp; break;
            case RoutineState::Seconds: ready = frame > s->stamp && time >= s->deadline; break;
            case RoutineState::Until:
                if (frame <= s->stamp) break;
                if (!s->condition) {
                    ready = true;
                    break;
                }
                // The condition may stop its own routine; the stop then waits until it returns.
                s->running = true;
                ready = s->condition();
                s->running = false;
                if (s->Ended()) {
                    Finish(s);
                    ready = false;
                }
                break;
            default: break;
        }
        if (ready) Step(s);
    }
    snapshot_.clear();
    Compact();
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    long phase = ++tick;
    snapshot_ = routines_;
    for (auto& s : snapshot_)
        if (!s->Ended() && s->wait == RoutineState::EndFrame && s->stamp < phase) Step(s);
    snapshot_.clear();
    Compact();
}

void RoutineScheduler::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (!s->Ended()) return false;
        if (s->coro && !s->running && !ChildRunning(*s)) {
            s->coro.destroy();
            s->coro = {};
        }
        return !s->coro;
    });
}

void RoutineScheduler::DestroyAll() {
    // Every record is marked and unlinked before any frame is destroyed, so destructors that call
    // Stop on one return at once and no waiter is resumed.
    auto all = std::move(routines_);
    for (auto& s : all) {
        s->stopped = true;
        s->waiters.clear();
        s->joined.reset();
    }
    for (auto& s : all)
        if (s->coro && !s->running) {
            s->coro.destroy();
            s->coro = {};
        }
}
