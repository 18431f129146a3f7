#pragma once

#include <string>

// `quizroom --sound-test FILE`: plays a sound file through the SDL audio device to its end,
// showing how far it has come. Returns the process exit code.
int RunSoundTest(const std::string& path);
