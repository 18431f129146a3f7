/*
 * Drives the main mixer from one of three places: SDL's audio callback, a timed thread that
 * discards the sound, or a caller pulling frames by hand. The current kind decides which resources
 * Close has to tear down. Opening any device closes the previous one first, so the devices never
 * render the shared mixer side by side.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/audio/audio_mixer.h"
#include "platform/console.h"

namespace {

AudioDevice::Kind kind = AudioDevice::Kind::None;
SDL_AudioDeviceID device = 0;
std::thread silent;
std::atomic<bool> silentRunning{false};
constexpr int kBlock = 512;

void Callback(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    // One frame is two floats, 8 bytes, so a block of 4096 bytes holds 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * kOutputChannels);
    AudioMixer::Main().Render(out, frames);
    // Layered sounds may sum past full scale; clip here rather than let the device wrap.
    for (int i = 0; i < frames * kOutputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace

bool AudioDevice::OpenSdl(std::string* error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = kOutputChannels;
    want.samples = kBlock;  // about 11 ms: short enough for button clicks to feel immediate
    want.callback = Callback;
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer stays simple.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = std::string("cannot open the audio device: ") + SDL_GetError();
        // `kind` is still None here, so a later Close would not undo the subsystem start; it has
        // to be undone on the spot.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    kind = Kind::Sdl;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioDevice::OpenNull() {
    Close();
    kind = Kind::Null;
}

void AudioDevice::OpenSilent() {
    Close();
    kind = Kind::Silent;
    // Set before the thread starts, or its loop could see false and end at once.
    silentRunning = true;
    silent = std::thread([] {
        std::vector<float> out(kBlock * kOutputChannels);
        const auto period = std::chrono::duration<double>(static_cast<double>(kBlock) / kOutputRate);
        auto next = std::chrono::steady_clock::now();
        while (silentRunning.load()) {
            AudioMixer::Main().Render(out.data(), kBlock);
            // The deadline advances by a fixed 512 / 48000 s, about 10.7 ms, from the previous
            // deadline and not from the present time. A late wake-up is therefore made up by
            // shorter sleeps and does not add up to drift.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
            std::this_thread::sleep_until(next);
        }
    });
}

void AudioDevice::Close() {
    if (kind == Kind::Silent) {
        silentRunning = false;
        // The thread finishes its current block and sleep before it sees the flag, so this can
        // wait about one block.
        silent.join();
    }
    if (kind == Kind::Sdl) {
        SDL_CloseAudioDevice(device);
        device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    kind = Kind::None;
}

AudioDevice::Kind AudioDevice::current() { return kind; }

std::vector<float> AudioDevice::Pull(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * kOutputChannels);
    // With another device open the mixer is left alone, and the caller gets silence of the
    // requested length.
    if (kind != Kind::Null) {
        Console::Warning("AudioDevice::Pull needs the null device");
        return out;
    }
    AudioMixer::Main().Render(out.data(), frames);
    return out;
}
