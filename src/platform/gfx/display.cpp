#include "platform/gfx/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/application.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/quality_settings.h"
#include "platform/gfx/render_context.h"
#include "platform/gfx/renderer_copies.h"
#include "platform/gfx/warm_up.h"
#include "platform/gfx/window_manager.h"

namespace {
// Not an owner: Open sets it once a display has started, and the destructor clears it if it still
// points to the display being destroyed.
Display* currentDisplay = nullptr;

// Software blits are fastest into 32-bit ARGB, SDL's native layout for its blitters.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;

// Must run before a renderer is created, since SDL reads the hint at creation.
void PrepareRenderHints() {
    // SDL only batches by default when it picks the driver itself; ask for it always.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

// Whether `item` is an opaque rectangle or picture over every pixel of the `w` x `h` target, the
// letterbox bars included.
bool CoversTarget(const RenderContext& ctx, const DrawItem& item, int w, int h) {
    if (item.clip >= 0 || item.alpha < 1 || !item.graphic->paintsOpaquely()) return false;
    const Affine2D& m = item.world;
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
    // Drawing is clipped to the canvas: it must cover the target too.
    const Rect& r = item.rect;
    SDL_FPoint c0 = ctx.ToPixels({-960, 540}), c1 = ctx.ToPixels({960, -540});
    SDL_FPoint p0 = ctx.ToPixels(m.Apply({r.x, r.yMax()})), p1 = ctx.ToPixels(m.Apply({r.xMax(), r.y}));
    return std::max(c0.x, p0.x) <= 0 && std::max(c0.y, p0.y) <= 0 && std::min(c1.x, p1.x) >= w &&
           std::min(c1.y, p1.y) >= h;
}

// Draws the scene onto the context's renderer, whose output is `w` x `h` pixels.
void DrawScene(RenderContext& ctx, SceneWalk& walk, int w, int h) {
    ctx.scale = std::min(w / Camera::kCanvasWidth, h / Camera::kCanvasHeight);
    ctx.originX = (w - Camera::kCanvasWidth * ctx.scale) / 2;
    ctx.originY = (h + Camera::kCanvasHeight * ctx.scale) / 2;
    walk.Collect(true);
    // What lies under the topmost opaque background over the whole target is hidden (the home
    // picture under another screen's, say): drawing starts there, and nothing is cleared.
    size_t first = walk.items.size();
    while (first > 0 && !CoversTarget(ctx, walk.items[first - 1], w, h)) --first;
    if (first == 0)
        ctx.Clear(Camera::main()->backgroundColor);
    else
        --first;
    // Nothing spills into the bars around the canvas.
    static const Rect kCanvas{-960, -540, 1920, 1080};
    ctx.SetClip(nullptr);
    for (size_t i = first; i < walk.items.size(); ++i) {
        const DrawItem& item = walk.items[i];
        // Faded out (a hidden screen or popup): nothing to see, so no text is rasterised and no
        // picture sent to the renderer for it.
        if (item.alpha <= 0) continue;
        ctx.SetClip(item.clip >= 0 ? &walk.clips[item.clip] : &kCanvas);
        if (item.effect && item.effect->enabled() && !item.graphic->drawsOwnOutline()) {
            ctx.overrideColor = true;
            ctx.override = item.effect->effectColor;
            Vec2 d = item.effect->effectDistance;
            const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
            for (int k = 0; k < (item.effect->surrounds() ? 4 : 1); ++k) {
                ctx.offset = offsets[k];
                item.graphic->Draw(ctx, item);
            }
            ctx.overrideColor = false;
            ctx.offset = {};
        }
        item.graphic->Draw(ctx, item);
    }
    float b = ScreenFilter::brightness();
    if (b != 0) {
        ctx.SetClip(nullptr);
        SDL_Rect all{0, 0, w, h};
        Uint8 v = static_cast<Uint8>(std::lround(std::fabs(b) * 255));
        if (b > 0) {
            SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_ADD);
            SDL_SetRenderDrawColor(ctx.renderer, v, v, v, 255);
        } else {
            SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_MOD);
            SDL_SetRenderDrawColor(ctx.renderer, 255 - v, 255 - v, 255 - v, 255);
        }
        SDL_RenderFillRect(ctx.renderer, &all);
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
    }
    ctx.SetClip(nullptr);
}

