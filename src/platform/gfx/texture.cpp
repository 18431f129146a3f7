#include "platform/gfx/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/console.h"
#include "platform/gfx/render_context.h"
#include "platform/resources.h"

namespace {
SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// Pictures are question art and backgrounds: a phone photo fits, a header that claims more is not
// one of ours and would cost its width × height × 4 bytes before a single row is checked.
constexpr long kMaxPictureSide = 8192;
constexpr long kMaxPicturePixels = 4096L * 4096L;

enum class PictureFormat { None, Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::None;
    long width = 0, height = 0;  // 0 when the header does not say
};

unsigned Be16(const unsigned char* p) { return unsigned(p[0]) << 8 | p[1]; }
unsigned long Be32(const unsigned char* p) { return (unsigned long)Be16(p) << 16 | Be16(p + 2); }

// The format by its signature (never by a guess from the rest) and the size its header gives.
PictureHeader ReadPictureHeader(const std::vector<unsigned char>& b) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PictureHeader h;
    if (b.size() >= 8 && std::equal(kPng, kPng + 8, b.begin())) {
        h.format = PictureFormat::Png;
        // The first chunk must be IHDR: width and height, 4 bytes each.
        if (b.size() >= 24 && std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
            h.width = static_cast<long>(Be32(&b[16]));
            h.height = static_cast<long>(Be32(&b[20]));
        }
        return h;
    }
    if (b.size() < 3 || b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF) return h;
    h.format = PictureFormat::Jpeg;
    // Walk the markers up to the first start-of-frame, which holds the size.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return h;
        unsigned marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return h;  // image data before any frame header
        unsigned length = Be16(&b[at + 2]);
        if (length < 2) return h;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size() || length < 7) return h;
            h.height = Be16(&b[at + 5]);
            h.width = Be16(&b[at + 7]);
            return h;
        }
        at += 2 + length;
    }
    return h;
}

std::string SizeText(long w, long h) { return std::to_string(w) + " × " + std::to_string(h); }

std::unordered_map<std::string, std::weak_ptr<Texture2D>>& Cache() {
    static std::unordered_map<std::string, std::weak_ptr<Texture2D>> cache;
    return cache;
}
// Packaged pictures stay loaded while the cache holds them strongly too; cleared on request.
std::unordered_map<std::string, std::shared_ptr<Texture2D>>& Held() {
    static std::unordered_map<std::string, std::shared_ptr<Texture2D>> held;
    return held;
}
}  // namespace

Texture2D::Texture2D(int width, int height) : surface_(NewSurface(width, height)) {}

Texture2D::~Texture2D() {
    if (native_ && RendererEpoch(nativeOwner_) == nativeEpoch_) SDL_DestroyTexture(native_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Texture2D::LoadImage(const std::vector<unsigned char>& bytes, const std::string& what) {
    if (bytes.empty()) {
        Console::Warning("The " + what + " is empty: no picture to decode");
        return false;
    }
    const PictureHeader header = ReadPictureHeader(bytes);
    if (header.format == PictureFormat::None) {
        Console::Warning("The " + what + " is not a PNG or JPEG picture");
        return false;
    }
    if (header.width <= 0 || header.height <= 0) {
        Console::Warning("The " + what + " has no picture size in its header");
        return false;
    }
    if (header.width > kMaxPictureSide || header.height > kMaxPictureSide ||
        header.width * header.height > kMaxPicturePixels) {
        Console::Warning("The " + what + " is " + SizeText(header.width, header.height) +
                         " pixels; pictures may be at most " + std::to_string(kMaxPictureSide) +
                         " a side and 16.8 megapixels (4096 × 4096) in all");
        return false;
    }
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Console::Warning("The " + what + " is too large a file");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = nullptr;
    if (rw) {
        decoded = header.format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        SDL_RWclose(rw);
    }
    if (!decoded) {
        Console::Warning("The " + what + " is not a PNG or JPEG picture that decodes: " + IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        Console::Warning("The " + what + " cannot be converted: " + SDL_GetError());
        return false;
    }
    SDL_FreeSurface(surface_);
    surface_ = rgba;
    if (native_ && RendererEpoch(nativeOwner_) == nativeEpoch_) SDL_DestroyTexture(native_);
    native_ = nullptr;
    Apply();
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<unsigned char>& bytes, const std::string& what) {
    auto t = std::make_shared<Texture2D>(2, 2);
    if (!t->LoadImage(bytes, what)) return nullptr;
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& resourceName) {
    if (auto it = Cache().find(resourceName); it != Cache().end())
        if (auto t = it->second.lock()) return t;
    auto bytes = Resources::LoadBytes(resourceName, {".png", ".jpg", ".jpeg"});
    if (!bytes) {
        Console::Warning("No packaged picture named " + resourceName + " (looked for .png, .jpg, .jpeg)");
        return nullptr;
    }
    auto t = Decode(*bytes, "packaged picture " + resourceName);
    if (!t) return nullptr;
    Cache()[resourceName] = t;
    Held()[resourceName] = t;
    return t;
}

void Texture2D::ClearCache() {
    Cache().clear();
    Held().clear();
}

void Texture2D::Release(const std::string& resourceName) { Held().erase(resourceName); }

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, Color c) {
    auto t = std::make_shared<Texture2D>(width, height);
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_FillRect(t->surface_, nullptr, SDL_MapRGBA(t->surface_->format, b(c.r), b(c.g), b(c.b), b(c.a)));
    return t;
}

int Texture2D::width() const { return surface_ ? surface_->w : 0; }
int Texture2D::height() const { return surface_ ? surface_->h : 0; }

Color Texture2D::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    auto p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    auto p = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    p[0] = b(c.r), p[1] = b(c.g), p[2] = b(c.b), p[3] = b(c.a);
}

SDL_Texture* Texture2D::GetNative(SDL_Renderer* renderer) {
    if (!surface_) return nullptr;
    // A renderer that was closed took its textures with it: the epoch tells.
    if (native_ && RendererEpoch(nativeOwner_) != nativeEpoch_) native_ = nullptr;
    if (native_ && nativeOwner_ != renderer) {
        SDL_DestroyTexture(native_);
        native_ = nullptr;
    }
    if (native_ && nativeVersion_ != version_) {
        SDL_UpdateTexture(native_, nullptr, surface_->pixels, surface_->pitch);
        nativeVersion_ = version_;
    }
    if (!native_) {
        native_ = SDL_CreateTextureFromSurface(renderer, surface_);
        if (!native_) return nullptr;
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        nativeOwner_ = renderer;
        nativeEpoch_ = RendererEpoch(renderer);
        nativeVersion_ = version_;
        nativeFilter_ = -1;
    }
    int filter = filterMode == FilterMode::Point ? 0 : 1;
    if (filter != nativeFilter_) {
        SDL_SetTextureScaleMode(native_, filter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        nativeFilter_ = filter;
    }
    return native_;
}
