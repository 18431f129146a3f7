/*
 * Turns WAV data into clips of interleaved 16-bit samples, either on the calling thread or in the
 * background. FromFile and FromResource read the bytes and pass them to FromBytes, which checks
 * the container and the header's claims before it reserves memory, decodes in chunks through
 * libsndfile and hands the samples to Make. A failure gives a null clip and, if the caller passed
 * a string, the reason in it. AudioClipRequest runs the same loaders on a detached thread and
 * raises done_ when the clip and error are ready to read.
 */
#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/resources.h"

namespace {

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
    // Borrowed, not copied: the bytes must stay alive until the decoder is closed.
    const unsigned char* bytes;
    sf_count_t size;
    sf_count_t position = 0;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? f->size : 0;
    // Keeps the position within 0 and size, which MemRead relies on: in 100 bytes, a seek of +20
    // from 90 ends at 100.
    f->position = std::clamp<sf_count_t>(base + offset, 0, f->size);
    return f->position;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Near the end the read is cut to what is left: at 90 of 100 bytes, a request for 64 copies
    // 10. At the end it returns 0, which the decoder takes as end of file.
    sf_count_t n = std::clamp<sf_count_t>(f->size - f->position, 0, count);
    if (n > 0) std::memcpy(out, f->bytes + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}

// The table of callbacks has a slot for writing, but the decoder is opened for reading only.
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

std::shared_ptr<AudioClip> Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return nullptr;
}

// Float samples to 16 bits, clipped: float files may overshoot full scale.
void AppendPcm(int16_t* out, const float* in, size_t count) {
    // 0.5 becomes 16384 and -1.0 becomes -32768; 1.0 would be 32768, one too many for 16 bits, and
    // is clipped to 32767.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(in[i] * 32768.0f), -32768L, 32767L));
}

// RIFF sizes are little-endian: the bytes 10 27 00 00 (hex) read as 10000. Working byte by byte
// avoids any demand on alignment or the machine's byte order.
uint32_t ReadU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// libsndfile quietly shortens a RIFF WAVE whose data chunk runs past the end of the bytes; a cut
// download must not pass for a shorter sound, so compare the declared size with what is there.
// Writers that could not know the size (0 or 0xFFFFFFFF) are taken at their word.
bool WavDataTruncated(const unsigned char* bytes, size_t size) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
    size_t at = 12;
    // Walks the chunks, each with an 8-byte header. A 16-byte "fmt " chunk at 12 leads to 36; if a
    // data chunk there declares 1000 bytes in a file of 900, only 900 - 44 = 856 follow and the
    // file is cut. With no data chunk found, the answer is false.
    while (at + 8 <= size) {
        const uint32_t length = ReadU32(bytes + at + 4);
        if (std::memcmp(bytes + at, "data", 4) == 0)
            return length != 0 && length != 0xFFFFFFFFu && length > size - (at + 8);
        at += 8 + size_t(length) + (length & 1);  // chunks are padded to even sizes
    }
    return false;
}

bool IsRiffWave(const unsigned char* bytes, size_t size) {
    return size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
}

// A game sound is a voice line or a piece of music; past this length a file is not one of ours.
constexpr sf_count_t kMaxSeconds = 15 * 60;
constexpr sf_count_t kChunkFrames = 64 * 1024;
constexpr int kMaxChannels = 8;  // 7.1; the mixer plays the first two
// What the decoded samples may take: fifteen minutes of stereo at 48 kHz. The header's claim is
// checked against it before a single sample is decoded.
constexpr sf_count_t kMaxDecodedBytes = kMaxSeconds * 48000 * 2 * sizeof(int16_t);

// Rounds to the nearest million bytes: the limit of 172,800,000 reads as "173 MB".
std::string Megabytes(sf_count_t bytes) { return std::to_string((bytes + 500000) / 1000000) + " MB"; }

}  // namespace

// Checks nothing itself: callers must pass a positive channel count and whole frames, as Create
// and FromBytes make sure of.
std::shared_ptr<AudioClip> AudioClip::Make(std::string name, int channels, int frequency, std::vector<int16_t> data) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Counted before the samples are moved away in the next step; six stereo samples make three
    // frames.
    clip->frames_ = static_cast<int>(data.size() / static_cast<size_t>(channels));
    clip->data_ = std::move(data);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> data) {
    // Samples must fill whole frames: seven values for two channels are refused.
    if (channels <= 0 || frequency <= 0 || data.empty() || data.size() % static_cast<size_t>(channels) != 0)
        return nullptr;
    std::vector<int16_t> pcm(data.size());
    AppendPcm(pcm.data(), data.data(), data.size());
    return Make(std::move(name), channels, frequency, std::move(pcm));
}

