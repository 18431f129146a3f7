#pragma once

#include "platform/gfx/gfx_component.h"

// Draw-order override for a subtree: with overrideSorting (on when added), the subtree is drawn
// by its sortingOrder (higher on top; the default is 0) among the other orders inside the nearest
// sorting Canvas above it (or at the top): orders nest as canvases nest, so nothing inside a
// screen's Canvas rises above a popup ordered over that screen. Equal orders keep tree order. Hit
// testing follows the same order.
class Canvas : public GfxComponent {
public:
    GfxKind gfxKind() const override { return GfxKind::Canvas; }
    bool overrideSorting = true;
    int sortingOrder = 0;
};

// A fade group: alpha multiplies down the subtree (kept within 0..1); interactable false disables
// the controls below; blocksRaycasts false lets the pointer pass through the subtree.
class CanvasGroup : public GfxComponent {
public:
    GfxKind gfxKind() const override { return GfxKind::CanvasGroup; }
    Unit01 alpha{1};
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // start a fresh group: parents' alpha and flags do not apply
};

// Clips drawing and pointer hits below it to its own rectangle (the scroll area's viewport).
class RectMask2D : public GfxComponent {
public:
    GfxKind gfxKind() const override { return GfxKind::Mask; }
};
