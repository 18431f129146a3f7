/*
 * Derives WAV names from MP3 names and passes the decoding to the platform codec.
 */
#include "content/media/sound_converter.h"

#include "platform/application.h"
#include "platform/audio/audio_codecs.h"

std::string SoundConverter::root;

void SoundConverter::CheckSoundFiles() { root = Application::dataPath() + "/Resources/sound"; }

std::string SoundConverter::WavPath(const std::string& path) {
    std::string out = path;
    // The search resumes four characters on, past the text just replaced. Both extensions have
    // four characters, so later positions do not shift.
    for (size_t at = out.find(".mp3"); at != std::string::npos; at = out.find(".mp3", at + 4))
        out.replace(at, 4, ".wav");
    return out;
}

bool SoundConverter::ConvertMp3ToWav(const std::string& path, std::string* error) {
    std::string wav = WavPath(path);
    if (wav == path) {
        if (error) *error = path + ": the name has no \".mp3\" to turn into \".wav\"; rename it to end in .mp3";
        return false;
    }
    return ::ConvertMp3ToWav(path, wav, error);
}
