#pragma once

// quizroom --frame-stats FILE: the CPU time of every frame, as CSV rows
//   frame,update_ms,draw_ms
// where draw_ms is the drawing (the display's render hook: layout, walk, draw calls, present) and
// update_ms everything else of the frame (input, Start, Update, routines, LateUpdate, end-of-frame
// routines and destroys). Times are the thread's CPU time, so waiting for vertical sync or for the
// next frame's turn does not count.

#include <cstdio>
#include <string>

class Engine;

class FrameStats {
public:
    ~FrameStats();
    // Opens the file and wraps the engine's input and render hooks (after the display attached).
    bool Attach(Engine& engine, const std::string& path);

private:
    void EndFrame();
    Engine* engine_ = nullptr;
    std::FILE* file_ = nullptr;
    double frameStart_ = 0, drawStart_ = 0, drawTime_ = 0;
    bool inFrame_ = false;
};
