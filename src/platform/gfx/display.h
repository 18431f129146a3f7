#pragma once

#include <memory>
#include <string>

#include "platform/gfx/event_system.h"

class Engine;
struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
class RenderContext;
class SceneWalk;

enum class DisplayBackend {
    Window,            // a real window; fails without a display
    Headless,          // SDL's software renderer on an offscreen surface: no display, no GL
    WindowOrHeadless,  // a window when there is a display, else headless
};

// Which renderer draws a window. Auto: the GPU's when it is a real one (its GL renderer names
// no software rasteriser such as llvmpipe), else SDL's software renderer into an X shared-memory
// framebuffer, which costs a fraction of the CPU that GL on a software rasteriser burns.
enum class RendererChoice { Auto, Gpu, Software };

struct DisplaySettings {
    DisplayBackend backend = DisplayBackend::Window;
    RendererChoice renderer = RendererChoice::Auto;
    int width = 1280, height = 720;                   // the window's size
    int headlessWidth = 1920, headlessHeight = 1080;  // the offscreen surface's: the reference canvas
    bool fullscreen = false;
    std::string title = "Quizroom";
};

// Where frames are drawn: a resizable window (F11 toggles full screen; closing it quits) or an
// offscreen surface. It owns the renderer and the event system, and once attached it feeds input
// to the frame, draws the scene of the engine (kept objects included) every frame and paces a
// window's frames to its display (Engine::frameRate); an offscreen surface is never paced.
class Display {
public:
    // Opens the backend; null with `error` set when it cannot (no display for a window).
    static std::unique_ptr<Display> Open(const DisplaySettings& settings, std::string* error);
    ~Display();
    static Display* current();

    // Installs the input and render hooks on the engine's frame.
    void Attach(Engine& engine);
    // Draws the current scene now (layout first).
    void Render();
    // On the first drawn frame whose number (Time::frameCount) is at least `frame`, writes the
    // picture to `path` as PNG before it is shown; captureFailed tells whether that went wrong.
    void CaptureFrame(const std::string& path, long frame);
    bool captureFailed() const { return captureFailed_; }
    // Writes the current frame as PNG (a window's is drawn again); false and a console line on failure.
    bool SavePng(const std::string& path);

    bool headless() const { return window_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Headless only: a new surface size (the camera follows).
    void Resize(int width, int height);
    void SetFullScreen(bool value);
    bool fullScreen() const { return fullscreen_; }

    EventSystem& events() { return events_; }
    SDL_Renderer* renderer() const { return renderer_; }
    RenderContext& context() { return *context_; }  // drawing internals (benchmarks record calls)
    const std::string& rendererName() const { return rendererName_; }

private:
    Display();
    bool OpenWindow(const DisplaySettings& settings, std::string* error);
    bool OpenHeadless(const DisplaySettings& settings, std::string* error);
    void PollInput();
    void RenderHook();
    // Sets the engine's frame rate: none headless, none while vertical sync holds the frames, else
    // the display's refresh rate.
    void UpdatePacing();
    // Without a window manager nobody answers the full-screen request: the window is moved over
    // the whole display itself (and back).
    void CoverDisplay(bool cover);
    Vec2 ToCanvas(float windowX, float windowY) const;

    EventSystem events_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::string rendererName_;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false, videoInit_ = false;
    std::string capturePath_;
    long captureFrame_ = -1;
    bool captureFailed_ = false, captured_ = false;
    Engine* engine_ = nullptr;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<SceneWalk> walk_;
    int vsync_ = -1;
    bool vsyncHolds_ = false;  // the renderer reports vertical sync and frames wait for it
    double refreshRate_ = 60;  // of the window's display; 60 when unknown
    long vsyncFrames_ = 0;     // frames timed since vertical sync was last turned on
    double vsyncSince_ = 0;    // when that timing began (clock seconds)
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    bool covering_ = false;          // moved over the display by CoverDisplay
    bool softwareRenderer_ = false;  // a window drawn by SDL's software renderer
};

// Renders the current scene (Engine::Current) once, offscreen at `width` x `height`, and writes
// it as PNG: for tests and tools that want a screenshot. False (and a console line) on failure.
bool RenderSceneToPng(const std::string& path, int width = 1920, int height = 1080);
