#include "platform/gfx/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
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
