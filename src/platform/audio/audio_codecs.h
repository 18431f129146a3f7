#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Authoring codecs: MP3 to 16-bit PCM (libmpg123) and PCM to a RIFF WAVE file (libsndfile).
struct PcmAudio {
    int frequency = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
};

// False, with the reason in `error`, when the file cannot be read or decoded.
bool DecodeMp3(const std::string& path, PcmAudio& out, std::string* error = nullptr);
// Writes a 16-bit PCM RIFF WAVE file, replacing one that is there only once the new one is whole.
bool WriteWav16(const std::string& path, const PcmAudio& pcm, std::string* error = nullptr);
// Decodes `mp3Path` and writes it to `wavPath` at the MP3's own rate and channel count.
bool ConvertMp3ToWav(const std::string& mp3Path, const std::string& wavPath, std::string* error = nullptr);
