#pragma once

#include <string>
#include <vector>

// Where the main mixer's output goes: the SDL audio device for play, or the null device, which
// plays nothing and lets tests and tools pull the mix by hand.
class AudioDevice {
public:
    enum class Kind { None, Null, Silent, Sdl };

    // Opens the SDL audio device (only SDL's audio subsystem is started). False, with the reason
    // in `error`, when there is none; the null device is then a sound fallback.
    static bool OpenSdl(std::string* error = nullptr);
    static void OpenNull();
    // A device that plays nothing but pulls the mix in real time on its own thread, so sounds end
    // when they should: for headless runs and machines without sound.
    static void OpenSilent();
    static void Close();
    static Kind current();

    // Null device: mixes `frames` more stereo frames and returns them interleaved (L, R, ...).
    static std::vector<float> Pull(int frames);
};
