/*
 * Switches the language and passes it on, first to the languageChanged listeners, then to the
 * registered voice buttons.
 */
#include "audio/language_manager.h"

#include "audio/language_sound_button.h"

void LanguageManager::SwipLanguage() {
    // Stored before SetLanguage, so listeners that read current() see the new language. With two
    // languages the index goes 0, 1, 0.
    selectLanguage = (selectLanguage + 1) % static_cast<int>(languages.size());
    SetLanguage(selectLanguage);
}

void LanguageManager::SetLanguage(int select) {
    if (select < 0 || select >= static_cast<int>(languages.size())) return;
    const std::string language = languages[static_cast<size_t>(select)];
    languageChanged.Invoke(language);
    // Runs backwards because erasing an entry shifts only those already visited.
    for (size_t i = dinamicButton.size(); i-- > 0;) {
        LanguageSoundButton* button = dinamicButton[i].Get();
        if (!button) {
            dinamicButton.erase(dinamicButton.begin() + static_cast<long>(i));
            continue;
        }
        if (button->sounds.count(language)) button->SetLanguage(language);
    }
}
