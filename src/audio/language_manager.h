#pragma once

// The language of the game's texts and voices: English ("en") or Portuguese ("pt"). The game
// always starts in English; the choice is not stored.

#include <string>
#include <vector>

#include "platform/event_util.h"
#include "platform/object.h"

class LanguageSoundButton;

class LanguageManager {
public:
    static inline const std::vector<std::string> languages{"en", "pt"};
    static inline int selectLanguage = 0;
    // Every voice button that has been initialised; destroyed ones are dropped at the next switch.
    static inline std::vector<Ref<LanguageSoundButton>> dinamicButton;
    // Raised by SetLanguage with the language: screens above this layer (the playing screen, which
    // shows the flag and tells its mini-game) subscribe to it.
    static inline EventUtil::EventString languageChanged;

    static const std::string& current() { return languages[static_cast<size_t>(selectLanguage)]; }
    // The next language (wrapping), then SetLanguage with it.
    static void SwipLanguage();
    // Tells the screens and every voice button that has a clip entry for it; does not change
    // selectLanguage.
    static void SetLanguage(int select);
};
