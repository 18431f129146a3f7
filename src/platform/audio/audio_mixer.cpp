/*
 * Mixes clips from many voices into one stereo float buffer while the frame loop starts, stops and
 * moves those voices. Sources own channels, which hold settings; playing a clip binds a voice slot
 * to a channel, and group levels scale the result. Render copies voice state under the lock, mixes
 * from the copy, then writes back just those voices whose generation is unchanged. Stopped clips
 * are parked with a mix number and dropped by the frame loop once that mix is done. Render uses a
 * single scratch array, so its calls must not overlap.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/console.h"

namespace {
constexpr float kSilentDecibels = -80;
}

// -20 dB gives 0.1 and 0 dB gives 1. The cut at -80 dB makes the bottom of the scale true silence
// and not a factor of 0.0001.
float AudioMixer::DecibelsToLinear(float decibels) {
    return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
    // Zero and negative input skip the logarithm, which has no finite value there. 0.5 gives about
    // -6 dB.
    return linear <= 0 ? kSilentDecibels : std::max(kSilentDecibels, 20.0f * std::log10(linear));
}

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() {
    channels_.reserve(64);
    retired_.reserve(kMaxVoices);
    // The first group added gets index 0 and no parent; index 0 is what channels fall back to
    // throughout.
    AddGroup("Master");
}

AudioMixer::~AudioMixer() = default;

float AudioMixerGroup::volume() const {
    std::lock_guard guard(mixer_->lock_);
    return mixer_->groupDecibels_[static_cast<size_t>(index_)];
}

void AudioMixerGroup::SetVolume(float decibels) {
    std::lock_guard guard(mixer_->lock_);
    // Levels stop at +20 dB, a factor of 10. There is no lower limit, because the conversion turns
    // anything from -80 dB down into 0.
    mixer_->groupDecibels_[static_cast<size_t>(index_)] = std::min(decibels, 20.0f);
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
    std::lock_guard guard(lock_);
    if (groupCount_ >= kMaxGroups) {
        Console::Error("AudioMixer: no room for group \"" + name + "\" (at most " + std::to_string(kMaxGroups) + ")");
        return nullptr;
    }
    auto group = std::make_unique<AudioMixerGroup>();
    group->mixer_ = this;
    group->name_ = name;
    group->index_ = groupCount_;
    // A group always comes after its parent, so one pass in index order folds the levels.
    group->parent_ = groupCount_ == 0 ? nullptr : parent ? parent : groups_[0].get();
    groupDecibels_[static_cast<size_t>(groupCount_)] = 0;
    groups_[static_cast<size_t>(groupCount_++)] = std::move(group);
    return groups_[static_cast<size_t>(groupCount_ - 1)].get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
    for (int i = 0; i < groupCount_; ++i)
        if (groups_[static_cast<size_t>(i)]->name() == name) return groups_[static_cast<size_t>(i)].get();
    return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& parameter, AudioMixerGroup* group) {
    if (!group || group->mixer_ != this) return;
    std::lock_guard guard(lock_);
    // The index is stored, not the pointer, so SetFloat and SetVolume write the same level.
    // Exposing a name again points it at the new group.
    parameters_[parameter] = group->index_;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    std::lock_guard guard(lock_);
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    groupDecibels_[static_cast<size_t>(it->second)] = std::min(decibels, 20.0f);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    std::lock_guard guard(lock_);
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = groupDecibels_[static_cast<size_t>(it->second)];
    return true;
}

void AudioMixer::Reset() {
    std::lock_guard guard(lock_);
    // Voices end at once here, without a fade. A mix in flight can still finish: it works on gains
    // it has already folded, its clips wait in the retired list, and the raised generations
    // discard its results.
    for (int i = 0; i < kMaxVoices; ++i)
        if (voices_[static_cast<size_t>(i)].active || voiceClips_[static_cast<size_t>(i)]) ReleaseVoice(i);
    parameters_.clear();
    for (auto& c : channels_) c.group = 0;  // sources fall back to the master
    for (int i = 1; i < groupCount_; ++i) groups_[static_cast<size_t>(i)].reset();
    groupCount_ = 1;
    groupDecibels_[0] = 0;
    CollectRetired();
}

int AudioMixer::ActiveVoiceCount() const {
    std::lock_guard guard(lock_);
    int n = 0;
    // A paused voice stays active and is counted.
    for (auto& v : voices_) n += v.active && !v.fading;
    return n;
}

// ---- frame loop side ----

int AudioMixer::OpenChannel() {
    std::lock_guard guard(lock_);
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].used) {
            // A reused slot starts from the defaults, so settings of its former source don't leak
            // into the new one. Slots are never removed, which keeps the channel numbers held by
            // sources valid.
            channels_[i] = Channel{};
            channels_[i].used = true;
            return static_cast<int>(i);
        }
    channels_.push_back(Channel{});
    channels_.back().used = true;
    return static_cast<int>(channels_.size() - 1);
}

void AudioMixer::CloseChannel(int channel) {
    // StopChannel takes the lock itself and the mutex is not recursive, so it must run before the
    // guard below. It also detaches the voices, so the slot's next owner inherits no sound.
    StopChannel(channel);
    std::lock_guard guard(lock_);
    channels_[static_cast<size_t>(channel)].used = false;
}

void AudioMixer::SetChannel(int channel, float volume, bool mute, bool loop, AudioMixerGroup* group) {
    std::lock_guard guard(lock_);
    Channel& c = channels_[static_cast<size_t>(channel)];
    c.volume = volume;
    c.mute = mute;
    c.loop = loop;
    c.group = group && group->mixer_ == this ? group->index_ : 0;
}

// Call with the lock held. A channel has at most one main voice, because PlayMain fades out the
// old one, clearing its `main` flag, before it adds another.
int AudioMixer::FindMain(int channel) const {
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        if (v.active && v.main && v.channel == channel) return i;
    }
    return -1;
}

int AudioMixer::AllocateVoice() {
    // Collecting first moves the clips of ended voices out of their slots, so a slot found below
    // holds none. Fading voices still occupy theirs.
    CollectRetired();
    for (int i = 0; i < kMaxVoices; ++i)
        if (!voices_[static_cast<size_t>(i)].active) {
            // Finding a slot rearms the warning, so a long spell with all voices busy logs one
            // line and not one per sound.
            warnedFull_ = false;
            return i;
        }
    if (!warnedFull_) Console::Warning("AudioMixer: all " + std::to_string(kMaxVoices) + " voices play; sound dropped");
    warnedFull_ = true;
    return -1;
}

void AudioMixer::ReleaseVoice(int index) {
    Voice& v = voices_[static_cast<size_t>(index)];
    v.active = false;
    v.clip = nullptr;
    // Render skips its write-back when the number differs, so a mix in flight cannot revive the
    // voice.
    ++v.generation;
    if (auto& clip = voiceClips_[static_cast<size_t>(index)]) {
        // A mix that started before now may still read it.
        retired_.push_back({std::move(clip), mixesStarted_});
        clip = nullptr;
    }
}

void AudioMixer::FadeOut(int index) {
    Voice& v = voices_[static_cast<size_t>(index)];
    // Nothing heard yet, or paused: there is no sound to fade.
    if (!v.active || v.gain <= 0 || v.channel < 0 || channels_[static_cast<size_t>(v.channel)].paused)
        return ReleaseVoice(index);
    // The mix in flight keeps its word on position and level; only the owner changes.
    v.fading = true;
    // Without a channel number the voice no longer counts for playing state, position or later
    // stops of the source. The generation is left alone on purpose: the running mix must still
    // store the level from which the fade continues.
    v.channel = -1;
    v.main = false;
}

void AudioMixer::CollectRetired() {
    // Voices that ended on their own (one-shots, fades) give their clips back too.
    for (int i = 0; i < kMaxVoices; ++i)
        if (!voices_[static_cast<size_t>(i)].active && voiceClips_[static_cast<size_t>(i)]) ReleaseVoice(i);
    // Erasing may drop the last reference and free the clip, which is why this runs on the frame
    // loop and not in Render.
    std::erase_if(retired_, [this](const Retired& r) { return mixesDone_ >= r.stamp; });
}

void AudioMixer::PlayMain(int channel, std::shared_ptr<AudioClip> clip) {
    std::lock_guard guard(lock_);
    int index = FindMain(channel);
    if (index >= 0) FadeOut(index);
    // Cleared only after FadeOut, which reads the flag to tell a paused voice from an audible one.
    // A null clip thus stops the old voice and ends the pause without starting anything.
    channels_[static_cast<size_t>(channel)].paused = false;
    if (!clip) return;
    index = AllocateVoice();
    if (index < 0) return;
    Voice& v = voices_[static_cast<size_t>(index)];
    // The old voice keeps its slot while it fades, so the two overlap briefly. Counting on from
    // the slot's generation, and not from 0, keeps an earlier mix from matching the new voice. A
    // gain of -1 marks it as not mixed yet.
    v = Voice{clip.get(), 0, 1, channel, v.generation + 1, -1, true, true, false};
    voiceClips_[static_cast<size_t>(index)] = std::move(clip);
}

void AudioMixer::StopMain(int channel) {
    std::lock_guard guard(lock_);
    if (int index = FindMain(channel); index >= 0) FadeOut(index);
}

void AudioMixer::PlayOneShot(int channel, std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    std::lock_guard guard(lock_);
    int index = AllocateVoice();
    if (index < 0) return;
    Voice& v = voices_[static_cast<size_t>(index)];
    // One-shots are not `main`, so they overlap freely and ignore the channel's loop flag. One
    // started on a paused channel waits at its first frame until the pause ends.
    v = Voice{clip.get(), 0, std::max(0.0f, volumeScale), channel, v.generation + 1, -1, true, false, false};
    voiceClips_[static_cast<size_t>(index)] = std::move(clip);
}

void AudioMixer::StopChannel(int channel) {
    std::lock_guard guard(lock_);
    for (int i = 0; i < kMaxVoices; ++i)
        if (voices_[static_cast<size_t>(i)].channel == channel && voices_[static_cast<size_t>(i)].active) FadeOut(i);
    channels_[static_cast<size_t>(channel)].paused = false;
    CollectRetired();
}

void AudioMixer::PauseChannel(int channel, bool paused) {
    std::lock_guard guard(lock_);
    channels_[static_cast<size_t>(channel)].paused = paused;
}

bool AudioMixer::ChannelPlaying(int channel) const {
    std::lock_guard guard(lock_);
    if (channels_[static_cast<size_t>(channel)].paused) return false;
    for (auto& v : voices_)
        if (v.active && v.channel == channel) return true;
    return false;
}

double AudioMixer::MainPosition(int channel) const {
    std::lock_guard guard(lock_);
    int index = FindMain(channel);
    if (index < 0) return 0;
    const Voice& v = voices_[static_cast<size_t>(index)];
    // The position moves when a mix writes back, so it advances in blocks. Frame 22050 of a 44100
    // Hz clip reads as 0.5 s.
    return v.position / v.clip->frequency();
}

void AudioMixer::SeekMain(int channel, double seconds) {
    std::lock_guard guard(lock_);
    int index = FindMain(channel);
    if (index < 0) return;
    Voice& v = voices_[static_cast<size_t>(index)];
    // Seeking past the end lands on the last frame: 3 s into a clip of 88200 frames at 44100 Hz
    // gives 88199.
    v.position = std::clamp(seconds * v.clip->frequency(), 0.0, static_cast<double>(v.clip->samples() - 1));
    // Without this, a mix in flight would write its old position over the new one.
    ++v.generation;
}

void AudioMixer::ReadRecent(int channel, int clipChannel, float* out, int count) const {
    std::fill(out, out + count, 0.0f);
    std::lock_guard guard(lock_);
    const Channel& c = channels_[static_cast<size_t>(channel)];
    for (auto& v : voices_) {
        if (!v.active || v.channel != channel) continue;
        const AudioClip& clip = *v.clip;
        int ch = std::min(clipChannel, clip.channels() - 1);
        double step = static_cast<double>(clip.frequency()) / kOutputRate;
        // Counts back from the play position in clip frames. For a 24000 Hz clip the step is 0.5,
        // so 100 samples ending at position 400 start at 350. Mute and group levels are not
        // applied.
        double start = v.position - step * count;
        float gain = c.volume * v.scale;
        for (int i = 0; i < count; ++i) {
            double p = start + step * i;
            if (c.loop && v.main && p < 0) p += clip.samples();
            // floor and not a cast, since `p` can be negative: -0.5 must give frame -1 with t =
            // 0.5, while a cast would give 0.
            int f = static_cast<int>(std::floor(p));
            float t = static_cast<float>(p - f);
            out[i] += gain * ((1 - t) * clip.Sample(f, ch) + t * clip.Sample(f + 1, ch));
        }
    }
}

void AudioMixer::GroupGains(float* gains) const {
    for (int i = 0; i < groupCount_; ++i) {
        const AudioMixerGroup* g = groups_[static_cast<size_t>(i)].get();
        float own = DecibelsToLinear(groupDecibels_[static_cast<size_t>(i)]);
        // Parents have lower indices, so their total is ready when a child needs it. A group at
        // -20 dB under a master at -20 dB gets 0.1 * 0.1 = 0.01.
        gains[i] = g->parent() ? own * gains[g->parent()->index_] : own;
    }
}

// ---- audio thread side ----

namespace {

constexpr float kPcmScale = 1.0f / 32768;

// Adds one voice into `out` while its level glides from `gain` to `target` by at most
// 1 / kRampFrames a frame; returns false when a voice that does not loop reached its end.
bool MixRamp(float* out, int frames, const int16_t* data, int clipFrames, int channels, double& position, double step,
             float& gain, float target, bool loop) {
    // Mono clips feed both sides from channel 0; of clips with more than two channels, the first
    // two are heard.
    const int right = channels > 1 ? 1 : 0;
    const float delta = 1.0f / AudioMixer::kRampFrames;
    for (int i = 0; i < frames; ++i) {
        if (position >= clipFrames) {
            if (!loop) return false;
            // Subtracting keeps the fraction: in a 100-frame clip, 100.5 wraps to 0.5, so the loop
            // stays in time.
            position -= clipFrames;
        }
        // The min and max stop the glide exactly on the target, so it cannot swing around it.
        gain = gain < target ? std::min(target, gain + delta) : std::max(target, gain - delta);
        int f = static_cast<int>(position);
        float t = static_cast<float>(position - f);
        // The last frame blends towards the first when looping, which keeps the seam smooth;
        // otherwise it blends with itself and no read passes the end.
        int next = f + 1 < clipFrames ? f + 1 : (loop ? 0 : f);
        const int16_t* a = data + static_cast<size_t>(f) * static_cast<size_t>(channels);
        const int16_t* b = data + static_cast<size_t>(next) * static_cast<size_t>(channels);
        const float g = gain * kPcmScale;
        out[2 * i] += g * (a[0] + t * (b[0] - a[0]));
        out[2 * i + 1] += g * (a[right] + t * (b[right] - a[right]));
        position += step;
    }
    return loop || position < clipFrames;
}

// Adds one voice into `out` at a steady level; returns false when a voice that does not loop reached its end.
bool MixOne(float* out, int frames, const int16_t* data, int clipFrames, int channels, double& position, double step,
            float gain, bool loop) {
    gain *= kPcmScale;
    const int right = channels > 1 ? 1 : 0;
    int i = 0;
    // This holds for 48000 Hz clips at a whole frame. After a fractional position the slower path
    // below interpolates instead.
    if (step == 1.0 && position == std::floor(position)) {
        // Same rate as the output: straight copy, in runs up to the clip's end.
        int f = static_cast<int>(position);
        while (i < frames) {
            // Filling 512 frames from a looping 300-frame clip takes runs of 300 and 212 and
            // leaves the position at 212. Starting exactly at the end gives an empty run, then
            // wraps or stops.
            int run = std::min(frames - i, clipFrames - f);
            const int16_t* src = data + static_cast<size_t>(f) * static_cast<size_t>(channels);
            for (int k = 0; k < run; ++k, src += channels) {
                out[2 * (i + k)] += gain * src[0];
                out[2 * (i + k) + 1] += gain * src[right];
            }
            i += run;
            f += run;
            if (f >= clipFrames) {
                if (!loop) {
                    position = f;
                    return false;
                }
                f = 0;
            }
        }
        position = f;
        return true;
    }
    for (; i < frames; ++i) {
        if (position >= clipFrames) {
            if (!loop) return false;
            position -= clipFrames;
        }
        int f = static_cast<int>(position);
        float t = static_cast<float>(position - f);
        int next = f + 1 < clipFrames ? f + 1 : (loop ? 0 : f);
        const int16_t* a = data + static_cast<size_t>(f) * static_cast<size_t>(channels);
        const int16_t* b = data + static_cast<size_t>(next) * static_cast<size_t>(channels);
        out[2 * i] += gain * (a[0] + t * (b[0] - a[0]));
        out[2 * i + 1] += gain * (a[right] + t * (b[right] - a[right]));
        position += step;
    }
    // Reports an end reached on the block's last frame now, so the voice doesn't hold its slot for
    // another mix.
    if (!loop && position >= clipFrames) return false;
    return true;
}

}  // namespace

void AudioMixer::Render(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kOutputChannels);
    int count = 0;
    {
        std::lock_guard guard(lock_);
        // Counted under the same lock as the copy below, so a clip released after this point
        // carries a stamp that covers this mix.
        ++mixesStarted_;
        std::array<float, kMaxGroups> gains;
        GroupGains(gains.data());
        for (int i = 0; i < kMaxVoices; ++i) {
            const Voice& v = voices_[static_cast<size_t>(i)];
            if (!v.active) continue;
            // Fading and paused voices keep this zero target, so stop and pause share the same
            // glide down. Otherwise the factors multiply: volume 0.5, scale 0.8 and group gain 0.5
            // give 0.2.
            float target = 0;
            bool loop = false;
            if (!v.fading) {
                const Channel& c = channels_[static_cast<size_t>(v.channel)];
                // A pause fades out too, then holds the position; UnPause fades back in from there.
                if (c.paused && v.gain <= 0) continue;
                if (!c.paused) target = c.mute ? 0.0f : c.volume * v.scale * gains[static_cast<size_t>(c.group)];
                loop = c.loop && v.main;
            }
            const AudioClip& clip = *v.clip;
            MixVoice& m = mix_[static_cast<size_t>(count++)];
            // A bare pointer is enough, because the frame loop's reference keeps the samples alive
            // until this mix is done.
            m.data = clip.data().data();
            m.frames = clip.samples();
            m.channels = clip.channels();
            m.index = i;
            m.position = v.position;
            // Clip frames per output frame: a 44100 Hz clip advances 0.91875 each time.
            m.step = static_cast<double>(clip.frequency()) / kOutputRate;
            m.gain = v.gain < 0 ? target : v.gain;  // a new voice starts at its level: its attack is its own
            m.target = target;
            m.loop = loop;
            m.active = true;
            m.fading = v.fading;
            m.paused = !v.fading && channels_[static_cast<size_t>(v.channel)].paused;
            m.generation = v.generation;
        }
    }
    for (int k = 0; k < count; ++k) {
        MixVoice& m = mix_[static_cast<size_t>(k)];
        // Going from 1 to 0.5 takes 64 frames. A glide longer than the buffer is cut to `frames`,
        // and the next call continues from the stored gain.
        const int ramp = m.gain == m.target
                             ? 0
                             : std::min(frames, static_cast<int>(std::ceil(std::abs(m.target - m.gain) * kRampFrames)));
        m.active =
            ramp == 0 || MixRamp(out, ramp, m.data, m.frames, m.channels, m.position, m.step, m.gain, m.target, m.loop);
        if (m.active && ramp < frames) {
            // Removes any rounding left by the small steps, so the equality tests on gain hold.
            m.gain = m.target;
            // A paused voice holds its position once it is silent.
            if (!m.paused)
                m.active = MixOne(out + 2 * ramp, frames - ramp, m.data, m.frames, m.channels, m.position, m.step,
                                  m.target, m.loop);
        }
        if (m.fading && m.gain == 0) m.active = false;
    }
    std::lock_guard guard(lock_);
    for (int k = 0; k < count; ++k) {
        const MixVoice& m = mix_[static_cast<size_t>(k)];
        Voice& v = voices_[static_cast<size_t>(m.index)];
        // The frame loop may have restarted, moved or ended the voice meanwhile; its word wins.
        if (v.generation != m.generation) continue;
        v.position = m.position;
        v.gain = m.gain;
        // An ended voice is only marked here. Its clip stays in the slot until the frame loop
        // collects it, which keeps the freeing off this thread.
        v.active = m.active;
    }
    // From here on no copied sample pointer is read again, so clips stamped up to this mix may be
    // freed.
    mixesDone_ = mixesStarted_;
}
