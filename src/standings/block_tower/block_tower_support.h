#pragma once

// The claw and the box of a block tower: a claw comes down over the tower, lets a box fall onto
// the place of the new top block, the box bounces as it lands. The support owns what it makes and
// clears it whenever it is deactivated.

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/template.h"

class ViewObject;

class BlockTowerSupport : public Component {
public:
    using VoidAction = std::function<void()>;

    // Scene settings.
    Template<ViewObject> clawModel;  // child 1 holds the box; an Animator with bool "State"
    Template<ViewObject> boxModel;
    float boxSpeed = 35;                // divides the fall height to give the fall time (s)
    float clawSpeedVertical = 1;        // divides the claw's travel to give its travel time (s)
    Vec2 clawPointVertical{-100, 100};  // the claw's local y at the start and at the drop

    std::vector<Ref<ViewObject>> objectsPool;

    // One claw-and-box sequence ending with a box on the place of `boxTarget`; any action may be
    // empty. Logs "CALLED COROUTINE ON DISABLED OBJECT" and does nothing on an inactive support.
    void CreateBox(ViewObject* boxTarget, VoidAction BoxStartAction, VoidAction BoxTouchFloorAction,
                   VoidAction BoxEndAction);
    // Stops the routines and destroys every claw and box made.
    void CleanPool();

    // `target` is a world x; the claw moves there in its parent's space.
    Routine ClawBehaviourVertical(ViewObject* claw, float startPoint, float endPoint, float speed, float target,
                                  VoidAction DropBox, VoidAction EndAction);
    // Heights are world y; a box at or below its target is placed there at once.
    Routine BoxBehaviour(ViewObject* box, float startPoint, float endPoint, float speed, VoidAction StartAction,
                         VoidAction TouchFloor, VoidAction EndAction);

protected:
    void OnDisable() override { CleanPool(); }
};
