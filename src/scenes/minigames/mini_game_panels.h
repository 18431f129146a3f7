#pragma once

// The parts the mini-game screens share: panels that show and hide, voice buttons, option cards,
// the waiting panel with the faces of who plays next, the tutorial panel, and texts that shrink
// to fit their box instead of running out of it.

#include <string>

#include "minigames/gui_mini_game.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

class Animator;
class AudioSource;
class AnimatorController;
class GuiTeamGroup;
class LanguageSoundButton;
class Text;
class ViewObject;

// Keeps a text inside its rectangle: from maxSize down (by 2) to minSize while its wrapped lines
// are taller than the box. Readable from the back of a classroom: question texts keep 48 or more,
// option texts 40 or more; only a text too long for its box even at minSize goes smaller still
// (down to floorSize), since a clipped question cannot be read at all.
class TextFit : public Component {
public:
    Ref<Text> text;
    int maxSize = 60, minSize = 48, floorSize = 28;
    void Fit();

protected:
    void LateUpdate() override;

private:
    std::string fitted_;
    Vec2 box_;
};

namespace minigame_look {

constexpr int kQuestionText = 60, kQuestionTextMin = 48;
constexpr int kOptionText = 48, kOptionTextMin = 40;

struct PanelParts {
    ViewObject* root = nullptr;
    ViewObject* body = nullptr;  // what shows and hides
    Animator* anim = nullptr;
};
// A full-screen panel run by `controller` (play_anims), its content under "Body".
PanelParts Panel(ViewObject* parent, const std::string& name, std::shared_ptr<const AnimatorController> controller);
// A full-screen panel shown and hidden by the animation kit ("Show", "Hide"); body is the root.
PanelParts ShowHidePanel(ViewObject* parent, const std::string& name);

// A round voice button (speaker icon) that pulses while its clip plays. A `label` beside it keeps
// the place it was built at while the button shows, and is centred while it does not (a question
// or answer without a voice, or revealed, reads centred on its card).
LanguageSoundButton* VoiceButton(ViewObject* parent, Vec2 position, float size = 96, ViewObject* label = nullptr);
// A text in a box that fits it.
Text* FittedText(ViewObject* parent, const std::string& name, Vec2 size, Vec2 position, int maxSize, int minSize,
                 Color color);

struct OptionLook {
    Vec2 size{720, 170};
    bool picture = false;  // a picture above the text
    bool voice = true;
};
// One option card: its root runs the kit's option controller.
GuiStandardAnswer OptionCard(ViewObject* parent, const std::string& name, Vec2 position, const OptionLook& look);

// The waiting panel: a card naming who plays next with their faces.
struct WaitingParts {
    Animator* anim = nullptr;
    GuiTeamGroup* players = nullptr;
};
WaitingParts WaitingPanel(ViewObject* parent, const std::string& gameName);

// The tutorial panel: a title, a picture of how the game is played (drawn by the caller under
// `picture`), the text of the current language and its voice button.
struct TutorialParts {
    Animator* anim = nullptr;
    ViewObject* picture = nullptr;
    Text* text = nullptr;
    LanguageSoundButton* voice = nullptr;
};
TutorialParts TutorialPanel(ViewObject* parent, const std::string& title);

// The button pulses with what `source` plays.
void ListenTo(LanguageSoundButton* button, AudioSource* source);

// Fills the scene settings every mini-game screen shares: panels, voice source, tutorial records
// (sound ids "tutorial.<game>.en" and ".pt").
void ShareSettings(GuiMiniGame* screen, const WaitingParts& waiting, const TutorialParts& tutorial,
                   const std::string& tutorialKey, const std::string& textEn, const std::string& textPt);

}  // namespace minigame_look
