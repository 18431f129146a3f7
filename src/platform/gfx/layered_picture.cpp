/*
 * Draws a stack of textures over one rectangle, leaving out what the topmost covering layer hides.
 * When several layers remain over an opaque base, Draw mixes them into blend_, a texture kept
 * between frames, and draws that once; otherwise the layers go straight to the frame. The kept
 * texture is tied to one renderer, its epoch and the base's size, and is remade when any of them
 * changes.
 */
#include "platform/gfx/layered_picture.h"

#include <SDL.h>

#include <cmath>

#include "platform/gfx/render_context.h"

namespace {
// Clamped first, so a value out of range can't wrap around in the byte; 0.5 gives 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

bool ShowsWhole(const LayeredPicture::Layer& l) { return l.texture && l.alpha >= 1 && l.texture->opaque(); }
}  // namespace

LayeredPicture::~LayeredPicture() { DropBlend(); }

void LayeredPicture::DropBlend() {
    // After an epoch change the pointer is only forgotten: SDL frees a renderer's textures along
    // with it, and they mustn't be destroyed twice.
    if (blend_ && RendererEpoch(blendOwner_) == blendEpoch_) SDL_DestroyTexture(blend_);
    blend_ = nullptr;
}

bool LayeredPicture::paintsOpaquely() const {
    // A tint below full alpha lets the background through, whatever the layers are.
    if (color.a * stateTint.a < 1) return false;
    for (const Layer& l : layers)
        if (ShowsWhole(l)) return true;
    return false;
}

void LayeredPicture::Draw(RenderContext& ctx, const DrawItem& item) {
    const Color tint = ctx.Tint({color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, 1},
                                color.a * stateTint.a * item.alpha);
    if (tint.a <= 0) return;
    // What shows: from the topmost layer that hides all under it, up.
    size_t first = layers.size();
    while (first > 0 && !ShowsWhole(layers[first - 1])) --first;
    // From a count to an index: with three layers of which only the middle one covers, the loop
    // stops at 2 and this gives 1. With no covering layer it is 0, and all are considered.
    first = first > 0 ? first - 1 : 0;
    std::vector<std::pair<SDL_Texture*, float>> shown;
    bool opaqueBase = false;  // the first shown is that layer
    for (size_t i = first; i < layers.size(); ++i)
        if (layers[i].texture && layers[i].alpha > 0)
            if (SDL_Texture* native = layers[i].texture->GetNative(ctx.renderer)) {
                // Stays false when the covering layer yields no native texture, even if layers
                // above it are shown.
                opaqueBase = opaqueBase || (shown.empty() && i == first && ShowsWhole(layers[i]));
                shown.emplace_back(native, Clamp01(layers[i].alpha));
            }
    // Also catches an empty `layers`, so that layers[first] exists below.
    if (shown.empty()) return;
    const SDL_ScaleMode scale =
        layers[first].texture && layers[first].texture->filterMode == Texture2D::FilterMode::Point
            ? SDL_ScaleModeNearest
            : SDL_ScaleModeLinear;
    auto draw = [&](SDL_Texture* texture, float alpha, bool solid) {
        SDL_SetTextureBlendMode(texture,
                                solid && Byte(alpha * tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, scale);
        ctx.DrawQuad(texture, nullptr, item.world, item.rect, {tint.r, tint.g, tint.b, alpha * tint.a});
    };
    if (shown.size() == 1 || !opaqueBase) {
        // One picture, or none opaque under the others to blend onto: each drawn as it is.
        DropBlend();
        for (size_t i = 0; i < shown.size(); ++i) draw(shown[i].first, shown[i].second, i == 0 && opaqueBase);
        return;
    }
    const Texture2D& base = *layers[first].texture;
    if (blend_ && (blendOwner_ != ctx.renderer || RendererEpoch(ctx.renderer) != blendEpoch_ ||
                   blendW_ != base.width() || blendH_ != base.height()))
        DropBlend();
    if (!blend_) {
        blend_ = SDL_CreateTexture(ctx.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, base.width(),
                                   base.height());
        if (!blend_) {
            // Without a target the layers are stretched one by one; blend_ is still null, so the
            // next Draw tries again.
            for (size_t i = 0; i < shown.size(); ++i) draw(shown[i].first, shown[i].second, i == 0);
            return;
        }
        blendOwner_ = ctx.renderer;
        blendEpoch_ = RendererEpoch(ctx.renderer);
        blendW_ = base.width(), blendH_ = base.height();
    }
    // The target's own viewport and clip hold while it is drawn into; the frame's come back after.
    SDL_Texture* frame = SDL_GetRenderTarget(ctx.renderer);
    SDL_SetRenderTarget(ctx.renderer, blend_);
    // Mixed untinted, as the tint is applied once in the final draw. The base overwrites what the
    // target held before, so no clear is needed.
    for (size_t i = 0; i < shown.size(); ++i) {
        SDL_Texture* texture = shown[i].first;
        const Uint8 a = Byte(shown[i].second);
        SDL_SetTextureBlendMode(texture, i == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, i == 0 ? 255 : a);
        SDL_RenderCopy(ctx.renderer, texture, nullptr, nullptr);
    }
    // Must come before the draw, or blend_ would be drawn into itself.
    SDL_SetRenderTarget(ctx.renderer, frame);
    draw(blend_, 1, true);
}
