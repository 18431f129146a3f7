/*
 * Plays one sound file through a real audio device and reports success or failure as an exit code.
 * The clip is loaded before the device is opened, so a bad file fails early, and a missing device
 * is an error here rather than a reason to play silently. A small engine is then stepped by hand
 * until the source stops or a deadline passes.
 */
#include "app/sound_test.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/view_object.h"

namespace {

// A bar redrawn in place on a terminal; nothing when the output is a file or a pipe.
void ShowProgress(float time, float length) {
    static const bool terminal = isatty(fileno(stdout));
    static std::string shown;
    if (!terminal) return;
    constexpr int kWidth = 30;
    // Rounds to the nearest cell: 1 s of 4 s gives 7.5 + 0.5, so 8 of 30 cells. A zero length
    // counts as finished and avoids the division.
    const int filled = length > 0 ? static_cast<int>(kWidth * time / length + 0.5f) : kWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    // Pads a short bar with dashes and also trims one that is too long, should time run past
    // length.
    bar.resize(kWidth, '-');
    char line[96];
    std::snprintf(line, sizeof line, "\r  [%s] %5.1f / %.1f s", bar.c_str(), time, length);
    // Skips the write when the rounded text is the same as last time.
    if (shown == line) return;
    shown = line;
    std::fputs(line, stdout);
    std::fflush(stdout);
}

}  // namespace

int RunSoundTest(const std::string& path) {
    std::string error;
    auto clip = AudioClip::FromFile(path, &error);
    if (!clip) {
        std::fprintf(stderr, "quizroom: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d channel(s), %d Hz, %.2f s\n", path.c_str(), clip->channels(), clip->frequency(),
                clip->length());
    if (!AudioDevice::OpenSdl(&error)) {
        std::fprintf(stderr, "quizroom: %s\n", error.c_str());
        return 1;
    }
    int rc = 0;
    {
        // The inner block ends the engine's life before the audio device is closed.
        Engine engine;
        auto* source = ViewObject::Create("sound test")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->Play();
        // A sound that never ends would be a bug in the mixer; give up well after its length.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long>(clip->length() * 1000) + 2000);
        while (source->isPlaying()) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "\nquizroom: the sound did not end in time\n");
                rc = 1;
                break;
            }
            // The source is polled between frames, about every 20 ms, so the last bar drawn may
            // fall short of the end; the full bar is drawn after the loop.
            engine.Frame();
            ShowProgress(source->time(), clip->length());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (rc == 0) {
            ShowProgress(clip->length(), clip->length());
            std::printf("\nplayed to the end\n");
        }
        engine.DestroyEverything();
    }
    AudioDevice::Close();
    return rc;
}
