/*
 * Carries out a component's enabling, routines and delayed calls by working on lists that the
 * engine owns. The enabledCalled_ flag makes OnEnable and OnDisable alternate. Stopping and
 * cancelling ask Engine::Current and do nothing without an engine, while starting a routine or a
 * delayed call goes through Engine::Get, which aborts if there is none.
 */
#include "platform/component.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/view_object.h"

Component::~Component() {
    // Normally the teardown has unregistered us; a component freed without it (made inside a
    // subtree that was being destroyed) must not stay in the frame loop or keep routines.
    if (registryIndex_ < 0) return;
    if (auto e = Engine::Current()) {
        e->Unregister(this);
        e->routines().StopAllOf(this);
    }
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!viewObject_ || !viewObject_->activeInHierarchy() || destroyed_) return;
    if (value && awoken_ && !enabledCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
        // Its first frame was skipped while it was disabled; Start still comes before Update.
        if (!started_ && !startQueued_ && isActiveAndEnabled()) Engine::Get().QueueStart(this);
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && viewObject_ && viewObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state counts here: a disabled component on an active object may still
    // start routines.
    if (!viewObject_ || !viewObject_->activeInHierarchy() || destroyed_) {
        Console::Warning("A routine could not be started because the view object '" +
                         (viewObject_ ? viewObject_->name : std::string("?")) + "' is not active");
        return {};
    }
    return Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle && handle.State()->host == this) Engine::Get().routines().Stop(handle.State());
}

void Component::StopAllRoutines() {
    if (auto e = Engine::Current()) e->routines().StopAllOf(this);
}

void Component::Invoke(const std::string& name, std::function<void()> action, float seconds) {
    auto& e = Engine::Get();
    // The life token lets the engine drop the call once the host is gone, and the frame number
    // keeps a zero delay from running in this same frame. Negative delays count as zero.
    e.invokes_.push_back(
        {this, LifeToken(), name, std::move(action), e.time_ + std::max(0.0f, seconds), e.frameCount_});
}

void Component::CancelInvoke() {
    if (auto e = Engine::Current()) {
        // Calls still waiting can be erased, but RunInvokes may be walking the due list right now,
        // so those are only marked.
        std::erase_if(e->invokes_, [this](const Engine::Invocation& i) { return i.host == this; });
        for (auto& i : e->dueInvokes_)
            if (i.host == this) i.cancelled = true;
    }
}

void Component::CancelInvoke(const std::string& name) {
    if (auto e = Engine::Current()) {
        std::erase_if(e->invokes_, [&](const Engine::Invocation& i) { return i.host == this && i.name == name; });
        for (auto& i : e->dueInvokes_)
            if (i.host == this && i.name == name) i.cancelled = true;
    }
}

bool Component::IsInvoking(const std::string& name) const {
    auto e = Engine::Current();
    if (!e) return false;
    // Calls already taken out to be run are not counted, so an action asking about its own name
    // gets false unless another call of that name is waiting.
    return std::any_of(e->invokes_.begin(), e->invokes_.end(), [&](const Engine::Invocation& i) {
        return i.host == this && !i.life.expired() && i.name == name;
    });
}
