#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

// A picture in memory (RGBA, 8 bits a channel). The copy on the renderer is made on first draw
// and again after Apply(). Decoding never throws: bad bytes give false and a console line.
class Texture2D {
public:
    enum class FilterMode { Point, Bilinear };

    // A transparent texture of that size (at least 1 x 1).
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Decodes PNG or JPEG bytes into this texture, which takes the picture's size. On failure the
    // texture is unchanged, a console line names `what`, and the result is false.
    bool LoadImage(const std::vector<unsigned char>& bytes, const std::string& what = "picture");
    // A new texture from PNG or JPEG bytes; null (and a console line) when they do not decode.
    static std::shared_ptr<Texture2D> Decode(const std::vector<unsigned char>& bytes,
                                             const std::string& what = "picture");
    // A packaged picture by resource name ("image/cat" finds Resources/image/cat.png or .jpg),
    // shared through a cache; null (and a console line) when missing or not a picture.
    static std::shared_ptr<Texture2D> Load(const std::string& resourceName);
    // Empties the cache of packaged pictures (textures in use stay alive).
    static void ClearCache();
    // Stops holding one packaged picture: it stays loaded only while something still uses it.
    static void Release(const std::string& resourceName);
    // A texture of one colour, for tests and plain shapes.
    static std::shared_ptr<Texture2D> Solid(int width, int height, Color color);

    int width() const;
    int height() const;
    Color GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel
    void SetPixel(int x, int y, Color c);
    // Sends pixel changes to the renderer before the next draw.
    void Apply() { ++version_; }
    FilterMode filterMode = FilterMode::Bilinear;

    // The renderer's copy; made or refreshed on demand. Used by the drawing code.
    SDL_Texture* GetNative(SDL_Renderer* renderer);
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* native_ = nullptr;
    SDL_Renderer* nativeOwner_ = nullptr;
    unsigned version_ = 1, nativeVersion_ = 0, nativeEpoch_ = 0;
    int nativeFilter_ = -1;
};
