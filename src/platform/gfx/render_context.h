#pragma once

// Drawing internals shared by the graphics and the display; not for scene code.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <vector>

#include "platform/gfx/rect_transform.h"
#include "platform/gfx/text.h"

class Graphic;
class Shadow;

// One graphic to draw, as the walk of the tree found it.
struct DrawItem {
    Graphic* graphic = nullptr;
    Shadow* effect = nullptr;  // its shadow or outline
    Affine2D world;            // the object's local space to canvas space
    Rect rect;                 // the object's local rectangle
    float alpha = 1;           // product of the fade groups above
    int clip = -1;             // index into SceneWalk::clips, -1: none
    int layer = 0;             // sorting order
    bool hittable = true;      // no fade group above lets the pointer through
};

// Walks the engine's scene (and the objects kept across loads) in drawing order: tree order,
// then by sorting order, nested as canvases nest: a sorting order (a Canvas's, a part's own)
// places its subtree among the siblings of the nearest Canvas above it, never outside it. So a
// character part on order 30 inside a screen with a Canvas of order 0 stays below a popup on
// order 1. With `layout`, layout groups and fitters place their children on the way down. The
// vectors are reused from frame to frame.
class SceneWalk {
public:
    void Collect(bool layout);
    std::vector<DrawItem> items;
    std::vector<Rect> clips;  // canvas space, axis aligned

private:
    struct State {
        Affine2D world;
        Rect parentRect;
        float alpha;
        int clip, layer;
        bool hittable;
        int scope;  // index into scopes_ of the nearest sorting Canvas, -1 at the top
    };
    // A sorting scope: a Canvas, or one drawn item (its own order, or 0), ordered among the
    // scopes of its parent by (order, place in the walk).
    struct Scope {
        int parent, order, seq;
    };
    void Visit(ViewObject* o, const State& parent, bool layout);
    void SortNested();
    bool anyLayer_ = false;
    std::vector<Scope> scopes_;
    std::vector<int> itemScope_;
    std::vector<std::vector<std::pair<int, int>>> keys_;  // buffers kept from frame to frame
    std::vector<size_t> order_;
    std::vector<DrawItem> sorted_;
};

// One SDL call as the drawing code issued it (benchmarks replay them straight to SDL).
struct RecordedCall {
    enum Kind { Copy, Fill, Geometry, Clip, Clear } kind = Copy;
    SDL_Texture* texture = nullptr;
    bool hasSrc = false, flip = false;
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Color tint{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool hasClip = false;
    SDL_Rect clip{};
};

// The renderer, the canvas-to-pixel mapping and the shared resources of one frame.
class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* r);
    ~RenderContext();

    SDL_Renderer* renderer;
    float scale = 1;                 // pixels per canvas unit
    float originX = 0, originY = 0;  // pixel position of the canvas's lower-left corner (y down)

    // Outline passes: every draw uses this colour and offset instead.
    bool overrideColor = false;
    Color override;
    Vec2 offset;

    SDL_FPoint ToPixels(Vec2 canvas) const {
        return {originX + (canvas.x + offset.x + 960) * scale, originY - (canvas.y + offset.y + 540) * scale};
    }
    // Draws `texture` (its `src` part, all when null) over `local` of an object with matrix `world`.
    void DrawQuad(SDL_Texture* texture, const SDL_Rect* src, const Affine2D& world, const Rect& local, Color tint,
                  bool flipX = false);
    // Draws a triangle fan (centre first) of canvas-space points with texture coordinates.
    void DrawFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& fan);
    void SetClip(const Rect* canvasClip);
    // Fills the whole target with `color` (no clip, no blending).
    void Clear(Color color);
    SDL_Texture* white() const { return white_; }
    // When set, every SDL call is also appended here.
    std::vector<RecordedCall>* recorder = nullptr;
    Color Tint(Color c, float alpha) const;

private:
    template <typename F>
    void Record(F&& describe) {
        if (!recorder) return;
        RecordedCall call;
        describe(call);
        recorder->push_back(std::move(call));
    }

    SDL_Texture* white_ = nullptr;
    bool clipSet_ = false;
    Rect clipValue_;
};

// An id of the renderer's life, 0 once it is closed: textures made on it test whether it still
// holds them (a new renderer may reuse a closed one's address).
unsigned RendererEpoch(SDL_Renderer* renderer);

// The bundled font at a pixel size, shared by every renderer and by text measuring; null (reported
// once) when it cannot be opened.
TTF_Font* SharedFont(int pixelSize, FontStyle style);
