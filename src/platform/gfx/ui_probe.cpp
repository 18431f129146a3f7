/*
 * Answers questions about the widget tree by walking down from the children of the engine's scene
 * root and kept root, or by climbing from an object through its parents. To decide whether a
 * control can be pressed, it lays the tree out, collects the drawing order into a SceneWalk, then
 * runs a chain of checks ending in a hit test at the control's centre. The JSON dump lays out
 * first too, while lookups by path or name read the tree as it stands.
 */
#include "platform/gfx/ui_probe.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/render_context.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

namespace UiProbe {

namespace {

const Rect kCanvas{-960, -540, 1920, 1080};

// Scene objects come before kept ones, so Find prefers the scene's when both have the same path.
// Without a running engine the list is empty.
std::vector<ViewObject*> Roots() {
    std::vector<ViewObject*> roots;
    if (Engine* e = Engine::Current())
        for (ViewObject* top : {&e->SceneRoot(), &e->KeptRoot()})
            for (auto& child : top->children()) roots.push_back(child.get());
    return roots;
}

// Visits a parent before its children. The visitor must not add or remove children, as the loop is
// iterating over them.
template <typename F>
void Walk(ViewObject* o, F&& visit) {
    visit(o);
    for (auto& child : o->children()) Walk(child.get(), visit);
}

double Round(float v) {
    // 12.346 becomes 1234.6, then 1235, then 12.35.
    double r = std::round(v * 100.0) / 100.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

}  // namespace

std::string PathOf(const ViewObject* object) {
    std::string path;
    for (const ViewObject* o = object; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
    return path;
}

ViewObject* Find(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // With `<=` even an empty path gives one part, so parts[0] below exists. "A/B" gives "A" and
    // moves start to 2, then "B" and moves it to 4, past the size of 3.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    for (ViewObject* root : Roots()) {
        if (root->name != parts[0]) continue;
        ViewObject* o = root;
        // Roots can share a name: when one lacks the rest of the path, the next is tried.
        for (size_t i = 1; o && i < parts.size(); ++i) o = o->FindChild(parts[i]);
        if (o) return o;
    }
    return nullptr;
}

void LayOut() {
    SceneWalk walk;
    // The collected items are dropped with the local walk; only the layout done on the way is
    // wanted.
    walk.Collect(true);
}

Rect WorldRect(const ViewObject* object) {
    auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {};
    Vec2 c[4];
    rt->GetWorldCorners(c);
    // A square turned by 45 degrees with corners 10 from the origin gives {-10, -10, 20, 20}.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

float GroupAlpha(const ViewObject* object) {
    float alpha = 1;
    for (const ViewObject* o = object; o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
            alpha *= g->alpha;
            // The group's own alpha is already counted: 0.5 inside a parent of 0.5 gives 0.25, or
            // 0.5 when it ignores parents.
            if (g->ignoreParentGroups) break;
        }
    return alpha;
}

// Disabled controls are passed over, but one that is merely not interactable still counts.
Selectable* ControlOf(ViewObject* object) {
    for (ViewObject* o = object; o; o = o->parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled()) return s;
    return nullptr;
}

// The topmost graphic taking pointer hits at `p` in a walk already collected: the event system's
// hit test, without walking the tree again for every control asked about.
static Graphic* Topmost(const SceneWalk& walk, Vec2 p) {
    // Backwards, because what is drawn later lies on top.
    for (auto it = walk.items.rbegin(); it != walk.items.rend(); ++it) {
        const DrawItem& item = *it;
        if (!item.hittable || !item.graphic->raycastTarget) continue;
        // A negative clip index means the item is not clipped.
        if (item.clip >= 0 && !walk.clips[static_cast<size_t>(item.clip)].Contains(p)) continue;
        if (item.graphic->Raycast(item.world.Inverse().Apply(p))) return item.graphic;
    }
    return nullptr;
}

// The first failing check names the problem, so their order matters. The point stays at zero until
// the control is known to be enabled, interactable and not faded out.
static Reach Check(ViewObject* control, const SceneWalk& walk) {
    Reach r;
    if (!control) return {{}, "no such object"};
    if (!control->activeInHierarchy()) {
        const ViewObject* off = control;
        // Overwriting `off` on the way up leaves the outermost inactive object, the one to
        // activate first.
        for (const ViewObject* o = control; o; o = o->parent())
            if (!o->activeSelf()) off = o;
        return {{}, "hidden: " + PathOf(off) + " is inactive"};
    }
    auto* s = control->GetComponent<Selectable>();
    if (!s || !s->enabled()) return {{}, "not a control"};
    if (!s->IsInteractable()) return {{}, "not interactable"};
    if (GroupAlpha(control) <= 0) return {{}, "hidden: faded out"};
    Rect rect = WorldRect(control);
    r.point = rect.center();
    if (rect.width <= 0 || rect.height <= 0) return {r.point, "hidden: it has no size"};
    if (!kCanvas.Contains(r.point)) return {r.point, "hidden: off the canvas"};
    Graphic* hit = Topmost(walk, r.point);
    if (!hit) return {r.point, "nothing takes the pointer at its centre"};
    Selectable* under = ControlOf(hit->viewObject());
    if (under != s) {
        // The hit may be a label or picture inside the control, so owners are compared. A covering
        // graphic that belongs to no control is named itself.
        ViewObject* cover = under ? under->viewObject() : hit->viewObject();
        r.problem = "covered by " + PathOf(cover);
    }
    return r;
}

// The tree laid out and its drawing order collected, once per question.
static const SceneWalk& LaidOutWalk() {
    // One walk serves all callers and is collected again on each call, so do not keep the
    // reference across calls.
    static SceneWalk walk;
    walk.Collect(true);
    return walk;
}

Reach Reachable(ViewObject* control) { return Check(control, LaidOutWalk()); }

std::vector<Selectable*> FindControls(const std::string& name, bool evenDisabled) {
    std::vector<Selectable*> found;
    for (ViewObject* root : Roots())
        Walk(root, [&](ViewObject* o) {
            if (!o->activeInHierarchy() || o->destroying()) return;
            auto* s = o->GetComponent<Selectable>();
            if (!s || !s->enabled() || (!evenDisabled && !s->IsInteractable())) return;
            bool match = o->name == name;
            // A text counts only for its nearest control: a button labelled "OK" inside another
            // control matches, the outer one does not.
            for (Text* t : o->GetComponentsInChildren<Text>())
                if (!match && t->text == name && ControlOf(t->viewObject()) == s) match = true;
            if (match) found.push_back(s);
        });
    return found;
}

std::vector<Selectable*> ReachableControls() {
    const SceneWalk& walk = LaidOutWalk();
    std::vector<Selectable*> out;
    std::vector<Vec2> at;
    for (ViewObject* root : Roots())
        Walk(root, [&](ViewObject* o) {
            if (!o->activeInHierarchy() || o->destroying()) return;
            auto* s = o->GetComponent<Selectable>();
            if (!s || !s->enabled()) return;
            Reach r = Check(o, walk);
            if (!r) return;
            out.push_back(s);
            at.push_back(r.point);
        });
    // Sorting indices keeps out[i] and its centre at[i] paired.
    std::vector<size_t> order(out.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Rows: centres within 40 units of height count as one row.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (std::fabs(at[a].y - at[b].y) > 40) return at[a].y > at[b].y;
        return at[a].x < at[b].x;
    });
    std::vector<Selectable*> sorted;
    for (size_t i : order) sorted.push_back(out[i]);
    return sorted;
}

static Json Node(const ViewObject* o) {
    Json j;
    j["name"] = o->name;
    j["path"] = PathOf(o);
    j["active"] = o->activeInHierarchy();
    // WorldRect gives zeros without a RectTransform, so plain objects get no "rect" at all.
    if (o->GetComponent<RectTransform>()) {
        Rect r = WorldRect(o);
        j["rect"] = Json::array({Round(r.x), Round(r.y), Round(r.width), Round(r.height)});
    }
    if (auto* t = o->GetComponent<Text>()) j["text"] = t->text;
    if (auto* s = o->GetComponent<Selectable>()) j["interactable"] = s->IsInteractable();
    Json children = Json::array();
    for (auto& child : o->children()) children.push_back(Node(child.get()));
    j["children"] = std::move(children);
    return j;
}

Json Tree() {
    // The rectangles read below are current only after a layout.
    LayOut();
    Json roots = Json::array();
    for (ViewObject* root : Roots()) roots.push_back(Node(root));
    return roots;
}

}  // namespace UiProbe
