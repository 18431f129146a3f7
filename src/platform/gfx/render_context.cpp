/*
 * Flattens the engine's object trees into a list of graphics to draw, and issues the SDL calls
 * that paint quads and fans. Collect passes transform, clip, fade and sorting scope from parent to
 * child, then sorts the list only if a nonzero sorting order turned up. RenderContext maps canvas
 * units to pixels and remembers the clip it last set, so that a repeat costs nothing. Its
 * constructor gives the renderer an epoch and its destructor removes it, which is how a texture's
 * holder learns that the renderer has gone. Fonts belong to the process, not to a context.
 */
#include "platform/gfx/render_context.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/application.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"

namespace {
// The canvas origin is its centre, so x runs from -960 to 960 and y from -540 to 540; ToPixels
// adds the same 960 and 540.
const Rect kCanvasRect{-960, -540, 1920, 1080};

// Rectangles that don't meet give a size of 0, never a negative one: spans 0..10 and 20..30 give
// x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The axis-aligned box around the transformed rectangle. All four corners count, since after a
// rotation or mirroring any of them can be the outermost: a 2 x 2 square turned by 45 degrees gets
// a box about 2.83 wide.
Rect Bounds(const Affine2D& m, const Rect& r) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.y}),
                 m.Apply({r.xMax(), r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// The lists are emptied before the engine is looked up, so without an engine nothing of the last
// frame remains. Clearing keeps their capacity for the next walk.
void SceneWalk::Collect(bool layout) {
    items.clear();
    clips.clear();
    scopes_.clear();
    itemScope_.clear();
    anyLayer_ = false;
    Engine* engine = Engine::Current();
    if (!engine) return;
    State root{Affine2D{}, kCanvasRect, 1, -1, 0, true, -1};
    for (ViewObject* top : {&engine->SceneRoot(), &engine->KeptRoot()})
        for (auto& child : top->children()) Visit(child.get(), root, layout);
    // With all orders 0 the keys would differ only by place in the walk, which is the order the
    // items already have.
    if (anyLayer_) SortNested();
}

void SceneWalk::SortNested() {
    // Each item's key: (order, seq) of every scope from the top down to its own.
    keys_.resize(items.size());
    // For example, a part of order 30 in a Canvas of order 0 has the key (0,0)(30,1), and a plain
    // item in a later Canvas of order 1 has (1,2)(0,3). The first pair decides, so the part stays
    // below.
    for (size_t i = 0; i < items.size(); ++i) {
        auto& key = keys_[i];
        key.clear();
        for (int s = itemScope_[i]; s >= 0; s = scopes_[static_cast<size_t>(s)].parent)
            key.emplace_back(scopes_[static_cast<size_t>(s)].order, scopes_[static_cast<size_t>(s)].seq);
        // The climb starts at the item, but the comparison has to start at the outermost scope.
        std::reverse(key.begin(), key.end());
    }
    // Keys are unique (each ends with its own item's place in the walk), so any sort is stable.
    order_.resize(items.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Indices are sorted rather than items, because keys_ is looked up by an item's place before
    // the sort.
    std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return keys_[a] < keys_[b]; });
    sorted_.clear();
    for (size_t i : order_) sorted_.push_back(items[i]);
    items.swap(sorted_);
}

// Works on a copy of the parent's state, so what an object changes reaches its own graphics and
// its subtree but not its siblings. An inactive object ends the walk for its whole subtree.
void SceneWalk::Visit(ViewObject* o, const State& parent, bool layout) {
    if (!o->activeSelf()) return;
    RectTransform* rt = nullptr;
    Graphic* graphics[4];
    int graphicCount = 0;
    Shadow* effect = nullptr;
    State s = parent;
    bool mask = false;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    for (auto& c : o->components()) {
        auto g = dynamic_cast<GfxComponent*>(c.get());
        if (!g || !g->enabled()) continue;
        switch (g->gfxKind()) {
            case GfxKind::Rect: rt = static_cast<RectTransform*>(g); break;
            case GfxKind::Graphic:
                // The array holds four graphics; further ones on the same object are left out.
                if (graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(g);
                break;
            case GfxKind::Effect: effect = static_cast<Shadow*>(g); break;
            case GfxKind::Canvas: {
                auto cv = static_cast<Canvas*>(g);
                if (cv->overrideSorting) {
                    s.layer = cv->sortingOrder;
                    anyLayer_ = anyLayer_ || cv->sortingOrder != 0;
                    // seq is the scope's own index, read before the push. Indices grow along the
                    // walk, so equal orders fall back to tree order.
                    scopes_.push_back({s.scope, cv->sortingOrder, static_cast<int>(scopes_.size())});
                    s.scope = static_cast<int>(scopes_.size()) - 1;
                }
                break;
            }
            case GfxKind::CanvasGroup: {
                auto cg = static_cast<CanvasGroup*>(g);
                // The reset comes before the group's own values are applied, so those still count:
                // under a fade of 0.5, a group with alpha 0.8 gives 0.4, or 0.8 when it ignores
                // its parents.
                if (cg->ignoreParentGroups) s.alpha = 1, s.hittable = true;
                s.alpha *= cg->alpha;
                s.hittable = s.hittable && cg->blocksRaycasts;
                break;
            }
            case GfxKind::Mask: mask = true; break;
            case GfxKind::Layout: group = static_cast<LayoutGroup*>(g); break;
            case GfxKind::Fitter: fitter = static_cast<ContentSizeFitter*>(g); break;
            case GfxKind::Other: break;
        }
    }
    if (layout) {
        // The fitter runs before the group's rectangle is computed, so that rectangle includes
        // whatever the fitter changed. Both run before the children are visited, whose transforms
        // are read only then.
        if (fitter) fitter->Fit();
        if (group) {
            // Its rectangle from its parent's, known on the way down: no walk up the tree.
            const Rect self = rt ? rt->RectIn(parent.parentRect) : Rect{};
            group->SetLayoutIfChanged(rt ? &self : nullptr);
        }
    }
    // Read after the layout step, as are the rectangle and the clip below, so they use this
    // frame's values.
    s.world = parent.world * Affine2D::Local(*o);
    Rect local = rt ? rt->RectIn(parent.parentRect) : Rect{};
    s.parentRect = rt ? local : kCanvasRect;
    // A mask also clips the object's own graphics, as the clip is set before they are listed. It
    // narrows the clip inherited from above, and a rotated mask clips to its bounding box.
    if (mask && rt) {
        Rect r = Bounds(s.world, local);
        if (s.clip >= 0) r = Intersect(r, clips[s.clip]);
        clips.push_back(r);
        s.clip = static_cast<int>(clips.size()) - 1;
    }
    for (int i = 0; i < graphicCount; ++i) {
        Graphic* g = graphics[i];
        if (s.clip >= 0) {
            // Out of its clip's sight (a row scrolled away): not drawn, and nothing to hit.
            Rect extent = g->DrawExtent(local);
            if (effect) {
                Vec2 d = effect->effectDistance;
                float ox = std::fabs(d.x), oy = std::fabs(d.y);
                // Grown on both sides whatever the sign: a distance of (-3, 2) adds 6 to the width
                // and 4 to the height.
                extent = {extent.x - ox, extent.y - oy, extent.width + 2 * ox, extent.height + 2 * oy};
            }
            const Rect b = Bounds(s.world, extent), &c = clips[s.clip];
            if (b.x >= c.xMax() || b.xMax() <= c.x || b.y >= c.yMax() || b.yMax() <= c.y) continue;
        }
        DrawItem item;
        item.graphic = g;
        item.effect = effect;
        item.world = s.world;
        item.rect = local;
        item.alpha = s.alpha;
        item.clip = s.clip;
        item.layer = s.layer;
        // Stays 0 when the graphic has no order of its own, even if item.layer holds a Canvas's
        // order: that order is already in the key through the parent scope.
        int ownOrder = 0;
        if (const int* own = g->ownSortingOrder()) {
            item.layer = *own;
            ownOrder = *own;
            anyLayer_ = anyLayer_ || *own != 0;
        }
        scopes_.push_back({s.scope, ownOrder, static_cast<int>(scopes_.size())});
        // Has to stay parallel to items: one entry for each item pushed, none for a culled one.
        itemScope_.push_back(static_cast<int>(scopes_.size()) - 1);
        item.hittable = s.hittable;
        items.push_back(item);
    }
    // Children come after the object's own graphics, so at equal orders they are drawn on top of
    // them.
    for (auto& child : o->children()) Visit(child.get(), s, layout);
}

namespace {
// Never destroyed: textures held in static caches ask it while the process exits.
std::unordered_map<SDL_Renderer*, unsigned>& Epochs() {
    static auto* epochs = new std::unordered_map<SDL_Renderer*, unsigned>();
    return *epochs;
}
}  // namespace

// Epochs are counted from 1, so 0 can only mean that no context is open on this renderer.
unsigned RendererEpoch(SDL_Renderer* renderer) {
    auto it = Epochs().find(renderer);
    return it == Epochs().end() ? 0 : it->second;
}

RenderContext::RenderContext(SDL_Renderer* r) : renderer(r) {
    static unsigned next = 0;
    Epochs()[r] = ++next;
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // With all bits set the pixel is opaque white in any channel order.
    SDL_FillRect(px, nullptr, 0xffffffff);
    white_ = SDL_CreateTextureFromSurface(r, px);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(px);
}

// The renderer closes with its context.
RenderContext::~RenderContext() {
    // Has to run while the SDL renderer still exists: SDL_DestroyRenderer frees the renderer's
    // textures, which would leave white_ dangling.
    Epochs().erase(renderer);
    if (white_) SDL_DestroyTexture(white_);
}

// An override replaces the colour but still fades with the graphic: override alpha 0.5, colour
// alpha 0.8 and fade 0.5 give 0.2.
Color RenderContext::Tint(Color c, float alpha) const {
    if (overrideColor) return {override.r, override.g, override.b, override.a * c.a * alpha};
    return {c.r, c.g, c.b, c.a * alpha};
}

// Clamped first, since a value outside 0..255 would wrap in the cast; 0.5 becomes 127.5 and rounds
// to 128.
static Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

void RenderContext::DrawQuad(SDL_Texture* texture, const SDL_Rect* src, const Affine2D& m, const Rect& r, Color tint,
                             bool flipX) {
    if (tint.a <= 0 || r.width == 0 || r.height == 0) return;
    SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        // Axis aligned, the common case: one copy (or fill), which SDL batches.
        SDL_FPoint p0 = ToPixels(m.Apply({r.x, r.yMax()}));
        SDL_FPoint p1 = ToPixels(m.Apply({r.xMax(), r.y}));
        // Pixel y runs down while canvas y runs up, so the corner at yMax is the origin of dst.
        SDL_FRect dst{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        if (texture == white_) {
            // A plain rectangle: a fill, far cheaper on the software renderer than a stretched
            // copy, and opaque fills skip blending altogether.
            SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &dst);
            Record([&](RecordedCall& call) { call.kind = RecordedCall::Fill, call.dst = dst, call.tint = c; });
            return;
        }
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (flipX)
            SDL_RenderCopyExF(renderer, texture, src, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
        else
            SDL_RenderCopyF(renderer, texture, src, &dst);
        Record([&](RecordedCall& call) {
            call.texture = texture, call.hasSrc = src != nullptr, call.dst = dst, call.flip = flipX, call.tint = c;
            if (src) call.src = *src;
        });
        return;
    }
    // Rotated, mirrored or skewed: two textured triangles.
    int tw = 1, th = 1;
    // Geometry takes texture coordinates from 0 to 1: a source at x 16, 32 wide, in a texture 64
    // wide gives 0.25 to 0.75. If the query fails, the sizes stay 1 and the divisions remain
    // valid.
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = src ? float(src->x) / tw : 0, v0 = src ? float(src->y) / th : 0;
    float u1 = src ? float(src->x + src->w) / tw : 1, v1 = src ? float(src->y + src->h) / th : 1;
    if (flipX) std::swap(u0, u1);
    SDL_Vertex v[4] = {{ToPixels(m.Apply({r.x, r.yMax()})), c, {u0, v0}},
                       {ToPixels(m.Apply({r.xMax(), r.yMax()})), c, {u1, v0}},
                       {ToPixels(m.Apply({r.xMax(), r.y})), c, {u1, v1}},
                       {ToPixels(m.Apply({r.x, r.y})), c, {u0, v1}}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // The tint is in the vertices here, so the mods that an earlier copy left on the texture are
    // set back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
    Record([&](RecordedCall& call) {
        call.kind = RecordedCall::Geometry, call.texture = texture;
        call.vertices.assign(v, v + 4);
        call.indices.assign(kIndices, kIndices + 6);
    });
}

// Five points give the triangles 0-1-2, 0-2-3 and 0-3-4. The last point isn't joined to point 1,
// so a full circle has to repeat its first rim point. Positions go to SDL as they are, without
// ToPixels or Tint.
void RenderContext::DrawFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& fan) {
    if (fan.size() < 3) return;
    thread_local std::vector<int> indices;
    indices.clear();
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer, texture, fan.data(), static_cast<int>(fan.size()), indices.data(),
                       static_cast<int>(indices.size()));
    Record([&](RecordedCall& call) {
        call.kind = RecordedCall::Geometry, call.texture = texture, call.vertices = fan, call.indices = indices;
    });
}

void RenderContext::Clear(Color color) {
    SDL_RenderSetClipRect(renderer, nullptr);
    // Keeps the remembered clip in step with SDL; otherwise SetClip would skip an equal rectangle
    // that is no longer set.
    clipSet_ = false;
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
    Record([&](RecordedCall& call) { call.kind = RecordedCall::Clear, call.tint = c; });
}

void RenderContext::SetClip(const Rect* c) {
    if (!c && !clipSet_) return;
    // Compares canvas units, not pixels, so change scale, origin or offset only with the clip
    // reset by Clear or a null clip.
    if (c && clipSet_ && *c == clipValue_) return;
    SDL_Rect px{};
    if (c) {
        SDL_FPoint a = ToPixels({c->x, c->yMax()}), b = ToPixels({c->xMax(), c->y});
        px = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
              static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
        // An empty clip is still passed as a rectangle, because null would lift clipping
        // altogether.
        if (px.w <= 0 || px.h <= 0) px = {0, 0, 0, 0};
        clipValue_ = *c;
    }
    SDL_RenderSetClipRect(renderer, c ? &px : nullptr);
    clipSet_ = c != nullptr;
    Record([&](RecordedCall& call) { call.kind = RecordedCall::Clip, call.hasClip = c != nullptr, call.clip = px; });
}

namespace {
// One open font a style, set to the size asked for: each open font holds its own copy of the
// font's tables and shaping data (a few hundred kB), and texts are rasterised once, not per frame.
// They stay open for the process; closed at exit so that leak checks see a clean end.
struct FontCache {
    struct Open {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    Open open[2];  // normal, bold
    ~FontCache() {
        // Fonts are closed before TTF_Quit, which shuts down the library they depend on.
        for (Open& o : open)
            if (o.font) TTF_CloseFont(o.font);
        if (TTF_WasInit()) TTF_Quit();
    }
};
}  // namespace

// The cache owns the font, so callers must not close it. A later call for the same style with
// another size resizes this same font, so finish measuring or painting before asking again.
TTF_Font* SharedFont(int pixelSize, FontStyle style) {
    static FontCache cache;
    static bool reported = false;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    FontCache::Open& open = cache.open[style == FontStyle::Bold ? 1 : 0];
    if (open.font) {
        // The size is noted only when the change succeeds. After a failure the font comes back at
        // its old size, and the next call tries again.
        if (open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0) open.pixelSize = pixelSize;
        return open.font;
    }
    // Failures aren't cached, so each later call tries again, but the first message of either kind
    // silences the rest.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!reported) Console::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
        reported = true;
        return nullptr;
    }
    std::string path =
        Application::dataPath() + "/fonts/" + (style == FontStyle::Bold ? "Andika-Bold.ttf" : "Andika-Regular.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (!reported)
            Console::Error("The font " + path + " cannot be opened (" + TTF_GetError() +
                           "): reinstall, or check the assets folder");
        reported = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open = {font, pixelSize};
    return font;
}
