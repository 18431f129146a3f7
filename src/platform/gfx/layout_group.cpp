/*
 * Places the children of a group in a row, a column or a grid, and sizes an object to its content.
 * SetLayoutIfChanged flattens what a layout depends on into 32-bit words and calls the subclass's
 * SetLayout only when they differ from those kept after the last run. Both SetLayout methods
 * gather through Children and write through Place. The lists they gather into are shared by all
 * groups on a thread, so their contents hold only until the next gathering.
 */
#include "platform/gfx/layout_group.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/gfx/rect_transform.h"
#include "platform/view_object.h"

namespace {
struct Child {
    RectTransform* rt;
    Vec2 size;  // preferred (or current) size
};

// The children a group places, with the size each asks for (in the group's rectangle `self` when
// it is known).
void Children(ViewObject* o, std::vector<Child>& out, const Rect* self = nullptr) {
    out.clear();
    for (auto& c : o->children()) {
        if (!c->activeSelf() || c->destroying()) continue;
        auto le = c->GetComponent<LayoutElement>();
        if (le && le->ignoreLayout) continue;
        RectTransform* rt = RectTransform::Of(c.get());
        Vec2 size = self ? Vec2{rt->RectIn(*self).width, rt->RectIn(*self).height} : rt->size();
        // Zero counts as a set size; only a negative one leaves the child's own.
        if (le && le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le && le->preferredHeight >= 0) size.y = le->preferredHeight;
        out.push_back({rt, size});
    }
}

// Column and Row rely on TextAnchor's values running row by row, three to a row: value 5 is column
// 2, row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

// Puts the child's rectangle with its lower-left corner at `corner` (parent space), at `size`.
void Place(RectTransform* rt, Vec2 corner, Vec2 size) {
    // With both anchors at one point, sizeDelta is the size itself and no longer depends on the
    // parent's rectangle.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = size;
    ViewObject* o = rt->viewObject();
    // The position is the pivot's, and the scale works around the pivot, so its distance from the
    // corner is scaled too: pivot 0.5, width 100 and scale 2 put it 100 to the right of the
    // corner.
    o->localPosition.x = corner.x + rt->pivot.x * size.x * o->localScale.x;
    o->localPosition.y = corner.y + rt->pivot.y * size.y * o->localScale.y;
}

// Kept between calls, so that its memory is reused instead of allocated for each gathering.
thread_local std::vector<Child> scratch;
// SetLayout's own, apart from scratch: a subclass's SetLayout may ask for its preferred size.
thread_local std::vector<Child> placing;

// Compares bits, not values: a NaN matches itself and so can't force a layout every frame.
void Push(std::vector<uint32_t>& out, float v) { out.push_back(std::bit_cast<uint32_t>(v)); }
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() {
    Children(viewObject(), scratch);
    float along = 0, across = 0;
    int axis = isVertical() ? 1 : 0;
    for (auto& c : scratch) {
        along += axis ? c.size.y : c.size.x;
        across = std::max(across, axis ? c.size.x : c.size.y);
    }
    // The check matters because the size is unsigned: 0 - 1 would wrap to a huge count. Three
    // children of 100 with spacing 10 need 320.
    if (!scratch.empty()) along += spacing * (scratch.size() - 1);
    float w = (axis ? across : along) + padding.left + padding.right;
    float h = (axis ? along : across) + padding.top + padding.bottom;
    return {w, h};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    Rect r = SelfRect();
    std::vector<Child>& children = placing;
    Children(viewObject(), children, knownRect_);
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    bool vertical = isVertical();
    Rect inner{r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
               r.height - padding.top - padding.bottom};
    float innerAlong = vertical ? inner.height : inner.width;
    float innerAcross = vertical ? inner.width : inner.height;
    bool controlAlong = vertical ? childControlHeight : childControlWidth;
    bool controlAcross = vertical ? childControlWidth : childControlHeight;
    bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = vertical ? childForceExpandWidth : childForceExpandHeight;

    float total = 0;
    for (auto& c : children) total += vertical ? c.size.y : c.size.x;
    if (!children.empty()) total += spacing * (children.size() - 1);
    float extra = innerAlong - total;
    // Spare room is shared equally, and a shortage shrinks nobody. With 350 inside and three
    // children of 100 at spacing 10, the total is 320 and each grows by 10.
    float grow = controlAlong && expandAlong && extra > 0 && !children.empty() ? extra / children.size() : 0;
    // The children now fill the axis, so the slack below is 0 and alignment along it has no
    // effect.
    if (grow > 0) total = innerAlong;
    // Where the row starts, by the child alignment along the axis.
    int align = vertical ? Row(childAlignment) : Column(childAlignment);
    // Negative when the children overflow; centred or end alignment then starts before the inner
    // edge, at -20 for a centred slack of -40.
    float slack = innerAlong - total;
    float offset = align == 0 ? 0 : align == 1 ? slack / 2 : slack;

    float pos = offset;
    for (auto& c : children) {
        Vec3 scale = c.rt->viewObject()->localScale;
        float along = (vertical ? c.size.y : c.size.x) + grow;
        float across = vertical ? c.size.x : c.size.y;
        // Takes the full inner size even when the child asked for more.
        if (controlAcross && expandAcross) across = innerAcross;
        // The child is given its unscaled size, but the room it takes and the step to the next one
        // are scaled.
        float alongScaled = along * (vertical ? scale.y : scale.x);
        float acrossScaled = across * (vertical ? scale.x : scale.y);
        // Rows count from the top while the offset in a row of children counts up from the bottom,
        // hence the reversal: upper alignment, row 0, becomes 2 and gets the whole slack.
        int crossAlign = vertical ? Column(childAlignment) : 2 - Row(childAlignment);
        float crossSlack = innerAcross - acrossScaled;
        float crossOffset = crossAlign == 0 ? 0 : crossAlign == 1 ? crossSlack / 2 : crossSlack;
        Vec2 size = vertical ? Vec2{across, along} : Vec2{along, across};
        // A column fills downwards, and the corner wanted is the lower one, so the child's own
        // height comes off as well: yMax 200, pos 50 and height 40 give 110.
        Vec2 corner = vertical ? Vec2{inner.x + crossOffset, inner.yMax() - pos - alongScaled}
                               : Vec2{inner.x + pos, inner.y + crossOffset};
        Place(c.rt, corner, size);
        pos += alongScaled + spacing;
    }
}

int GridLayoutGroup::Columns(int count) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == Constraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounded up, so the children fit in the given rows: 7 children in 3 rows need 3 columns.
        return std::max(1, (count + rows - 1) / rows);
    }
    Rect r = SelfRect();
    float inner = r.width - padding.left - padding.right;
    // A row has one gap fewer than cells, so one spacing is added before dividing: 320 inside with
    // cells of 100 and spacing 10 is 330 / 110 = 3. At least 1, since callers divide by the
    // result.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::preferredSize() {
    Children(viewObject(), scratch);
    int n = static_cast<int>(scratch.size());
    // Counts only the columns in use: two children where five would fit ask for the width of two.
    // An empty group counts one column, which keeps the division below from dividing by zero.
    int cols = std::min(Columns(n), std::max(1, n));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    Rect r = SelfRect();
    std::vector<Child>& children = placing;
    Children(viewObject(), children, knownRect_);
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int cols = Columns(n);
    // Wrapping goes by cols, but alignment by usedCols, so a single short row is aligned by the
    // cells it really has.
    int usedCols = std::min(cols, n), rows = (n + cols - 1) / cols;
    float w = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float h = rows * cellSize.y + (rows - 1) * spacing.y;
    Rect inner{r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
               r.height - padding.top - padding.bottom};
    int col = Column(childAlignment), row = Row(childAlignment);
    float x0 = inner.x + (col == 0 ? 0 : col == 1 ? (inner.width - w) / 2 : inner.width - w);
    float top = inner.yMax() - (row == 0 ? 0 : row == 1 ? (inner.height - h) / 2 : inner.height - h);
    for (int i = 0; i < n; ++i) {
        int cx = i % cols, cy = i / cols;
        // The corner is the cell's lower one, hence cy + 1 heights. With top 300, height 100 and
        // spacing 10, the second row starts at 90 and ends at 190, 10 below the first.
        Place(children[i].rt, {x0 + cx * (cellSize.x + spacing.x), top - (cy + 1) * cellSize.y - cy * spacing.y},
              cellSize);
    }
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = RectTransform::Of(viewObject());
    Vec2 want = rt->size();
    // A layout group takes precedence over a text; with neither, the wanted size is the current
    // one.
    if (auto g = viewObject()->GetComponent<LayoutGroup>())
        want = g->preferredSize();
    else if (auto t = viewObject()->GetComponent<Text>())
        want = {t->preferredWidth(), t->preferredHeight()};
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, want.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, want.y);
}

