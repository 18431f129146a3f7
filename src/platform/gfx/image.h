#pragma once

#include <memory>

#include "platform/gfx/graphic.h"
#include "platform/gfx/texture.h"

// A picture view: its texture stretched over its rectangle, tinted by `color`; without a texture,
// a plain rectangle of `color`. Filled images show only `fillAmount` (0..1) of the picture.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left (where the filled arc starts).
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::shared_ptr<Texture2D> texture;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    Unit01 fillAmount{1};
    bool preserveAspect = false;  // fit the picture inside the rectangle, keeping its shape

    // Sets the rectangle's size to the texture's size in pixels (canvas units).
    void SetNativeSize();

    void Draw(RenderContext& context, const DrawItem& item) override;
    bool Raycast(Vec2 local) const override;
    bool paintsOpaquely() const override;
};

// A picture placed by its transform alone (character parts): drawn at its texture's size,
// centred on the object, by its own sortingOrder within the nearest sorting Canvas above it. Not a
// pointer target by default.
class SpriteRenderer : public Graphic {
public:
    SpriteRenderer() { raycastTarget = false; }
    std::shared_ptr<Texture2D> sprite;
    int sortingOrder = 0;
    bool flipX = false;

    const int* ownSortingOrder() const override { return &sortingOrder; }
    void Draw(RenderContext& context, const DrawItem& item) override;
    bool Raycast(Vec2 local) const override;
    Rect DrawExtent(const Rect& rect) const override;
};
