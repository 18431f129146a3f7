#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/view_object.h"

namespace {

constexpr int kBlock = 512;  // frames per device callback, as the SDL device asks for

std::shared_ptr<AudioClip> Tone(int channels, int rate, double hertz) {
    const int frames = rate * 2;
    std::vector<float> data(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(i * channels + c)] =
                0.05f * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / rate));
    return AudioClip::Create("tone", channels, rate, std::move(data));
}

// Mixing one device block with `range(0)` voices playing: a quarter at the output rate, the rest
// resampled (44.1 kHz and 22.05 kHz voice clips), mono and stereo, looping, through a group.
// "core_percent" is the share of one core that real-time 48 kHz output takes.
void BM_MixVoices(benchmark::State& state) {
    Engine engine(std::make_unique<FixedClock>(1.0 / 60));
    AudioMixer& mixer = AudioMixer::Main();
    mixer.Reset();
    auto* group = mixer.AddGroup("Effects");
    std::shared_ptr<AudioClip> clips[] = {Tone(2, 48000, 220), Tone(1, 44100, 330), Tone(2, 44100, 440),
                                          Tone(1, 22050, 550)};
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto* s = ViewObject::Create("v")->AddComponent<AudioSource>();
        s->SetClip(clips[i % 4]);
        s->SetLoop(true);
        s->SetOutputAudioMixerGroup(group);
        s->Play();
    }
    std::vector<float> out(kBlock * kOutputChannels);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (mixer.ActiveVoiceCount() != voices) state.SkipWithError("voices ended");
    const double audioSeconds = static_cast<double>(state.iterations()) * kBlock / kOutputRate;
    state.counters["core_percent"] = 100 * spent.count() / audioSeconds;
    engine.DestroyEverything();
    mixer.Reset();
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(32)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