float AudioClip::Sample(int frame, int channel) const {
    // Outside the clip there is silence, so a reader may run past either end.
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0;
    // Samples are interleaved by frame: in stereo, frame 3 of channel 1 is data_[7]. Dividing by
    // 32768 brings it back to the range from -1 to just under 1.
    return data_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)] / 32768.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, const unsigned char* bytes, size_t size,
                                                std::string* error) {
    if (size == 0) return Fail(error, "sound \"" + name + "\" is empty");
    // Only WAV: libsndfile would take FLAC, Ogg and more by their content, whatever the name says.
    if (!IsRiffWave(bytes, size)) return Fail(error, "sound \"" + name + "\" is not a WAV (RIFF/WAVE) file");
    MemoryFile file{bytes, static_cast<sf_count_t>(size)};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    // There is no handle after a failed open, so the reason is asked for with null.
    if (!sf) return Fail(error, "sound \"" + name + "\" cannot be decoded: " + sf_strerror(nullptr));
    // Closes the decoder on every return below. Being declared after file, it is destroyed first,
    // while the callbacks still have their MemoryFile.
    struct Closer {
        SNDFILE* sf;
        ~Closer() { sf_close(sf); }
    } closer{sf};
    if (WavDataTruncated(bytes, size)) return Fail(error, "sound \"" + name + "\" is truncated");
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0)
        return Fail(error, "sound \"" + name + "\" has no samples");
    if (info.channels > kMaxChannels)
        return Fail(error, "sound \"" + name + "\" has " + std::to_string(info.channels) + " channels (at most " +
                               std::to_string(kMaxChannels) + ")");
    if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV)
        return Fail(error, "sound \"" + name + "\" is not a WAV (RIFF/WAVE) file");
    // At 44,100 Hz this allows 39,690,000 frames.
    if (info.frames > kMaxSeconds * info.samplerate)
        return Fail(error, "sound \"" + name + "\" is longer than " + std::to_string(kMaxSeconds / 60) + " minutes");
    // The length check alone is not enough: fifteen minutes of eight channels at 48 kHz pass it
    // but would take 691,200,000 bytes and are refused here. The earlier limits on channels and
    // length also keep this product within 64 bits.
    const sf_count_t decodedBytes = info.frames * info.channels * static_cast<sf_count_t>(sizeof(int16_t));
    if (decodedBytes > kMaxDecodedBytes)
        return Fail(error, "sound \"" + name + "\" would take " + Megabytes(decodedBytes) + " decoded (at most " +
                               Megabytes(kMaxDecodedBytes) + ", fifteen minutes of stereo at 48 kHz)");
    // Read in chunks into a buffer sized by the (bounded) header.
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(info.channels));
    std::vector<int16_t> data;
    data.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));  // bounded above
    sf_count_t got = 0;
    while (got < info.frames) {
        // The last chunk asks only for the frames still due: 100,000 frames are read as 65,536 and
        // then 34,464.
        sf_count_t n = sf_readf_float(sf, chunk.data(), std::min(kChunkFrames, info.frames - got));
        if (n <= 0) break;
        const size_t at = data.size(), count = static_cast<size_t>(n) * static_cast<size_t>(info.channels);
        // Grows within the reserved space, so the samples already decoded are not moved.
        data.resize(at + count);
        AppendPcm(data.data() + at, chunk.data(), count);
        got += n;
    }
    // Catches a decoder that stops early, so a partly decoded sound is reported and not returned
    // as a shorter clip.
    if (got < info.frames)
        return Fail(error, "sound \"" + name + "\" is truncated: " + std::to_string(got) + " of " +
                               std::to_string(info.frames) + " frames");
    data.shrink_to_fit();
    return Make(std::move(name), info.channels, info.samplerate, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string* error) {
    auto bytes = Resources::ReadFile(path);
    if (!bytes) return Fail(error, "cannot read sound file " + path);
    // The clip is named after the file without folder or extension: "a/ding.wav" gives "ding".
    return FromBytes(std::filesystem::path(path).stem().string(), *bytes, error);
}

std::shared_ptr<AudioClip> AudioClip::FromResource(const std::string& name, std::string* error) {
    auto path = Resources::Find(name, {".wav"});
    if (!path) return Fail(error, "no packaged sound " + name);
    auto bytes = Resources::ReadFile(*path);
    if (!bytes) return Fail(error, "cannot read sound file " + *path);
    // Takes the last part of the resource name and does not strip an extension, so a name such as
    // "voices/v1.2" keeps its ".2".
    return FromBytes(std::filesystem::path(name).filename().string(), *bytes, error);
}

template <typename Work>
std::shared_ptr<AudioClipRequest> AudioClipRequest::Run(Work work) {
    auto request = std::make_shared<AudioClipRequest>();
    // The thread is detached and nobody joins it, so it holds its own share of the request: the
    // caller may drop theirs while the work still runs.
    std::thread([request, work = std::move(work)] {
        request->clip_ = work(&request->error_);
        // Stored last and with release order, so a thread that reads done_ as true with acquire
        // order also sees the finished clip_ and error_.
        request->done_.store(true, std::memory_order_release);
    }).detach();
    return request;
}

std::shared_ptr<AudioClipRequest> AudioClipRequest::LoadFile(const std::string& path) {
    // The path is captured by copy, because the caller's string may be gone before the thread
    // reads it.
    return Run([path](std::string* error) { return AudioClip::FromFile(path, error); });
}

std::shared_ptr<AudioClipRequest> AudioClipRequest::LoadResource(const std::string& name) {
    return Run([name](std::string* error) { return AudioClip::FromResource(name, error); });
}
