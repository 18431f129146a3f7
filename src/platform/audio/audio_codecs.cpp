/*
 * Turns an MP3 file into interleaved 16-bit samples in memory and writes such samples out as a WAV
 * file. Conversion runs the two in sequence, with one PcmAudio carrying rate, channel count and
 * samples between them. Failures go through one helper, which fills the optional error text and
 * returns false. The decoder handle is owned by a smart pointer, so early returns release it,
 * while the writer closes its file by hand before it renames or removes it.
 */
#include "platform/audio/audio_codecs.h"

#include <mpg123.h>
#include <sndfile.h>

#include <filesystem>
#include <memory>

namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Lets unique_ptr end the handle on whichever path leaves DecodeMp3; the stream is closed before
// the handle that holds it is deleted.
struct HandleCloser {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

bool DecodeMp3(const std::string& path, PcmAudio& out, std::string* error) {
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> h(mpg123_new(nullptr, &err));
    if (!h) return Fail(error, std::string("mp3 decoder: ") + mpg123_plain_strerror(err));
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);  // errors come back as text, not on stderr
    // 16-bit output at whatever rate and channel count the stream has.
    mpg123_format_none(h.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(h.get(), path.c_str()) != MPG123_OK)
        return Fail(error, "cannot open " + path + ": " + mpg123_strerror(h.get()));
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK)
        return Fail(error, path + " is not an MP3 stream: " + mpg123_strerror(h.get()));
    // `out` stays untouched until the stream is open and its format known. A failure after this
    // point leaves it with the samples decoded so far.
    out = PcmAudio{static_cast<int>(rate), channels, {}};
    std::vector<unsigned char> buffer(mpg123_outblock(h.get()));
    for (;;) {
        size_t done = 0;
        int r = mpg123_read(h.get(), buffer.data(), buffer.size(), &done);
        const auto* s = reinterpret_cast<const int16_t*>(buffer.data());
        // Samples are taken before the result is looked at, because a read that ends the stream or
        // reports a new format can still deliver data. `done` counts bytes: 4608 bytes add 2304
        // values, or 1152 stereo frames.
        out.samples.insert(out.samples.end(), s, s + done / sizeof(int16_t));
        if (r == MPG123_DONE) break;
        if (r == MPG123_NEW_FORMAT) {
            mpg123_getformat(h.get(), &rate, &channels, &encoding);
            if (rate != out.frequency || channels != out.channels)
                return Fail(error, path + " changes its format mid-stream");
            continue;
        }
        if (r != MPG123_OK) return Fail(error, path + ": " + mpg123_strerror(h.get()));
    }
    if (out.samples.empty()) return Fail(error, path + " holds no audio");
    return true;
}

bool WriteWav16(const std::string& path, const PcmAudio& pcm, std::string* error) {
    // The sample count must divide evenly into frames: 5 values in 2 channels are refused. An
    // empty list passes this test and gives a file without frames.
    if (pcm.channels <= 0 || pcm.frequency <= 0 || pcm.samples.size() % static_cast<size_t>(pcm.channels) != 0)
        return Fail(error, "no valid audio to write to " + path);
    const std::string temp = path + ".partial";
    SF_INFO info{};
    info.samplerate = pcm.frequency;
    info.channels = pcm.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (!sf) return Fail(error, "cannot write " + temp + ": " + sf_strerror(nullptr));
    const auto frames = static_cast<sf_count_t>(pcm.samples.size() / static_cast<size_t>(pcm.channels));
    const bool written = sf_writef_short(sf, pcm.samples.data(), frames) == frames;
    // The file is closed even after a short write, since the handle must be freed and the partial
    // file removed. The close result counts too, as the last data may only reach the disk here.
    const bool closed = sf_close(sf) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(temp, ec);
        return Fail(error, "cannot write " + path);
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return Fail(error, "cannot replace " + path + ": " + ec.message());
    }
    return true;
}

bool ConvertMp3ToWav(const std::string& mp3Path, const std::string& wavPath, std::string* error) {
    PcmAudio pcm;
    return DecodeMp3(mp3Path, pcm, error) && WriteWav16(wavPath, pcm, error);
}
