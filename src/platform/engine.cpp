#include "platform/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/console.h"

Engine* Engine::current_ = nullptr;

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    current_ = this;
    sceneRoot_.reset(new ViewObject("scene"));
    sceneRoot_->isRoot_ = true;
    keptRoot_.reset(new ViewObject("kept"));
    keptRoot_->isRoot_ = true;
    // The clock is read last, so the time spent building the engine does not count towards the
    // first frame.
    startClock_ = lastClock_ = clock_->Now();
}

Engine::~Engine() {
    // The objects go while current_ still points here, because their callbacks and destructors
    // reach the engine through it. Another engine may have taken current_ since, so it is cleared
    // only if it is still ours.
    DestroyEverything();
    scheduler_.DestroyAll();
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Get() {
    if (!current_) {
        std::fprintf(stderr, "No engine is running: construct an Engine before making view objects\n");
        std::abort();
    }
    return *current_;
}

void Engine::Register(Component* c) {
    // The component remembers its slot, so Unregister can clear it without a search.
    c->registryIndex_ = static_cast<int>(registry_.size());
    registry_.push_back(c);
}

void Engine::Unregister(Component* c) {
    if (c->registryIndex_ >= 0 && static_cast<size_t>(c->registryIndex_) < registry_.size() &&
        registry_[static_cast<size_t>(c->registryIndex_)] == c) {
        registry_[static_cast<size_t>(c->registryIndex_)] = nullptr;
        ++registryHoles_;
    }
    c->registryIndex_ = -1;
    // Only the pending list is cleaned. RunStarts resets startQueued_ when it takes a batch, and
    // recognises components unregistered since then by their negative index.
    if (c->startQueued_) std::erase(pendingStarts_, c);
    std::erase_if(invokes_, [c](const Invocation& i) { return i.host == c; });
    for (auto& i : dueInvokes_)
        if (i.host == c) i.cancelled = true;
}

void Engine::Frame() {
    double now = clock_->Now();
    // A clock that steps back gives a frame of zero length rather than a negative one.
    double raw = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    realtime_ = now - startClock_;
    // A stall of 2 s with the default limit counts as 0.25 s, and at a time scale of 0.5
    // deltaTime_ becomes 0.125, while realtime_ still moves on by the full 2 s.
    unscaledDeltaTime_ = static_cast<float>(std::min(raw, maxDeltaTime));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
    scheduler_.frame = frameCount_;
    scheduler_.time = time_;

    if (hooks.input) hooks.input();
    RunStarts();
    // The count is fixed before the loop, so components registered during Update are not visited
    // in this pass. The slot is read anew at each step because an earlier Update may have emptied
    // it.
    const size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = registry_[i]; c && c->started_ && c->isActiveAndEnabled()) c->Update();
    scheduler_.ResumeAfterUpdate();
    RunInvokes();
    const size_t lateCount = registry_.size();
    for (size_t i = 0; i < lateCount; ++i)
        if (Component* c = registry_[i]; c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    if (hooks.render) hooks.render();
    scheduler_.ResumeAtEndOfFrame();
    RunDestroys();
    // An action that calls AtEndOfFrame again lands in the emptied list and so runs at the end of
    // the next frame.
    auto actions = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& a : actions) a();

    if (registryHoles_ > 0) {
        // The order of the remaining components is kept, and their slots are renumbered to match:
        // in A, null, B the index of B goes from 2 to 1. Without this Unregister would miss its
        // slot.
        std::erase(registry_, nullptr);
        for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = static_cast<int>(i);
        registryHoles_ = 0;
    }
}

void Engine::Run(long maxFrames) {
    for (long n = 0; !quitRequested_ && (maxFrames <= 0 || n < maxFrames); ++n) {
        Frame();
        if (!quitRequested_ && (maxFrames <= 0 || n + 1 < maxFrames)) WaitForNextFrame();
    }
}

void Engine::WaitForNextFrame() {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (frameRate <= 0) {
        nextDue_ = now;
        return;
    }
    const auto interval = duration_cast<steady_clock::duration>(duration<double>(1 / frameRate));
    // Due one interval after the last due time, so the rate holds on average; after a stall,
    // an interval from now.
    nextDue_ += interval;
    if (nextDue_ + interval < now) nextDue_ = now;
    if (nextDue_ <= now) return;
    if (waitUntil)
        waitUntil(nextDue_);
    else
        std::this_thread::sleep_until(nextDue_);
}

