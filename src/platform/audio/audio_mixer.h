#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/object.h"

// The output format of every device: interleaved stereo float at 48 kHz.
inline constexpr int kOutputRate = 48000;
inline constexpr int kOutputChannels = 2;

class AudioMixer;

// A bus that sources play into. Its level is in decibels (0 dB: unchanged, -80 dB and below:
// silent) and multiplies with the levels of the groups above it. Sources hold it by Ref: a mixer
// Reset ends it, and they fall back to the master.
class AudioMixerGroup : public Object {
public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    float volume() const;  // decibels
    void SetVolume(float decibels);

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
    std::string name_;
    int index_ = 0;
};

// Mixes every playing voice into the device's buffer. Level changes (volume, mute, groups) glide
// over kRampFrames instead of jumping, and a stopped, replaced or paused voice fades out over as
// long, so nothing clicks.
// The frame loop changes voices under a short lock; the audio thread copies the voices it needs
// under that lock, mixes without it, then writes the play positions back. Clips a voice stops
// using are released on the frame loop once no mix can still read them, so the audio thread never
// frees or allocates.
class AudioMixer {
public:
    static constexpr int kMaxVoices = 128;
    static constexpr int kMaxGroups = 32;
    static constexpr int kRampFrames = 128;  // 2.7 ms: a full-scale level change takes this long

    // The mixer that the devices play and every AudioSource feeds.
    static AudioMixer& Main();

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;

    AudioMixerGroup* master() { return groups_[0].get(); }
    // A new group under `parent` (the master when null); null (console line) past kMaxGroups.
    AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
    // First group of that name; null when none.
    AudioMixerGroup* FindGroup(const std::string& name) const;

    // Named levels: `parameter` becomes the name of `group`'s level, in decibels.
    void ExposeParameter(const std::string& parameter, AudioMixerGroup* group);
    // False when no level has that name.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;

    // Back to the master group alone, no named levels and no voices (a new scene, a test).
    void Reset();

    // Audio thread (or a test pulling the null device): writes `frames` stereo frames to `out`.
    // Never allocates; holds the lock only to copy and write back voice state.
    void Render(float* out, int frames);

    // Voices of sources playing now, layered sounds included (not those fading out after a stop).
    int ActiveVoiceCount() const;

    static float DecibelsToLinear(float decibels);
    static float LinearToDecibels(float linear);

private:
    friend class AudioSource;
    friend class AudioMixerGroup;

    struct Channel {  // one AudioSource
        float volume = 1;
        bool mute = false, loop = false, paused = false, used = false;
        int group = 0;
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0;  // in clip frames
        float scale = 1;      // one-shot volume scale
        int channel = -1;
        uint32_t generation = 0;  // raised whenever the frame loop moves or ends the voice
        float gain = -1;          // level of the last mixed frame; below 0 before the first mix
        bool active = false;
        bool main = false;    // the source's own voice (Play), as opposed to a one-shot
        bool fading = false;  // stopped: belongs to no source, fades to silence, then ends
    };
    struct MixVoice {
        const int16_t* data;
        int frames, channels, index;
        double position, step;
        float gain, target;
        bool loop, active, fading, paused;
        uint32_t generation;
    };

    // AudioSource's operations, on the frame loop.
    int OpenChannel();
    void CloseChannel(int channel);
    void SetChannel(int channel, float volume, bool mute, bool loop, AudioMixerGroup* group);
    void PlayMain(int channel, std::shared_ptr<AudioClip> clip);
    void StopMain(int channel);  // the own voice only
    void PlayOneShot(int channel, std::shared_ptr<AudioClip> clip, float volumeScale);
    void StopChannel(int channel);
    void PauseChannel(int channel, bool paused);
    bool ChannelPlaying(int channel) const;
    double MainPosition(int channel) const;  // seconds; 0 without a main voice
    void SeekMain(int channel, double seconds);
    // The last `count` output-rate samples of `clipChannel` the channel played, every voice summed
    // at the source's volume.
    void ReadRecent(int channel, int clipChannel, float* out, int count) const;

    int FindMain(int channel) const;
    int AllocateVoice();                  // under the lock
    void ReleaseVoice(int index);         // under the lock
    void FadeOut(int index);              // under the lock
    void CollectRetired();                // under the lock
    void GroupGains(float* gains) const;  // under the lock

    mutable std::mutex lock_;
    std::array<std::unique_ptr<AudioMixerGroup>, kMaxGroups> groups_;
    std::array<float, kMaxGroups> groupDecibels_{};
    int groupCount_ = 0;
    std::map<std::string, int> parameters_;
    std::vector<Channel> channels_;
    std::array<Voice, kMaxVoices> voices_;
    // Frame-loop side: the clip each voice plays, and clips waiting until no mix reads them.
    std::array<std::shared_ptr<AudioClip>, kMaxVoices> voiceClips_;
    struct Retired {
        std::shared_ptr<AudioClip> clip;
        uint64_t stamp;
    };
    std::vector<Retired> retired_;
    uint64_t mixesStarted_ = 0, mixesDone_ = 0;
    std::array<MixVoice, kMaxVoices> mix_{};  // audio thread's copy
    bool warnedFull_ = false;
};
