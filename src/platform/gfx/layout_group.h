#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/gfx_component.h"
#include "platform/gfx/text.h"
#include "platform/math.h"

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object (those without LayoutElement::ignoreLayout) before
// every drawn frame, and at once through LayoutRebuilder::ForceRebuildLayoutImmediate.
// Children keep their own sizes unless childControlWidth/Height (then their preferred size,
// stretched with childForceExpand).
class LayoutGroup : public GfxComponent {
public:
    GfxKind gfxKind() const override { return GfxKind::Layout; }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;
    // The size the children need, padding included (canvas units).
    virtual Vec2 preferredSize() = 0;

    // SetLayout, unless nothing it reads or writes changed since its last run (the group's
    // rectangle and settings, which children it places and their rectangles, pivots, scales and
    // positions): the drawing walk calls it every frame.
    // `rect`, when known, is the group's own rectangle (the walk has it from the parent's): no
    // rectangle is then found by walking up the tree.
    void SetLayoutIfChanged(const Rect* rect = nullptr);
    int layoutCount() const { return layoutCount_; }  // runs through SetLayoutIfChanged

protected:
    // The subclass's settings, as words of the comparison.
    virtual void AppendSettings(std::vector<uint32_t>& out) const = 0;
    // The group's rectangle: the one SetLayoutIfChanged was given, else its RectTransform's.
    Rect SelfRect() const;
    const Rect* knownRect_ = nullptr;  // during SetLayoutIfChanged only

private:
    void CollectState(std::vector<uint32_t>& out);
    std::vector<uint32_t> laidOut_, now_;  // the state after the last run, and this frame's
    int layoutCount_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;

    void SetLayout() override;
    Vec2 preferredSize() override;

protected:
    virtual bool isVertical() const = 0;
    void AppendSettings(std::vector<uint32_t>& out) const override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return true; }
};

// Cells of cellSize, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    Vec2 preferredSize() override;

protected:
    void AppendSettings(std::vector<uint32_t>& out) const override;

private:
    int Columns(int count) const;
};

// Per-child layout settings; -1 means "not set".
class LayoutElement : public GfxComponent {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;
};

// Sizes its object to the preferred size of its layout group (or text) on the chosen axes.
class ContentSizeFitter : public GfxComponent {
public:
    GfxKind gfxKind() const override { return GfxKind::Fitter; }
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained, verticalFit = FitMode::Unconstrained;
    void Fit();
};
