/*
 * Plays one sound file through the real audio device and reports the outcome as an exit code.
 * RunSoundTest checks the path, decodes the clip and opens the device before it builds an engine
 * with a single audio source, then runs frames until the source stops or a deadline passes.
 * Failures give 1 and a line on stderr.
 */
#include "app/sound_test.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
    // The 0.5 rounds to the nearest cell: 1 s of 4 s gives 7.5 + 0.5, so 8 of 30. A clip of no
    // length shows a full bar.
    const int filled = length > 0 ? static_cast<int>(kWidth * time / length + 0.5f) : kWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '-');
    char line[96];
    std::snprintf(line, sizeof line, "\r  [%s] %5.1f / %.1f s", bar.c_str(), time, length);
    // Frames come faster than the printed tenths change, so an unchanged line is not written
    // again.
    if (shown == line) return;
    shown = line;
    std::fputs(line, stdout);
    std::fflush(stdout);
}

// Why `path` cannot be played as a file, or empty when it is a file that can be opened.
std::string NotAFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports failure through the status instead of throwing.
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return "--sound-test: there is no file " + path;
    if (std::filesystem::is_directory(status)) return "--sound-test: " + path + " is a folder, not a sound file";
    if (!std::filesystem::is_regular_file(status)) return "--sound-test: " + path + " is not a regular file";
    if (access(path.c_str(), R_OK) != 0) return "--sound-test: cannot read " + path + ": " + std::strerror(errno);
    return {};
}

}  // namespace

int RunSoundTest(const std::string& path) {
    if (std::string why = NotAFile(path); !why.empty()) {
        std::fprintf(stderr, "quizroom: %s\n", why.c_str());
        return 1;
    }
    std::string error;
    auto clip = AudioClip::FromFile(path, &error);
    if (!clip) {
        std::fprintf(stderr, "quizroom: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d channel(s), %d Hz, %.2f s\n", path.c_str(), clip->channels(), clip->frequency(),
                clip->length());
    if (!AudioDevice::OpenSdl(&error)) {
        std::fprintf(stderr, "quizroom: %s\n(no sound device? set SDL_AUDIODRIVER=dummy to play it silently)\n",
                     error.c_str());
        return 1;
    }
    int rc = 0;
    {
        // The inner block ends the engine's life before AudioDevice::Close, so nothing of the
        // scene is left when the device goes.
        Engine engine;
        auto* source = ViewObject::Create("sound test")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->Play();
        // A sound that never ends would be a bug in the mixer; give up well after its length.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long>(clip->length() * 1000) + 2000);
        while (source->isPlaying()) {
            if (std::chrono::steady_clock::now() > deadline) {
                // The leading line break leaves the progress bar's line, which ends without one.
                std::fprintf(stderr, "\nquizroom: the sound did not end in time\n");
                rc = 1;
                break;
            }
            engine.Frame();
            ShowProgress(source->time(), clip->length());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (rc == 0) {
            // The loop can end before a full bar was drawn, so the last state is drawn here.
            ShowProgress(clip->length(), clip->length());
            std::printf("\nplayed to the end\n");
        }
        engine.DestroyEverything();
    }
    AudioDevice::Close();
    return rc;
}
