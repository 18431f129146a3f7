#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A decoded sound: interleaved 16-bit samples (half the memory of floats: a minute of stereo
// music at 48 kHz takes 11 MB). Immutable once made, so the mixer can read it from the audio thread
// while the frame loop holds it.
class AudioClip {
public:
    // A clip from interleaved samples in -1..1 (`frames` × `channels` values), stored at 16 bits.
    // Null when the shape is invalid.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> data);

    // Decodes a WAV (RIFF/WAVE) sound; nothing else is taken, whatever its name. The header is
    // checked before decoding: at most 8 channels, 15 minutes, and 173 MB of decoded samples
    // (fifteen minutes of stereo at 48 kHz). Bad, truncated or refused data gives null and, when
    // `error` is given, a text saying what is wrong.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, const unsigned char* bytes, size_t size,
                                                std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromBytes(std::string name, const std::vector<unsigned char>& bytes,
                                                std::string* error = nullptr) {
        return FromBytes(std::move(name), bytes.data(), bytes.size(), error);
    }
    // The clip is named after the file's stem.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string* error = nullptr);
    // A packaged WAV resource by name without extension ("sound/Quiz/en/q1" finds sound/Quiz/en/q1.wav).
    static std::shared_ptr<AudioClip> FromResource(const std::string& name, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return frames_; }  // frames: samples per channel
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }  // seconds
    const std::vector<int16_t>& data() const { return data_; }  // full scale is 32768
    // One frame's sample of `channel` in -1..1; 0 outside the clip.
    float Sample(int frame, int channel) const;

private:
    AudioClip() = default;
    static std::shared_ptr<AudioClip> Make(std::string name, int channels, int frequency, std::vector<int16_t> data);
    std::string name_;
    int channels_ = 0, frequency_ = 0, frames_ = 0;
    std::vector<int16_t> data_;
};

// A clip decoded off the frame loop; poll isDone() once per frame.
class AudioClipRequest {
public:
    // Reads and decodes a file, or a packaged resource, on a worker thread.
    static std::shared_ptr<AudioClipRequest> LoadFile(const std::string& path);
    static std::shared_ptr<AudioClipRequest> LoadResource(const std::string& name);

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    // Once done: the clip, or null with the error text.
    std::shared_ptr<AudioClip> clip() const { return isDone() ? clip_ : nullptr; }
    std::string error() const { return isDone() ? error_ : std::string(); }

private:
    template <typename Work>
    static std::shared_ptr<AudioClipRequest> Run(Work work);
    std::atomic<bool> done_{false};
    std::shared_ptr<AudioClip> clip_;
    std::string error_;
};
