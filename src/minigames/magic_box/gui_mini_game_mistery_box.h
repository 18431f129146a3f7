#pragma once

// Magic Box: a picture hidden in a box, an instruction and text options, each with its voice.
// Every skip press shakes the box and shows the next tip for a while; a further press returns to
// the instruction; with no tip left the next press opens the box and reveals the answer. The box
// can be opened (press the box) and closed (press the picture) during the question.

#include <string>
#include <vector>

#include "minigames/gui_mini_game.h"

class Button;
class Image;
class LanguageSoundButton;
class Text;
class ViewObject;

using GuiMisteryBoxAnswer = GuiStandardAnswer;

class GuiMiniGameMisteryBox : public GuiMiniGame {
public:
    // Scene settings.
    std::string labelModelAudioEn, labelModelAudioPt;  // sound ids of the instruction's voice
    Ref<LanguageSoundButton> labelSound;
    Ref<ViewObject> labelHolder;
    Ref<Text> tipText;
    Ref<LanguageSoundButton> tipSound;
    Ref<ViewObject> tipHolder;
    Ref<Animator> boxAnimator;  // trigger "Shake", bool "Active" (open)
    Ref<Button> boxButton;
    Ref<Image> questionImage;
    Ref<Button> questionButton;
    std::vector<GuiMisteryBoxAnswer> questionAnswers;
    float tipDelay = 0.5f;  // seconds of shaking before a tip shows

    std::vector<MultiData> tipCache;
    int tipCount = 0;  // tips shown for this question

    // Shared by all instances.
    static bool spyBox;  // the box stands open
    static bool canSpy;  // opening the box is allowed

    GuiMiniGameMisteryBox() { type = MiniGame::MisteryBox; }

    Routine ScreenBehaviour(int index, int last) override;
    void SetQuestion() override;
    void SetAnswer() override;
    void SetLabelAudio();
    void SetLabel(bool state);
    // The instruction stage: entered on the question and after every tip.
    void ShowQuestion();
    // Shakes the box and shows the next tip shortly; false when no tip is left.
    bool ShowTip();
    void ShowTipDelay();
    void SetTip(const MultiData& tipData);
    void SetSpyBox(bool state);
    void CallSpyBox(bool state);
    void ButtonToAnswer();

protected:
    std::vector<std::string> QuestionPictures(const MatchQuestion& question) const override;
};
