// Sound clip decoding (RIFF/WAVE only, bounded by its header) on any bytes.

#include "fuzz_support.h"
#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    auto clip = AudioClip::FromBytes("input", data, size, &error);
    if (!clip && error.empty()) __builtin_trap();
    if (clip && (clip->channels() > 8 || clip->length() > 15 * 60)) __builtin_trap();
    return 0;
}
