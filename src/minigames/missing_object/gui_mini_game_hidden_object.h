#pragma once

// Missing Object: a scene picture with an object drawn over it; the screen darkens, the object
// is taken away and the scene shows again without it; then the options appear and the teams say
// which object went missing. The teacher moves each stage on with the skip button; the object,
// scene and options stages each run the timer.

#include <string>
#include <vector>

#include "minigames/gui_mini_game.h"

class Image;
class LanguageSoundButton;
class ViewObject;

using GuiHiddenObjectAnswer = GuiStandardAnswer;

class GuiMiniGameHiddenObject : public GuiMiniGame {
public:
    // Scene settings.
    std::string labelAudioEn, labelAudioPt;  // sound ids of the instruction's voice
    Ref<LanguageSoundButton> labelSound;
    Ref<Animator> blackoutAnim;  // "Show", "Hide"
    Ref<Image> questionBackground;
    Ref<Image> questionObject;
    std::vector<GuiHiddenObjectAnswer> answers;
    Ref<ViewObject> optionsPanel;  // may be absent: put away for each question, shown with the options
    float blackoutSeconds = 2;     // darkened before the object goes
    float revealSeconds = 1;       // from taking the object away to the scene without it

    GuiMiniGameHiddenObject() { type = MiniGame::HiddenObject; }

    Routine ScreenBehaviour(int index, int last) override;
    void SetQuestion() override;
    void SetAnswer() override;
    void SetLabelAudio();
    // Makes every option's voice button pressable or not.
    void SetAnswerSoundButtonState(bool state);
    // For scene controls: stop the timer and go to the answer.
    void ButtonToAnswer();

    // The stages of the question sub-screen.
    Routine ShowQuestionImager();
    Routine ShowHiddenImage();
    void ShowAnswer();
    void SkipToHidden();
    void SkipToOptions();
    void SkipToAnswer();

    bool objectLoaded = false;  // the object picture of the current question loaded

protected:
    std::vector<std::string> QuestionPictures(const MatchQuestion& question) const override;

private:
    // A stage belongs to the question on screen: it ends once the sub-screen is left.
    bool OnQuestion() const { return miniGameScreen == 3 && ShownQuestion(); }
    RoutineHandle stage_;
};
