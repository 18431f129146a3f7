#pragma once

// Quiz: one multiple-choice question with its text, maybe a picture, and options of text, picture
// or both, in random order; each text has its voice in both languages. The teacher moves on with
// the skip button and the correct option is revealed.

#include <vector>

#include "minigames/gui_mini_game.h"

class Image;
class LanguageSoundButton;
class Text;
class ViewObject;

using GuiQuizAnswer = GuiStandardAnswer;

// One layout of the Quiz screen (scene data); every part but the panels may be absent.
struct GuiQuizScreen {
    Ref<ViewObject> labelScreen;     // the question text panel
    Ref<ViewObject> questionScreen;  // the options panel
    Ref<Text> label;
    Ref<LanguageSoundButton> labelSoundButton;
    Ref<Image> questionImage;
    std::vector<GuiQuizAnswer> answers;
};

class GuiMiniGameQuiz : public GuiMiniGame {
public:
    // The layouts by position: 0 text question with picture options, 1 question with a picture,
    // 2 text question with text options.
    std::vector<GuiQuizScreen> screenModels;
    int currentScreen = -1;  // index into screenModels; -1 before the first question

    GuiMiniGameQuiz() { type = MiniGame::Quiz; }

    Routine ScreenBehaviour(int index, int last) override;
    void SetQuestion() override;
    void SetAnswer() override;
    // The skip action: on to the answer.
    void ButtonToAnswer();

    // Which layout a question uses: a question picture decides first, then any option picture.
    static int LayoutOf(const QuizData& data);
    GuiQuizScreen* Current();

protected:
    std::vector<std::string> QuestionPictures(const MatchQuestion& question) const override;
};
