#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/renderer_copies.h"
#include "platform/math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

// A picture in memory (RGBA, 8 bits a channel). The copy on the renderer is made on first draw
// and again after Apply(). Decoding never throws: bad bytes give false and a console line.
// A decoded picture keeps its encoded bytes (a packaged one its name) and lets go of its pixels
// once the renderer has its copy (a full-screen picture would otherwise be held twice); they are
// decoded again when asked for (GetPixel, SetPixel, surface()) or when a renderer needs its copy
// again. Pixels that have been set are kept from then on. The renderer's copy of a picture not
// drawn for a while is let go when pictures' copies hold more than their budget (see
// rendererCopies()), and made again when next drawn.
class Texture2D : private RendererCopies::Entry {
public:
    enum class FilterMode { Point, Bilinear };

    // A transparent texture of that size (at least 1 x 1).
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Decodes PNG or JPEG bytes into this texture, which takes the picture's size. The format is
    // told by its signature (nothing else is decoded) and the size in the header is checked first:
    // at most 8192 pixels a side and 4096 × 4096 pixels in all. On failure the texture is
    // unchanged, a console line names `what`, and the result is false.
    bool LoadImage(const std::vector<unsigned char>& bytes, const std::string& what = "picture");
    // A new texture from PNG or JPEG bytes; null (and a console line) when they do not decode.
    static std::shared_ptr<Texture2D> Decode(const std::vector<unsigned char>& bytes,
                                             const std::string& what = "picture");
    // A packaged picture by resource name ("image/cat" finds Resources/image/cat.png or .jpg),
    // shared through a cache; null (and a console line) when missing or its header is not a
    // picture's. Its pixels are decoded when first needed: one that does not decode then draws
    // nothing, with a console line.
    static std::shared_ptr<Texture2D> Load(const std::string& resourceName);
    // Empties the cache of packaged pictures (textures in use stay alive).
    static void ClearCache();
    // Stops holding one packaged picture: it stays loaded only while something still uses it.
    static void Release(const std::string& resourceName);
    // A texture of one colour, for tests and plain shapes.
    static std::shared_ptr<Texture2D> Solid(int width, int height, Color color);
    // A picture drawn by code (a soft disc, a rounded card), a pixel at a time from `pixel`,
    // (0, 0) the top-left one. Like a decoded picture it is drawn when first needed and lets go
    // of its pixels once uploaded: shapes of screens not shown yet cost nothing.
    using PixelFunction = std::function<Color(int x, int y)>;
    static std::shared_ptr<Texture2D> Generate(int width, int height, PixelFunction pixel);

    int width() const;
    int height() const;
    Color GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel
    void SetPixel(int x, int y, Color c);
    // Sends pixel changes to the renderer before the next draw.
    void Apply() { ++version_; }
    FilterMode filterMode = FilterMode::Bilinear;

    // The renderer's copy; made or refreshed on demand. Used by the drawing code.
    SDL_Texture* GetNative(SDL_Renderer* renderer);
    // The pixels, to read or change (decoded again if they were let go, and kept from then on).
    SDL_Surface* surface();
    // Every pixel fully opaque (so it may be drawn without blending when not faded).
    bool opaque() const { return opaque_; }
    // Decodes the pixels now if they are not in memory, so the first frame that draws the picture
    // does not; they are let go again once uploaded. False when there are none.
    bool Preload() const { return RestorePixels(); }
    // Whether the pixels are in memory now (false after a decoded picture's upload).
    bool holdsPixels() const { return surface_ != nullptr; }
    // Whether the renderer holds its copy now.
    bool onRenderer() const { return native_ != nullptr; }
    // The pool of pictures' renderer copies, with its budget.
    static RendererCopies& rendererCopies();

private:
    Texture2D() = default;  // a packaged picture, decoded when first needed
    // Decodes the pixels from their source if they are not in memory; false if there are none.
    bool RestorePixels() const;
    void ForgetSource() const;
    bool HasSource() const { return encoded_ || !resource_.empty() || generator_; }
    void DropRendererCopy() override;

    mutable SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    mutable bool opaque_ = false;
    // Where the pixels come from, while they are theirs unchanged: the bytes decoded, the
    // packaged picture's name (read again when needed) or the function that draws them; and what
    // to call them in a console line.
    mutable std::shared_ptr<const std::vector<unsigned char>> encoded_;
    mutable std::string resource_;
    mutable PixelFunction generator_;
    std::string what_;
    SDL_Texture* native_ = nullptr;
    SDL_Renderer* nativeOwner_ = nullptr;
    unsigned version_ = 1, nativeVersion_ = 0, nativeEpoch_ = 0;
    int nativeFilter_ = -1;
};
