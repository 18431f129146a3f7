#pragma once

// A voice button: one clip per language, shown only when it has a clip for the current language;
// a press runs the action its screen gave it (which plays that clip).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/object.h"

class AudioSource;
class Button;
class GuiSoundContent;

class LanguageSoundButton : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;

    std::function<void()> clickAction;  // what a press does; may be empty
    Ref<Button> button;
    Ref<GuiSoundContent> guiSoundContent;
    Ref<AudioSource> source;             // where its clips play, given by the screen
    std::map<std::string, Clip> sounds;  // a language may map to no clip
    bool isInitialized = false;

    // Run once by the first SetClick: takes the button and the pulse of its own object.
    void Set();
    // A new text: forgets the clips (the button hides until the current language's arrives).
    void SetClick(std::function<void()> newClick, AudioSource* newSource);
    void AddLanguage(const std::string& language, Clip clip);
    void AddLanguage(const std::map<std::string, Clip>& clips);
    // A callback for a clip that arrives later: it adds the clip only while the text it was made
    // for is still the button's (a SetClick since drops it), and never after the button is gone.
    std::function<void(const std::string& language, Clip clip)> Receiver();
    // Shown when it has a source and a clip for `language`.
    void SetLanguage(const std::string& language);
    Clip GetClip() const;
    Clip GetClip(const std::string& language) const;

private:
    int text_ = 0;  // counts SetClick calls
};