void Engine::RunStarts() {
    // Starts may create objects whose Start must also run before their first Update.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        // Cleared for the whole batch first, so a component that is skipped as inactive, or
        // switched off and on by another Start, can be queued again.
        for (Component* c : batch) c->startQueued_ = false;
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            // A component destroyed by an earlier Start of this batch is unregistered.
            if (c->registryIndex_ < 0 || c->started_ || c->destroyed_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it becomes active
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunInvokes() {
    std::vector<Invocation> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        // A call made in this frame carries the current frame number, so even a zero delay waits
        // for the next frame.
        if (!it->life.expired() && frameCount_ > it->stamp && time_ >= it->deadline) {
            due.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else if (it->life.expired()) {
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls run by deadline, and those with equal deadlines in the order they were made.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.deadline < b.deadline; });
    // Held in a member rather than the local, so that CancelInvoke and Unregister can reach calls
    // not yet made.
    dueInvokes_ = std::move(due);
    for (size_t k = 0; k < dueInvokes_.size(); ++k) {
        if (dueInvokes_[k].cancelled || dueInvokes_[k].life.expired()) continue;
        // The call may cancel the calls after it, which only marks them.
        dueInvokes_[k].action();
    }
    dueInvokes_.clear();
}

void Engine::RunDestroys() {
    // The size is read again at each step, so objects queued by callbacks during this loop are
    // destroyed in it too. An object that is already gone yields null and is skipped.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i)
        if (ViewObject* o = pendingDestroys_[i].Get()) DestroyNow(o);
    pendingDestroys_.clear();
}

// OnDisable over the whole subtree first, then OnDestroy: a parent's OnDestroy may still look at
// its children, and no child sees a half-destroyed parent while disabling. True when it destroyed
// a component.
bool Engine::Teardown(ViewObject* o) {
    bool destroyedAny = false;
    std::vector<ViewObject*> order;
    std::vector<ViewObject*> stack{o};
    while (!stack.empty()) {
        ViewObject* v = stack.back();
        stack.pop_back();
        order.push_back(v);
        // Children are pushed last to first so that they pop first to last, giving parents before
        // children: a root with A (holding a1) and B is listed as root, A, a1, B.
        for (auto it = v->children_.rbegin(); it != v->children_.rend(); ++it) stack.push_back(it->get());
    }
    // A callback may move an object out of the subtree (back to a pool); it is no longer ours.
    auto within = [o](const ViewObject* v) {
        while (v && v != o) v = v->parent_;
        return v == o;
    };
    for (ViewObject* v : order) {
        if (!within(v)) continue;
        v->destroying_ = true;
        for (size_t i = 0; i < v->components_.size(); ++i) {
            Component* c = v->components_[i].get();
            if (c->enabledCalled_) {
                // Cleared before the callback, so an OnDisable that disables its own component
                // does not run a second time.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            scheduler_.StopAllOf(c);
        }
    }
    for (ViewObject* v : order) {
        if (!within(v)) continue;
        for (size_t i = 0; i < v->components_.size(); ++i) {
            Component* c = v->components_[i].get();
            // DestroyNow repeats the teardown, and components finished in an earlier pass are
            // passed over. The result is therefore true only if this pass found new ones.
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            destroyedAny = true;
            // A component that never had its Awake gets no OnDestroy either.
            if (c->awoken_) c->OnDestroy();
            // Stopped once more, because an OnDisable later in the first loop may have started a
            // routine on this component.
            scheduler_.StopAllOf(c);
            Unregister(c);
        }
    }
    return destroyedAny;
}

void Engine::DestroyNow(ViewObject* o) {
    Ref<ViewObject> ref(o);
    // The callbacks may make objects inside the subtree; they are torn down with it. A subtree that
    // keeps growing is cut off: its late components then only leave the registry as they die.
    Teardown(o);
    // At most eight further passes, ending with the first that destroys nothing.
    for (int pass = 0; pass < 8 && Teardown(o); ++pass) {
    }
    // A callback may have freed the object already, so ref is tested before o is touched. An
    // object without a parent is torn down but not detached.
    if (!ref || !o->parent_) return;
    auto owned = o->Detach();
}

void Engine::ClearScene() {
    while (sceneRoot_->childCount() > 0) DestroyNow(sceneRoot_->GetChild(sceneRoot_->childCount() - 1));
}

void Engine::DestroyEverything() {
    ClearScene();
    while (keptRoot_->childCount() > 0) DestroyNow(keptRoot_->GetChild(keptRoot_->childCount() - 1));
    pendingDestroys_.clear();
}

float Time::deltaTime() { return Engine::Get().deltaTime_; }
float Time::unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime_; }
float Time::time() { return Engine::Get().time_; }
double Time::realtimeSinceStartup() { return Engine::Get().realtime_; }
long Time::frameCount() { return Engine::Get().frameCount_; }
float Time::timeScale() { return Engine::Get().timeScale_; }
// A negative scale would make time_ run backwards. At zero time_ stands still, and delayed calls
// that are not yet due wait.
void Time::SetTimeScale(float scale) { Engine::Get().timeScale_ = std::max(0.0f, scale); }