bool WritePng(SDL_Renderer* renderer, int w, int h, const std::string& path) {
    // With batching on, draw commands may still be queued; they have to run before the pixels are
    // read.
    SDL_RenderFlush(renderer);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kSurfaceFormat);
    bool ok = shot && SDL_RenderReadPixels(renderer, nullptr, kSurfaceFormat, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Console::Error("The screenshot " + path + " cannot be written: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

// GL's name for the renderer of the current context ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty
// without one.
std::string GlRendererName() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (!address) return {};
    GetString get;
    std::memcpy(&get, &address, sizeof get);
    const unsigned char* name = get(0x1F01);  // GL_RENDERER
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasteriser(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// Without a render device node there is no GPU to drive, and asking GL would only load (and keep
// mapped) a software rasteriser of a hundred megabytes.
bool MayHaveGpu() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD") ||
            entry.path().filename().string().starts_with("card"))
            return true;
    return false;
#else
    return true;
#endif
}

double RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int index = SDL_GetWindowDisplayIndex(window);
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

double SecondsNow() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// Looks at the environment alone, before SDL starts. SDL can also end up on one of these drivers
// by itself, which OpenWindow checks after initialising video.
bool OffscreenDriverAsked() {
    const char* d = std::getenv("SDL_VIDEODRIVER");
    return d && (std::strcmp(d, "offscreen") == 0 || std::strcmp(d, "dummy") == 0);
}
}  // namespace

Display::Display() : walk_(std::make_unique<SceneWalk>()) {}

// Returns null on failure, with the reason in `error` if the caller gave one; the destructor then
// releases whatever had been opened. The steps after the backend starts need a live renderer and
// the final pixel size, so they come last.
std::unique_ptr<Display> Display::Open(const DisplaySettings& settings, std::string* error) {
    std::unique_ptr<Display> d(new Display());
    PrepareRenderHints();
    bool ok = false;
    std::string why;
    if (settings.backend == DisplayBackend::Headless ||
        (settings.backend == DisplayBackend::WindowOrHeadless && OffscreenDriverAsked())) {
        ok = d->OpenHeadless(settings, &why);
    } else {
        ok = d->OpenWindow(settings, &why);
        if (!ok && settings.backend == DisplayBackend::WindowOrHeadless) ok = d->OpenHeadless(settings, &why);
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
    currentDisplay = d.get();
    d->context_ = std::make_unique<RenderContext>(d->renderer_);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d->renderer_, &info);
    d->rendererName_ = info.name ? info.name : "";
    // The tier follows the renderer SDL really gave, not the one asked for; either the software
    // flag or the name is enough for the low tier.
    Graphics::SetActiveTier((info.flags & SDL_RENDERER_SOFTWARE) || d->rendererName_ == "software"
                                ? GraphicsTier::Tier1
                                : GraphicsTier::Tier3);
    Camera::main()->SetScreenSize(d->width_, d->height_);
    // Key presses reach the widgets only while a text input wants them.
    d->events_.onTextInputWanted = [w = d->window_](bool on) {
        if (!w) return;
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    };
    if (d->window_) {
        // SDL2 may switch text input on by itself when video starts, so it is turned off until a
        // widget asks for it.
        SDL_StopTextInput();
        // SDL hands over a copy that the caller must release with SDL_free; a null result becomes
        // an empty string.
        d->events_.getClipboard = [] {
            char* t = SDL_GetClipboardText();
            std::string s = t ? t : "";
            SDL_free(t);
            return s;
        };
        d->events_.setClipboard = [](const std::string& s) { SDL_SetClipboardText(s.c_str()); };
    }
    return d;
}

