/*
 * Shows a multiple-choice question in the layout that suits its content and later reveals the
 * result in the same layout. SetQuestion picks the layout with LayoutOf, keeps its index in
 * currentScreen and fills that layout's widgets; SetAnswer finds it again through Current.
 * ScreenBehaviour drives both: sub-screen 2 waits, 3 shows the question with the skip button and
 * the count, 4 shows the answer.
 */
#include "minigames/quiz/gui_mini_game_quiz.h"

#include <algorithm>

#include "audio/language_sound_button.h"
#include "catalogue/list_util.h"
#include "catalogue/string_util.h"
#include "content/media/loading_file.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

namespace {
GuiScreenMiniGame* Controller() { return GuiScreenMiniGame::instance; }
}  // namespace

// A question picture gives 1 whatever the options hold. Without one, a single option picture among
// four is enough for 0, and options with text alone, or no options, give 2.
int GuiMiniGameQuiz::LayoutOf(const QuizData& data) {
    if (!data.questionImage.empty()) return 1;
    bool pictures = std::any_of(data.answer.begin(), data.answer.end(),
                                [](const MultiData& option) { return !option.imageFile.empty(); });
    return pictures ? 0 : 2;
}

GuiQuizScreen* GuiMiniGameQuiz::Current() {
    // Covers -1 before the first question and a scene with too few layouts: with two of them, a
    // text question with text options asks for index 2 and gets null.
    if (currentScreen < 0 || currentScreen >= static_cast<int>(screenModels.size())) return nullptr;
    return &screenModels[static_cast<size_t>(currentScreen)];
}

Routine GuiMiniGameQuiz::ScreenBehaviour(int index, int last) {
    if (last == 4 && questionAnim) questionAnim->SetTrigger("Hide");
    if (last == 3) {
        if (auto* c = Controller()) {
            // Taken away on leaving the question, so a press on a later sub-screen cannot call
            // ButtonToAnswer.
            c->SetSkipButton(nullptr);
            c->SetTimeActive(false);
        }
        // The answer is shown on the question's own widgets, so they stay up from 3 to 4 and are
        // hidden when 4 is left.
        if (index != 4 && questionAnim) questionAnim->SetTrigger("Hide");
    }
    if (last == 2) LeaveWaiting();
    if (transitionTime > 0) co_await WaitSeconds{transitionTime};

    if (index == 2) {
        EnterWaiting();
    } else if (index == 3) {
        SetQuestion();
        auto* c = Controller();
        // Set before the awaited count below; after it, the button would work only once the time
        // had run out.
        if (c) c->SetSkipButton([this] { ButtonToAnswer(); });
        if (questionAnim) questionAnim->SetTrigger("Show");
        // Running out of time only stops the count: the teacher moves on with the skip button.
        if (c) co_await c->SetTime(TimeData::quizAnswer);
    } else if (index == 4) {
        SetAnswer();
    }
}

void GuiMiniGameQuiz::SetQuestion() {
    auto data = BeginQuestion<QuizData>();
    if (!data) return;

    // The last question may have used another layout, so every layout's panels are closed before
    // one is opened.
    for (GuiQuizScreen& layout : screenModels) {
        if (layout.labelScreen) layout.labelScreen->SetActive(false);
        if (layout.questionScreen) layout.questionScreen->SetActive(false);
    }
    currentScreen = LayoutOf(*data);
    GuiQuizScreen* layout = Current();
    // Without a layout the panels stay closed and MarkQuestionShown is not reached.
    if (!layout) return;
    if (layout->labelScreen) layout->labelScreen->SetActive(true);
    if (layout->questionScreen) layout->questionScreen->SetActive(true);

    if (layout->label) layout->label->text = StringUtil::SplitQuestionLabel(data->questionLabel, 25);
    if (layout->questionImage) {
        bool loaded = LoadingFile::LoadingImage(layout->questionImage.Get(), data->questionImage, true);
        // A question without a picture, or one whose picture fails to load, hides the widget and
        // so cannot show the last question's picture.
        layout->questionImage->viewObject()->SetActive(loaded);
    }
    if (layout->labelSoundButton)
        WireVoice(layout->labelSoundButton.Get(), data->questionSound_en, data->questionSound_pt);

    LayOptions(layout->answers, data->answer, data->correctAnswer,
               [&](auto& widget, const MultiData& option, const MultiData* correct) {
                   if (widget.textHolder) widget.textHolder->SetActive(!option.label.empty());
                   if (widget.text) widget.text->text = option.label;
                   if (widget.image) {
                       bool loaded = LoadingFile::LoadingImage(widget.image.Get(), option.imageFile, true);
                       widget.image->viewObject()->SetActive(loaded);
                   }
                   // Picture and label must both match, so options that share only one of them are
                   // told apart.
                   widget.isTrue = correct && option.imageFile == correct->imageFile && option.label == correct->label;
               });
    MarkQuestionShown();
}

void GuiMiniGameQuiz::SetAnswer() {
    if (!ShownQuestion()) return;
    if (GuiQuizScreen* layout = Current())
        for (GuiQuizAnswer& widget : layout->answers) widget.SetState(1);
    GuiMiniGame::SetAnswer();
}

void GuiMiniGameQuiz::ButtonToAnswer() {
    // The skip button and the count are not touched here: ScreenBehaviour clears them when it sees
    // that 3 was left.
    if (auto* c = Controller()) c->SetScreen(4);
}

// The question picture comes first, then one entry per option, so four options give five paths.
// Absent pictures stay in the list as empty strings.
std::vector<std::string> GuiMiniGameQuiz::QuestionPictures(const MatchQuestion& question) const {
    std::vector<std::string> paths;
    if (auto data = question.As<QuizData>()) {
        paths.push_back(data->questionImage);
        for (const MultiData& option : data->answer) paths.push_back(option.imageFile);
    }
    return paths;
}
