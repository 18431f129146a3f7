/*
 * Animates a claw that brings a box and lets it fall onto a tower. CreateBox hangs the box from
 * the claw and starts the claw's routine; at the end point that routine calls the drop action,
 * which frees the box and starts its fall as a second routine while the claw goes back and is
 * hidden. Both objects enter objectsPool, which CleanPool empties. The routines test their
 * references after waiting, before they move an object again.
 */
#include "standings/block_tower/block_tower_support.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_controller.h"
#include "catalogue/math_util.h"
#include "platform/engine.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/rect_transform.h"
#include "platform/view_object.h"
#include "support/log_manager.h"

namespace {

void Sound(const char* id) { SoundController::CallSound(SoundControllerBehaviour::PlayOneShot, id); }

// Calling an empty std::function throws, and callers may leave actions empty.
void Call(const BlockTowerSupport::VoidAction& action) {
    if (action) action();
}

}  // namespace

void BlockTowerSupport::CreateBox(ViewObject* boxTarget, VoidAction BoxStartAction, VoidAction BoxTouchFloorAction,
                                  VoidAction BoxEndAction) {
    if (!viewObject()->activeInHierarchy() || !boxTarget) {
        LogManager::PrintLog("CALLED COROUTINE ON DISABLED OBJECT", false);
        return;
    }
    ViewObject* claw = clawModel.Instantiate();
    if (!claw) return;
    claw->SetActive(true);
    // A claw with fewer than two children holds the box itself.
    ViewObject* hook = claw->childCount() > 1 ? claw->GetChild(1) : claw;
    ViewObject* box = boxModel.Instantiate(hook);
    if (!box) {
        // The claw isn't in the pool yet, so CleanPool would not find it.
        claw->Destroy();
        return;
    }
    box->SetActive(true);
    box->localPosition = {0, 0, 0};
    objectsPool.emplace_back(claw);
    objectsPool.emplace_back(box);

    Ref<ViewObject> clawRef(claw), boxRef(box), targetRef(boxTarget);
    auto drop = [this, clawRef, boxRef, targetRef, BoxStartAction, BoxTouchFloorAction, BoxEndAction] {
        if (!clawRef || !boxRef || !targetRef) return;
        if (auto* anim = clawRef->GetComponentInChildren<Animator>(true)) anim->SetBool("State", true);
        // Read before the change of parent and written back after it, so the box doesn't jump.
        // Under the claw's parent it no longer rises or hides with the claw.
        const Vec3 world = WorldPosition(*boxRef);
        boxRef->SetParent(clawRef->parent());
        SetWorldPosition(*boxRef, world);
        StartRoutine(BoxBehaviour(boxRef.Get(), world.y, WorldPosition(*targetRef).y, boxSpeed, BoxStartAction,
                                  BoxTouchFloorAction, BoxEndAction));
    };
    auto hide = [clawRef] {
        if (clawRef) clawRef->SetActive(false);
    };
    StartRoutine(ClawBehaviourVertical(claw, clawPointVertical.x, clawPointVertical.y, clawSpeedVertical,
                                       WorldPosition(*boxTarget).x, drop, hide));
}

void BlockTowerSupport::CleanPool() {
    // Stopped first, so that no routine goes on working with objects destroyed below.
    StopAllRoutines();
    for (auto& o : objectsPool)
        if (o) o->Destroy();
    objectsPool.clear();
}

Routine BlockTowerSupport::ClawBehaviourVertical(ViewObject* claw, float startPoint, float endPoint, float speed,
                                                 float target, VoidAction DropBox, VoidAction EndAction) {
    Ref<ViewObject> ref(claw);
    if (speed == 0) speed = 1;
    // Time for one way: from -100 to 100 at speed 100 it is 2 s. A negative speed works like a
    // positive one.
    const float travel = std::abs((startPoint - endPoint) / speed);
    float progress = 0;
    bool forward = true;
    // The target is a world x: written as a local x it would miss under a scaled or moved parent.
    float localX = target;
    if (ViewObject* parent = claw->parent()) localX = WorldToLocal(*parent, {target, WorldPosition(*claw).y}).x;
    claw->localPosition.x = localX;
    Sound("16.2");
    while (true) {
        if (!ref) co_return;
        // With equal start and end points the travel time is 0, and a full step avoids dividing by
        // it.
        const float step = travel > 0 ? Time::deltaTime() / travel : 1;
        progress = std::clamp(forward ? progress + step : progress - step, 0.0f, 1.0f);
        ref->localPosition.y = startPoint + (endPoint - startPoint) * progress;
        if (forward && progress >= 1) {
            co_await WaitSeconds{0.5f};
            if (DropBox) DropBox();
            Sound("16.3");
            forward = false;
            co_await WaitSeconds{0.5f};
            co_await NextFrame{};
            continue;
        }
        // Progress is also 0 at the outset, so the direction must be tested too, or the routine
        // could end before the drop.
        if (!forward && progress <= 0) {
            Call(EndAction);
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine BlockTowerSupport::BoxBehaviour(ViewObject* box, float startPoint, float endPoint, float speed,
                                        VoidAction StartAction, VoidAction TouchFloor, VoidAction EndAction) {
    Ref<ViewObject> ref(box);
    Call(StartAction);
    if (speed <= 0) speed = 1;
    // A fall from 700 to 0 at speed 35 takes 20 s.
    const float fall = (startPoint - endPoint) / speed;
    auto placeAt = [&](float y) {
        Vec3 p = WorldPosition(*ref);
        p.y = y;
        SetWorldPosition(*ref, p);
    };
    // Already at or below its target: no fall to run (the progress would never grow).
    if (fall <= 0) {
        if (ref) placeAt(endPoint);
        // Both actions run even without a fall, so the caller still gets its landing and its end.
        Call(TouchFloor);
        Call(EndAction);
        co_return;
    }
    // The standard ease-out bounce meets its end value at these shares of its time, about 0.36,
    // 0.73 and 0.91, and again at 1.
    const float touches[] = {4.0f / 11, 8.0f / 11, 10.0f / 11};
    size_t nextTouch = 0;
    float progress = 0;
    while (true) {
        if (!ref) co_return;
        // Tested before the next step, so EndAction comes one pass after the box was placed at its
        // final height.
        if (progress >= 1) {
            Call(EndAction);
            co_return;
        }
        const float old = progress;
        progress = std::min(progress + Time::deltaTime() / fall, 1.0f);
        placeAt(MathUtil::EaseOutBounce(startPoint, endPoint, progress));
        // The factor lets the sound start slightly before the box arrives.
        if (nextTouch < 3 && old < touches[nextTouch] && 1.1f * progress > touches[nextTouch]) {
            // With the factor the first sound is due once progress passes about 0.331 instead of
            // 0.364. Moving to the next entry keeps a landing from sounding twice.
            ++nextTouch;
            Call(TouchFloor);
        }
        co_await EndOfFrame{};
    }
}
