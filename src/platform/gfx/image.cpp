#include "platform/gfx/image.h"

#include <cmath>
#include <vector>

#include "platform/gfx/quality_settings.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/render_context.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// The part of `r` a picture of aspect `aspect` (w / h) fills when it keeps its shape.
Rect Fit(const Rect& r, float aspect) {
    if (aspect <= 0 || r.height == 0) return r;
    // Tries the full width first and falls back to the full height: a square picture in a 200 x
    // 100 rectangle would need a height of 200, so it becomes 100 x 100, moved in by 50.
    float w = r.width, h = r.width / aspect;
    if (h > r.height) h = r.height, w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

// Point on the rectangle's border in direction `angle` (radians, 0 = right, counter-clockwise)
// from its centre, with its texture coordinates.
SDL_Vertex Border(const Rect& r, float angle, const RenderContext& ctx, const Affine2D& m, SDL_Color col) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = r.width / 2, hh = r.height / 2;
    // Distance to the nearer of the side and the top or bottom edge. The huge value stands in for
    // an edge parallel to the ray, avoiding a division by zero. For 200 x 100 at 45 degrees the
    // candidates are about 141 and 71, so the ray ends on the top edge.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    Vec2 c = r.center();
    Vec2 p{c.x + dx * t, c.y + dy * t};
    // Local y grows upwards and texture rows run downwards, so v is flipped.
    float u = (p.x - r.x) / r.width, v = 1 - (p.y - r.y) / r.height;
    return {ctx.ToPixels(m.Apply(p)), col, {u, v}};
}
}  // namespace

void Image::SetNativeSize() {
    if (!texture) return;
    rectTransform()->sizeDelta = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

bool Image::Raycast(Vec2 local) const { return Graphic::Raycast(local); }

bool Image::paintsOpaquely() const {
    if (type != Type::Simple || color.a * stateTint.a < 1) return false;
    return !texture || (texture->opaque() && !preserveAspect);
}

namespace {
// An opaque picture drawn unfaded needs no blending: on the software renderer a copy without it
// goes straight onto the frame, stretched or not, where blending goes through a frame-sized buffer.
void ChooseBlend(SDL_Texture* native, const Texture2D& texture, Color tint) {
    bool solid = texture.opaque() && std::lround(Clamp01(tint.a) * 255) == 255;
    SDL_SetTextureBlendMode(native, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}
}  // namespace

void Image::Draw(RenderContext& ctx, const DrawItem& item) {
    Color tint = ctx.Tint({color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a},
                          item.alpha);
    // Nothing shows (faded out, or scaled to nothing, as a picture before it grows in): nothing
    // is drawn, and a picture not seen yet is not decoded and uploaded for it.
    const Affine2D& m = item.world;
    if (tint.a <= 0 || m.a * m.d - m.b * m.c == 0 || item.rect.width == 0 || item.rect.height == 0) return;
    SDL_Texture* tex = texture ? texture->GetNative(ctx.renderer) : ctx.white();
    if (!tex) return;
    if (texture)
        SDL_SetTextureScaleMode(
            tex, QualitySettings::smoothTextures() && texture->filterMode == Texture2D::FilterMode::Bilinear
                     ? SDL_ScaleModeLinear
                     : SDL_ScaleModeNearest);
    if (texture) ChooseBlend(tex, *texture, tint);
    Rect r = item.rect;
    if (preserveAspect && texture) r = Fit(r, float(texture->width()) / float(texture->height()));
    int tw = texture ? texture->width() : 4, th = texture ? texture->height() : 4;
    if (type == Type::Simple || fillAmount >= 1) {
        ctx.DrawQuad(tex, nullptr, item.world, r, tint);
        return;
    }
    float f = fillAmount;
    if (f <= 0) return;
    if (fillMethod != FillMethod::Radial360) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        Rect part = r;
        SDL_Rect src{0, 0, tw, th};
        if (horizontal) {
            part.width = r.width * f;
            src.w = std::max(1, static_cast<int>(std::lround(tw * f)));
            if (fillOrigin == 1) part.x = r.xMax() - part.width, src.x = tw - src.w;
        } else {
            part.height = r.height * f;
            src.h = std::max(1, static_cast<int>(std::lround(th * f)));
            if (fillOrigin == 1)
                part.y = r.yMax() - part.height;  // from the top: the upper rows of the picture
            else
                src.y = th - src.h;
        }
        ctx.DrawQuad(tex, &src, item.world, part, tint);
        return;
    }
    // Radial: a fan from the centre sweeping `f` of a turn from the origin side.
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    float start = kStart[fillOrigin & 3], sweep = 2 * kPi * f * (fillClockwise ? -1 : 1);
    SDL_Color col{
        static_cast<Uint8>(std::lround(Clamp01(tint.r) * 255)), static_cast<Uint8>(std::lround(Clamp01(tint.g) * 255)),
        static_cast<Uint8>(std::lround(Clamp01(tint.b) * 255)), static_cast<Uint8>(std::lround(Clamp01(tint.a) * 255))};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    thread_local std::vector<SDL_Vertex> fan;
    fan.clear();
    Vec2 c = r.center();
    fan.push_back({ctx.ToPixels(item.world.Apply(c)), col, {0.5f, 0.5f}});
    int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(f) * (QualitySettings::fullEffects() ? 64 : 24))));
    for (int i = 0; i <= steps; ++i) fan.push_back(Border(r, start + sweep * i / steps, ctx, item.world, col));
    ctx.DrawFan(tex, fan);
}

void SpriteRenderer::Draw(RenderContext& ctx, const DrawItem& item) {
    if (!sprite) return;
    SDL_Texture* tex = sprite->GetNative(ctx.renderer);
    if (!tex) return;
    Rect r{-sprite->width() / 2.0f, -sprite->height() / 2.0f, float(sprite->width()), float(sprite->height())};
    Color tint = ctx.Tint({color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a},
                          item.alpha);
    ChooseBlend(tex, *sprite, tint);
    ctx.DrawQuad(tex, nullptr, item.world, r, tint, flipX);
}

// The given rectangle is ignored because Draw does not use it either; without a sprite the area is
// empty.
Rect SpriteRenderer::DrawExtent(const Rect&) const {
    if (!sprite) return {};
    return {-sprite->width() / 2.0f, -sprite->height() / 2.0f, float(sprite->width()), float(sprite->height())};
}

bool SpriteRenderer::Raycast(Vec2 local) const {
    if (!sprite) return false;
    // The origin is the sprite's centre, so half the size on either side counts, edges included.
    return std::fabs(local.x) <= sprite->width() / 2.0f && std::fabs(local.y) <= sprite->height() / 2.0f;
}
