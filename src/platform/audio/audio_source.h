#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/component.h"

// Windows for the spectrum.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

// A component that plays clips into the main mixer. Its own voice plays `clip` (Play, loop, time,
// pause); PlayOneShot layers more voices over it, which Stop and Pause reach too.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source's own voice; layered sounds play on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1, clamped
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    AudioMixerGroup* outputAudioMixerGroup() const { return group_.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);  // null: the master
    bool playOnAwake = false;                               // Play each time it becomes active

    // Plays `clip` from its start, replacing the source's own voice (and ending a pause).
    void Play();
    // Plays `clip` (the source's own clip when null) once, over whatever the source plays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip = nullptr, float volumeScale = 1);
    // Ends every voice of the source, layered ones too.
    void Stop();
    // Fades out within AudioMixer::kRampFrames and holds the position there.
    void Pause();
    // Goes on from where Pause stopped, fading back in.
    void UnPause();
    // True while any voice of the source plays and it is not paused.
    bool isPlaying() const;
    // Seconds into `clip` of the source's own voice.
    float time() const;
    void SetTime(float seconds);

    // Fills `samples` (a power-of-two count from 64 to 8192) with the magnitude spectrum of what
    // the source just played on `channel`: band k covers k × 24000 / size Hz. Other sizes fill
    // zeros and write a console line.
    void GetSpectrumData(std::vector<float>& samples, int channel, FFTWindow window) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Push();
    AudioMixer& mixer_;
    int channel_ = -1;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false, loop_ = false;
    Ref<AudioMixerGroup> group_;
};