Rect LayoutGroup::SelfRect() const { return knownRect_ ? *knownRect_ : RectTransform::Of(viewObject())->rect(); }

void LayoutGroup::CollectState(std::vector<uint32_t>& out) {
    out.clear();
    Rect r = SelfRect();
    for (float v : {r.x, r.y, r.width, r.height, padding.left, padding.right, padding.top, padding.bottom})
        Push(out, v);
    out.push_back(static_cast<uint32_t>(childAlignment));
    AppendSettings(out);
    // Each child adds the same number of words, so one more or one fewer changes the length and
    // the comparison fails at once.
    Children(viewObject(), scratch, knownRect_);
    for (const Child& c : scratch) {
        // The address tells children apart, so a swap is seen even between equal rectangles. It is
        // widened before the shift because shifting a 32-bit value by 32 is undefined.
        auto id = reinterpret_cast<uintptr_t>(c.rt);
        out.push_back(static_cast<uint32_t>(id));
        out.push_back(static_cast<uint32_t>(static_cast<uint64_t>(id) >> 32));
        const ViewObject* o = c.rt->viewObject();
        for (float v : {c.size.x, c.size.y, c.rt->sizeDelta.x, c.rt->sizeDelta.y, c.rt->pivot.x, c.rt->pivot.y,
                        c.rt->anchorMin.x, c.rt->anchorMin.y, c.rt->anchorMax.x, c.rt->anchorMax.y, o->localScale.x,
                        o->localScale.y, o->localPosition.x, o->localPosition.y})
            Push(out, v);
    }
}

