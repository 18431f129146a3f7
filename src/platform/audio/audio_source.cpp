/*
 * Passes a component's playback settings and commands on to one mixer channel, which it opens when
 * built and closes when destroyed. Volume, mute, loop and group are stored here and sent together
 * by Push, so a setter changes one field and resends all four. The clip is not among them: it is
 * handed over at the moment Play or PlayOneShot is called. Awake sends the settings once, so the
 * channel has them even if no setter ran.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/band_levels.h"
#include "platform/console.h"

// Members are initialised in the order of their declaration, so mixer_ is bound before OpenChannel
// is called on it.
AudioSource::AudioSource() : mixer_(AudioMixer::Main()), channel_(mixer_.OpenChannel()) {}

AudioSource::~AudioSource() { mixer_.CloseChannel(channel_); }

void AudioSource::Push() { mixer_.SetChannel(channel_, volume_, mute_, loop_, group_.Get()); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not cut off a voice that is playing it.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // The own voice played the old clip; stopping it is what a changed clip means.
    mixer_.StopMain(channel_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silence
    Push();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Push();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Push();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    group_ = group;
    Push();
}

void AudioSource::Play() { mixer_.PlayMain(channel_, clip_); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    mixer_.PlayOneShot(channel_, clip ? std::move(clip) : clip_, volumeScale);
}

void AudioSource::Stop() { mixer_.StopChannel(channel_); }
void AudioSource::Pause() { mixer_.PauseChannel(channel_, true); }
void AudioSource::UnPause() { mixer_.PauseChannel(channel_, false); }
bool AudioSource::isPlaying() const { return mixer_.ChannelPlaying(channel_); }
float AudioSource::time() const { return static_cast<float>(mixer_.MainPosition(channel_)); }
void AudioSource::SetTime(float seconds) { mixer_.SeekMain(channel_, seconds); }

void AudioSource::GetSpectrumData(std::vector<float>& samples, int channel, FFTWindow window) const {
    const int bands = static_cast<int>(samples.size());
    if (!IsSpectrumSize(bands)) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        Console::Warning("AudioSource.GetSpectrumData: " + std::to_string(bands) +
                         " bands; use a power of two from 64 to 8192");
        return;
    }
    // A transform of n real samples gives n / 2 usable bands, so 64 bands need 128 samples.
    std::vector<float> recent(static_cast<size_t>(2 * bands));
    mixer_.ReadRecent(channel_, std::max(channel, 0), recent.data(), 2 * bands);
    samples = MagnitudeSpectrum(recent, bands, window);
}

void AudioSource::Awake() { Push(); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// A source whose object is hidden falls silent, as scene code expects of a closed screen.
void AudioSource::OnDisable() { Stop(); }
