#pragma once

// Authoring tool: turns MP3 sound files into the WAV files that packaged sounds are named as.
// No flow of the game calls it.

#include <string>

class SoundConverter {
public:
    // The authoring sound folder, set by CheckSoundFiles.
    static std::string root;

    // Sets `root` to the application data folder followed by "/Resources/sound".
    static void CheckSoundFiles();
    // Decodes the MP3 at `path` and writes a 16-bit PCM WAV (the MP3's own rate and channels) at
    // `path` with every ".mp3" made ".wav", replacing a file that is there. False with the reason
    // in `error` when it cannot, also when the name has no ".mp3" (the MP3 itself would be lost).
    static bool ConvertMp3ToWav(const std::string& path, std::string* error = nullptr);
    // `path` with every ".mp3" replaced by ".wav".
    static std::string WavPath(const std::string& path);
};
