/*
 * Times frames by wrapping two engine hooks and writes one CSV row for each. The input hook starts
 * the clock and queues EndFrame, the render hook times the drawing, and EndFrame counts the rest
 * as update time. The hooks hold this object's address, so it must outlive the last frame that
 * runs.
 */
#include "app/frame_stats.h"

#include <ctime>

#include "platform/console.h"
#include "platform/engine.h"

namespace {
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

FrameStats::~FrameStats() {
    if (file_) std::fclose(file_);
}

bool FrameStats::Attach(Engine& engine, const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Console::Error("The frame statistics cannot be written to " + path);
        return false;
    }
    std::fputs("frame,update_ms,draw_ms\n", file_);
    engine_ = &engine;
    auto input = engine.hooks.input;
    auto render = engine.hooks.render;
    engine.hooks.input = [this, input] {
        frameStart_ = CpuMs();
        drawTime_ = 0;
        inFrame_ = true;
        // After the deferred destroys: the frame's last step.
        engine_->AtEndOfFrame([this] { EndFrame(); });
        if (input) input();
    };
    engine.hooks.render = [this, render] {
        drawStart_ = CpuMs();
        if (render) render();
        drawTime_ = CpuMs() - drawStart_;
    };
    return true;
}

void FrameStats::EndFrame() {
    if (!inFrame_ || !file_) return;
    inFrame_ = false;
    double total = CpuMs() - frameStart_;
    // With 5 ms since the input hook and 2 ms of drawing, the row ends in 3.000,2.000.
    std::fprintf(file_, "%ld,%.3f,%.3f\n", Time::frameCount(), total - drawTime_, drawTime_);
}