// `error` must not be null here or in OpenWindow: both write through it unchecked. Sizes below 1
// are raised to 1.
bool Display::OpenHeadless(const DisplaySettings& settings, std::string* error) {
    width_ = std::max(1, settings.headlessWidth);
    height_ = std::max(1, settings.headlessHeight);
    // No SDL video: the software renderer draws straight into this surface, so no display, EGL
    // or GL library is ever loaded.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kSurfaceFormat);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        *error = std::string("The offscreen renderer cannot start: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool Display::OpenWindow(const DisplaySettings& settings, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("No display to open a window on (") + SDL_GetError() +
                 "). Start it from a desktop session, or use --headless or --frames N.";
        return false;
    }
    videoInit_ = true;
    // SDL falls back to its offscreen or dummy driver when there is no display: no window then.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        *error = "No display to open a window on. Start it from a desktop session, or use --headless or --frames N.";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto makeWindow = [&] {
        return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
    };
    window_ = makeWindow();
    if (!window_) {
        *error = std::string("The window cannot be opened: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = settings.fullscreen;
    const Uint32 vsync = QualitySettings::vSync() ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (settings.renderer == RendererChoice::Gpu || (settings.renderer == RendererChoice::Auto && MayHaveGpu())) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        // GL on a software rasteriser takes every core for what the software renderer draws
        // with one: only a real GPU is worth it, unless asked for.
        if (renderer_ && settings.renderer == RendererChoice::Auto && IsSoftwareRasteriser(GlRendererName())) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            // The window was made over for GL; a plain one takes the framebuffer.
            SDL_DestroyWindow(window_);
            window_ = makeWindow();
            if (!window_) {
                *error = std::string("The window cannot be opened: ") + SDL_GetError();
                return false;
            }
        }
    }
    softwareRenderer_ = renderer_ == nullptr;
    if (!renderer_) {
        // Straight into an X shared-memory framebuffer, not through a GL texture (SDL's default),
        // unless the environment says otherwise.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        *error = std::string("No renderer for the window: ") + SDL_GetError();
        return false;
    }
    refreshRate_ = RefreshRate(window_);
    if (fullscreen_ && !HasWindowManager(window_)) CoverDisplay(true);
    // The software renderer's vertical sync is a guess that SDL sleeps on; the limiter paces it.
    vsync_ = !softwareRenderer_ && QualitySettings::vSync() ? 1 : 0;
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    Screen::SetSleepTimeout(Screen::sleepTimeout());  // a setting made before the window existed
    return true;
}

Display::~Display() {
    // A display opened later may have taken the place already, and must keep it.
    if (currentDisplay == this) currentDisplay = nullptr;
    // The hooks capture this display, so they must not outlive it. engine_ is a plain pointer,
    // hence the comparison with the current engine before anything is written through it.
    if (engine_ && Engine::Current() == engine_) engine_->hooks = {};
    context_.reset();  // its renderer's textures go with it
    // The renderer goes before the window or surface it draws into, and the video subsystem after
    // them.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Display* Display::current() { return currentDisplay; }

void Display::Attach(Engine& engine) {
    engine_ = &engine;
    engine.hooks.input = [this] { PollInput(); };
    engine.hooks.render = [this] { RenderHook(); };
    UpdatePacing();
}

void Display::UpdatePacing() {
    if (!window_) {
        vsyncHolds_ = false;
        if (engine_) engine_->frameRate = 0;
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    bool reported = vsync_ == 1 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (reported && !vsyncHolds_) {
        vsyncFrames_ = 0;
        vsyncSince_ = SecondsNow();
    }
    vsyncHolds_ = reported;
    if (engine_) engine_->frameRate = vsyncHolds_ ? 0 : refreshRate_;
}

void Display::Render() {
    if (window_) {
        int w = width_, h = height_;
        SDL_GetRendererOutputSize(renderer_, &width_, &height_);
        // A size change the renderer has not heard of yet (full screen without a window
        // manager) would leave its viewport at the old size.
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer_, &viewport);
        if (w != width_ || h != height_ || viewport.w != width_ || viewport.h != height_) {
            SDL_RenderSetViewport(renderer_, nullptr);
            Camera::main()->SetScreenSize(width_, height_);
        }
    }
    DrawScene(*context_, *walk_, width_, height_);
    DrawWarmUp::Step(*context_, walk_->items);
    RendererCopies::EndFrameAll();
}

void Display::RenderHook() {
    if (window_ && !softwareRenderer_ && vsync_ != (QualitySettings::vSync() ? 1 : 0)) {
        // The software renderer's vertical sync is a guess that SDL sleeps on; the limiter paces it.
        vsync_ = !softwareRenderer_ && QualitySettings::vSync() ? 1 : 0;
        SDL_RenderSetVSync(renderer_, vsync_);
        UpdatePacing();
    }
    // A vertical sync that the driver reports but never waits for (no vertical blank to wait
    // for on a virtual display) would leave the frames unpaced: timed, and the limiter takes over.
    if (vsyncHolds_ && ++vsyncFrames_ == 120) {
        if (SecondsNow() - vsyncSince_ < 120 * 0.9 / refreshRate_) {
            vsyncHolds_ = false;
            if (engine_) engine_->frameRate = refreshRate_;
        }
    }
    Render();
    if (!capturePath_.empty() && !captured_ && Time::frameCount() >= captureFrame_) {
        captured_ = true;
        captureFailed_ = !WritePng(renderer_, width_, height_, capturePath_);
    }
    SDL_RenderPresent(renderer_);
}

// Only arms the capture; RenderHook does the work. A second call replaces a capture still pending,
// and an empty path turns it off.
void Display::CaptureFrame(const std::string& path, long frame) {
    capturePath_ = path;
    captureFrame_ = frame;
    captured_ = false;
    captureFailed_ = false;
}

bool Display::SavePng(const std::string& path) {
    // A window's picture is gone once presented: draw it again first.
    if (window_) Render();
    return WritePng(renderer_, width_, height_, path);
}

void Display::Resize(int width, int height) {
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
        SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    } else {
        // The new surface and renderer are built before the old ones are touched, so on failure
        // the display goes on at its old size.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, kSurfaceFormat);
        SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
        if (!r) {
            if (s) SDL_FreeSurface(s);
            Console::Error(std::string("The offscreen surface cannot change size: ") + SDL_GetError());
            return;
        }
        // The context holds textures of the old renderer, so it goes first and is rebuilt for the
        // new one.
        context_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        surface_ = s;
        renderer_ = r;
        context_ = std::make_unique<RenderContext>(renderer_);
        // Taken from the surface, so the minimum of 1 applied above carries over to the stored
        // size.
        width_ = s->w;
        height_ = s->h;
    }
    Camera::main()->SetScreenSize(width_, height_);
}

