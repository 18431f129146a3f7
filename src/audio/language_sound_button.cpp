/*
 * Keeps the clips of one text by language and shows or hides its own object to match. SetClick
 * starts a new text, AddLanguage or a Receiver callback supplies clips at once or later, and each
 * of them ends in SetLanguage, which settles visibility.
 */
#include "audio/language_sound_button.h"

#include "audio/gui_sound_content.h"
#include "audio/language_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/selectable.h"
#include "platform/view_object.h"

void LanguageSoundButton::Set() {
    button = viewObject()->GetComponent<Button>();
    guiSoundContent = viewObject()->GetComponent<GuiSoundContent>();
    if (button) {
        Ref<LanguageSoundButton> self(this);
        // The listener looks up clickAction at the press, so SetClick can replace the action
        // without adding a second listener. It holds a Ref because the button may call it after
        // this component is gone.
        button->onClick.AddListener([self] {
            if (self && self->clickAction) self->clickAction();
        });
    }
    LanguageManager::dinamicButton.emplace_back(this);
    isInitialized = true;
}

void LanguageSoundButton::SetClick(std::function<void()> newClick, AudioSource* newSource) {
    if (!isInitialized) Set();
    // Makes callbacks from earlier Receiver calls stale: one made at count 1 is ignored once the
    // count is 2.
    ++text_;
    sounds.clear();
    if (guiSoundContent) guiSoundContent->targetClips.clear();
    source = newSource;
    clickAction = std::move(newClick);
    SetLanguage(LanguageManager::current());
}

void LanguageSoundButton::AddLanguage(const std::string& language, Clip clip) {
    AddLanguage(std::map<std::string, Clip>{{language, std::move(clip)}});
}

void LanguageSoundButton::AddLanguage(const std::map<std::string, Clip>& clips) {
    for (auto& [language, clip] : clips) {
        sounds[language] = clip;
        if (guiSoundContent) guiSoundContent->targetClips.push_back(clip);
    }
    // Checks the current language, not the one just added: a "pt" clip arriving during English
    // does not show the button.
    SetLanguage(LanguageManager::current());
}

std::function<void(const std::string&, LanguageSoundButton::Clip)> LanguageSoundButton::Receiver() {
    Ref<LanguageSoundButton> self(this);
    const int text = text_;
    return [self, text](const std::string& language, Clip clip) {
        if (self && self->text_ == text) self->AddLanguage(language, std::move(clip));
    };
}

void LanguageSoundButton::SetLanguage(const std::string& language) {
    auto it = sounds.find(language);
    // An entry holding a null clip hides the button just as a missing entry does.
    viewObject()->SetActive(source && it != sounds.end() && it->second);
}

LanguageSoundButton::Clip LanguageSoundButton::GetClip() const { return GetClip(LanguageManager::current()); }

LanguageSoundButton::Clip LanguageSoundButton::GetClip(const std::string& language) const {
    auto it = sounds.find(language);
    return it == sounds.end() ? nullptr : it->second;
}
