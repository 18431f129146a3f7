#pragma once

// Looking at the widget tree from outside: what tests, the script runner and keyboard navigation
// ask of it. Paths are object names from a root down, joined by "/" ("GameScene/Home/Play"); a
// root is a child of the scene root or of the objects kept across loads.
//
//   UiProbe::Reach r = UiProbe::Reachable(UiProbe::Find("GameScene/Home/Play"));
//   if (!r) FAIL() << r.problem;              // "covered by GameScene/Settings/Shade", "hidden: ..."
//   EventSystem::current()->Click(r.point);
//
// Reachable lays the tree out first (as a drawn frame would), then asks what a pointer at the
// control's centre would hit: the control must be active, interactable, not faded out, on the
// canvas, and the first control under the pointer there.

#include <string>
#include <vector>

#include "platform/gfx/rect_transform.h"
#include "platform/json.h"
#include "platform/math.h"

class Selectable;
class ViewObject;

namespace UiProbe {

std::string PathOf(const ViewObject* object);
// The object at `path`, active or not; null when none.
ViewObject* Find(const std::string& path);
// Runs the layout groups and size fitters of the whole scene now, as drawing does.
void LayOut();
// The object's rectangle in canvas units (bounds of its corners); empty without a RectTransform.
Rect WorldRect(const ViewObject* object);
// The product of the fade groups' alpha from the object up.
float GroupAlpha(const ViewObject* object);

struct Reach {
    Vec2 point;           // where a click would go (canvas units)
    std::string problem;  // empty when the control can be clicked there
    explicit operator bool() const { return problem.empty(); }
};
// Whether a pointer can press `control` (an object with a Selectable), and where. Lays out first.
Reach Reachable(ViewObject* control);
// The nearest control (Selectable) at or above `object`; null when none.
Selectable* ControlOf(ViewObject* object);

// Active, interactable controls whose object's name, or the text of a text view inside them,
// equals `name`, in tree order; with `evenDisabled`, those not interactable too.
std::vector<Selectable*> FindControls(const std::string& name, bool evenDisabled = false);
// Every control a pointer can press now (Reachable), in reading order: top to bottom, then left to
// right. Lays out once.
std::vector<Selectable*> ReachableControls();

// The view tree as JSON: per node "name", "path", "active" (in the scene), "rect" [x, y, w, h] in
// canvas units (widgets only), "text" (text views), "interactable" (controls), "children".
Json Tree();

}  // namespace UiProbe
