#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/routine.h"

class ViewObject;

// Base of every scene component. Life cycle, as the game code relies on it:
//   Awake      when created (or on the first activation of an object created inactive)
//   OnEnable   each time it becomes active in the scene and enabled
//   Start      once, at the start of the first frame after creation, before its first Update;
//              so every object a scene builder makes exists before any Start runs
//   Update     once per frame, while active and enabled
//   LateUpdate after all Updates and the routines resumed after Update
//   OnDisable  when deactivated, disabled or destroyed while active
//   OnDestroy  at the end of the frame in which Destroy was called (or at quit)
// Deactivating the view object stops the component's routines; Invoke calls survive it and die
// with the component.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    ViewObject* viewObject() const { return viewObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Runs the routine's first step now. Refused (empty handle, console line) when the host's view
    // object is not active in the scene.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls `action` once after `seconds` of scaled time (on a later frame, after Update).
    void Invoke(std::function<void()> action, float seconds) { Invoke(std::string(), std::move(action), seconds); }
    void Invoke(const std::string& name, std::function<void()> action, float seconds);
    void CancelInvoke();                         // every pending call of this component
    void CancelInvoke(const std::string& name);  // the pending calls of that name
    bool IsInvoking(const std::string& name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class ViewObject;
    friend class Engine;

    ViewObject* viewObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool startQueued_ = false;
    int registryIndex_ = -1;
};
