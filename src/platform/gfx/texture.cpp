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
// In the format of the frames the software renderer draws into, so that an opaque picture is
// copied (or stretched) onto them directly, without a conversion through a frame-sized buffer.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, kPixelFormat);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// Pictures are question art and backgrounds: a phone photo fits, a header that claims more is not
// one of ours and would cost its width × height × 4 bytes before a single row is checked.
constexpr long kMaxPictureSide = 8192;
constexpr long kMaxPicturePixels = 4096L * 4096L;
const std::vector<std::string> kPictureExtensions = {".png", ".jpg", ".jpeg"};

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

// The header of a PNG or JPEG of a size we decode, or a console line naming `what` and false.
bool CheckHeader(const std::vector<unsigned char>& bytes, const std::string& what, PictureHeader& header) {
    if (bytes.empty()) {
        Console::Warning("The " + what + " is empty: no picture to decode");
        return false;
    }
    header = ReadPictureHeader(bytes);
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
    return true;
}

// The picture's pixels in kPixelFormat, or null with a console line naming `what`.
SDL_Surface* DecodeSurface(const std::vector<unsigned char>& bytes, const std::string& what) {
    PictureHeader header;
    if (!CheckHeader(bytes, what, header)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = nullptr;
    if (rw) {
        decoded = header.format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        SDL_RWclose(rw);
    }
    if (!decoded) {
        Console::Warning("The " + what + " is not a PNG or JPEG picture that decodes: " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, kPixelFormat, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) Console::Warning("The " + what + " cannot be converted: " + SDL_GetError());
    return rgba;
}

bool AllOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
Uint32 Pack(Color c) {
    return Uint32(ToByte(c.a)) << 24 | Uint32(ToByte(c.r)) << 16 | Uint32(ToByte(c.g)) << 8 | ToByte(c.b);
}
}  // namespace

Texture2D::Texture2D(int width, int height) : surface_(NewSurface(width, height)) {
    if (surface_) width_ = surface_->w, height_ = surface_->h;
}

Texture2D::~Texture2D() {
    DropRendererCopy();
    if (surface_) SDL_FreeSurface(surface_);
}

RendererCopies& Texture2D::rendererCopies() {
    // A screen's pictures are a few megabytes; the background panels 2 MB each. Never destroyed:
    // textures in static caches outlive any other static.
    static RendererCopies* pool = new RendererCopies(40u << 20, 300);
    return *pool;
}

void Texture2D::DropRendererCopy() {
    if (native_ && RendererEpoch(nativeOwner_) == nativeEpoch_) SDL_DestroyTexture(native_);
    native_ = nullptr;
    LeavePool();
}

bool Texture2D::LoadImage(const std::vector<unsigned char>& bytes, const std::string& what) {
    SDL_Surface* rgba = DecodeSurface(bytes, what);
    if (!rgba) return false;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = rgba;
    width_ = rgba->w;
    height_ = rgba->h;
    opaque_ = AllOpaque(rgba);
    encoded_ = std::make_shared<const std::vector<unsigned char>>(bytes);
    what_ = what;
    DropRendererCopy();
    Apply();
    return true;
}

bool Texture2D::RestorePixels() const {
    if (surface_) return true;
    if (encoded_) {
        surface_ = DecodeSurface(*encoded_, what_);
    } else if (generator_) {
        surface_ = NewSurface(width_, height_);
        if (surface_)
            for (int y = 0; y < height_; ++y) {
                auto row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
                for (int x = 0; x < width_; ++x) row[x] = Pack(generator_(x, y));
            }
    } else if (!resource_.empty()) {
        if (auto bytes = Resources::LoadBytes(resource_, kPictureExtensions))
            surface_ = DecodeSurface(*bytes, what_);
        else
            Console::Warning("The " + what_ + " can no longer be read");
    }
    if (!surface_) {
        ForgetSource();  // said once; the picture draws nothing from now on
        return false;
    }
    opaque_ = AllOpaque(surface_);
    return true;
}

void Texture2D::ForgetSource() const {
    encoded_.reset();
    resource_.clear();
    generator_ = nullptr;
}

SDL_Surface* Texture2D::surface() {
    RestorePixels();
    ForgetSource();  // the caller may change them
    opaque_ = false;
    return surface_;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<unsigned char>& bytes, const std::string& what) {
    // The 2 by 2 surface is only a start; LoadImage replaces it with one of the picture's size.
    auto t = std::make_shared<Texture2D>(2, 2);
    if (!t->LoadImage(bytes, what)) return nullptr;
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& resourceName) {
    if (auto it = Cache().find(resourceName); it != Cache().end())
        if (auto t = it->second.lock()) return t;
    auto bytes = Resources::LoadBytes(resourceName, kPictureExtensions);
    if (!bytes) {
        Console::Warning("No packaged picture named " + resourceName + " (looked for .png, .jpg, .jpeg)");
        return nullptr;
    }
    // Only the header is read now: most packaged pictures belong to screens not shown yet. The
    // file is read again and decoded when first drawn (a broken one then draws nothing and says so).
    const std::string what = "packaged picture " + resourceName;
    PictureHeader header;
    if (!CheckHeader(*bytes, what, header)) return nullptr;
    std::shared_ptr<Texture2D> t(new Texture2D());
    t->width_ = static_cast<int>(header.width);
    t->height_ = static_cast<int>(header.height);
    t->resource_ = resourceName;
    t->what_ = what;
    Cache()[resourceName] = t;
    Held()[resourceName] = t;
    return t;
}

// Pictures still in use live on through their holders, but the next Load of the same name decodes
// a separate copy.
void Texture2D::ClearCache() {
    Cache().clear();
    Held().clear();
}

void Texture2D::Release(const std::string& resourceName) { Held().erase(resourceName); }

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, Color c) {
    auto t = std::make_shared<Texture2D>(width, height);
    if (t->surface_) SDL_FillRect(t->surface_, nullptr, Pack(c));
    t->opaque_ = t->surface_ && ToByte(c.a) == 255;
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Generate(int width, int height, PixelFunction pixel) {
    std::shared_ptr<Texture2D> t(new Texture2D());
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->generator_ = std::move(pixel);
    t->what_ = "drawn picture";
    return t;
}

int Texture2D::width() const { return width_; }
int Texture2D::height() const { return height_; }

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !RestorePixels()) return Color::Clear();
    Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch)[x];
    return {(p >> 16 & 255) / 255.0f, (p >> 8 & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !RestorePixels()) return;
    ForgetSource();  // no longer the decoded picture: these pixels are kept
    const Uint32 p = Pack(c);
    opaque_ = opaque_ && (p >> 24) == 255;
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch)[x] = p;
}

SDL_Texture* Texture2D::GetNative(SDL_Renderer* renderer) {
    // A renderer that was closed took its textures with it: the epoch tells.
    if (native_ && RendererEpoch(nativeOwner_) != nativeEpoch_) native_ = nullptr;
    if (native_ && nativeOwner_ != renderer) DropRendererCopy();
    if (native_ && nativeVersion_ != version_) {
        if (RestorePixels()) SDL_UpdateTexture(native_, nullptr, surface_->pixels, surface_->pitch);
        nativeVersion_ = version_;
    }
    if (!native_) {
        if (!RestorePixels()) return nullptr;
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
    if (surface_ && HasSource()) {  // the renderer has them; made again if needed
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    Drawn(rendererCopies(), static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    return native_;
}