void Display::SetFullScreen(bool value) {
    if (!window_ || value == fullscreen_) return;
    if (!HasWindowManager(window_)) {
        CoverDisplay(value);
        fullscreen_ = value;
        return;
    }
    if (SDL_SetWindowFullscreen(window_, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = value;
}

void Display::CoverDisplay(bool cover) {
    if (cover == covering_) return;
    if (cover) {
        // A window made full screen already believes it is: made a plain window first, so that it
        // can be moved and sized.
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_Rect bounds{0, 0, 1920, 1080};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    covering_ = cover;
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    Camera::main()->SetScreenSize(width_, height_);
}

Vec2 Display::ToCanvas(float x, float y) const {
    // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
    int ww = width_, wh = height_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // Points to pixels, then y is flipped for the camera. For an 800 x 450 window with 1600 x 900
    // pixels, the point (400, 0) becomes pixel (800, 0), screen point (800, 900) and canvas point
    // (0, 540), the middle of the top edge.
    float px = x * width_ / std::max(1, ww), py = y * height_ / std::max(1, wh);
    Vec3 w = Camera::main()->ScreenToWorldPoint({px, height_ - py, 0});
    return {w.x, w.y};
}

void Display::PollInput() {
    events_.BeginFrame();
    if (!window_) return;
    // Touches arrive as mouse events too (SDL synthesises them), so they are one pointer.
    // Motion is coalesced: one hit test per frame however many motion events arrive, but always
    // before a press, release or wheel step so those happen where the pointer was.
    bool moved = false;
    Vec2 motion;
    auto flush = [&] {
        if (moved) events_.PointerMove(motion);
        moved = false;
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_MOUSEMOTION) {
            moved = true;
            motion = ToCanvas(float(e.motion.x), float(e.motion.y));
            continue;
        }
        flush();
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
                    Camera::main()->SetScreenSize(width_, height_);
                } else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    refreshRate_ = RefreshRate(window_);
                    UpdatePacing();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    events_.PointerMove(ToCanvas(float(e.button.x), float(e.button.y)));
                    events_.PointerDown();
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    events_.PointerMove(ToCanvas(float(e.button.x), float(e.button.y)));
                    events_.PointerUp();
                }
                break;
            case SDL_MOUSEWHEEL: events_.Scroll({e.wheel.preciseX, e.wheel.preciseY}); break;
            case SDL_TEXTINPUT: events_.TypeText(e.text.text); break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11)
                    SetFullScreen(!fullscreen_);
                else
                    KeyboardNavigation::KeyDown(events_, e.key.keysym.sym, e.key.keysym.mod);
                break;
            default: break;
        }
    }
    flush();
}

// Needs no open Display and leaves the current one and the camera's screen size as they are; it
// builds a surface, renderer and context for this one picture.
bool RenderSceneToPng(const std::string& path, int width, int height) {
    PrepareRenderHints();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, kSurfaceFormat);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool ok = false;
    if (!renderer) {
        Console::Error(std::string("The offscreen renderer cannot start: ") + SDL_GetError());
    } else {
        {
            // The inner block ends the context before its renderer is destroyed below, the same
            // order as in the destructor of Display.
            RenderContext ctx(renderer);
            SceneWalk walk;
            DrawScene(ctx, walk, surface->w, surface->h);
            ok = WritePng(renderer, surface->w, surface->h, path);
        }
        SDL_DestroyRenderer(renderer);
    }
    // Freed after the renderer that draws into it, and also when that renderer could not be
    // created.
    if (surface) SDL_FreeSurface(surface);
    return ok;
}