void LayoutGroup::SetLayoutIfChanged(const Rect* rect) {
    knownRect_ = rect;
    CollectState(now_);
    // The first run is forced. Afterwards the comparison is with the state collected after
    // SetLayout, not before: the group's own writes to its children would otherwise look like a
    // change and cause another run.
    if (layoutCount_ == 0 || now_ != laidOut_) {
        SetLayout();
        ++layoutCount_;
        // What it left, so that a later change by anyone (a child moved or resized) is seen.
        CollectState(laidOut_);
    }
    // The rectangle belongs to the caller and may be gone after this call, so the pointer mustn't
    // outlast it.
    knownRect_ = nullptr;
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<uint32_t>& out) const {
    Push(out, spacing);
    // One bit for each switch, so that no two combinations give the same word: childControlWidth
    // with reverseArrangement is 17.
    out.push_back((childControlWidth ? 1u : 0u) | (childControlHeight ? 2u : 0u) | (childForceExpandWidth ? 4u : 0u) |
                  (childForceExpandHeight ? 8u : 0u) | (reverseArrangement ? 16u : 0u) | (isVertical() ? 32u : 0u));
}

void GridLayoutGroup::AppendSettings(std::vector<uint32_t>& out) const {
    for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y}) Push(out, v);
    out.push_back(static_cast<uint32_t>(constraint));
    // Included even for Flexible, which doesn't use it; changing it there costs one extra run.
    out.push_back(static_cast<uint32_t>(constraintCount));
}
