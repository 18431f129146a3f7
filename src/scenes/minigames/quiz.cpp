/*
 * Assembles the quiz screen as a tree of view objects and hands their pointers to a
 * GuiMiniGameQuiz component on the root. BuildQuizScreen adds the tutorial and waiting panels
 * first, then one shared question panel whose body holds three alternative layouts, stored by
 * index in screenModels. Each layout fills a GuiQuizScreen with its label, answers and voice
 * buttons. A last pass ties those buttons to the quiz's audio channel and hides the layouts, so it
 * has to come after the answers are added.
 */
#include "scenes/minigames/quiz.h"

#include "audio/language_sound_button.h"
#include "minigames/quiz/gui_mini_game_quiz.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "scenes/gameplay/play_controllers.h"
#include "scenes/minigames/mini_game_panels.h"
#include "scenes/scene_style.h"

namespace {

using namespace style;
using namespace minigame_look;

// How Quiz is played: a question card, four options, the right one marked.
void HowToPlay(ViewObject* picture) {
    // The example is drawn from plain shapes and a "?", so it holds no words to translate.
    ViewObject* question = FramedPanel("Question", picture, {620, 150}, {0, 170}, kCard, 6)->viewObject();
    Caption(question, "?", {600, 140}, {0, 0}, 110, kSkyDeep, TextAnchor::MiddleCenter, FontStyle::Bold);
    const char* marks[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        // Fills left to right, then down: i = 1 lands at (160, -20), i = 2 at (-160, -180).
        float x = i % 2 == 0 ? -160.0f : 160.0f, y = i < 2 ? -20.0f : -180.0f;
        Color color = i == 1 ? kGreen : kCard;
        ViewObject* option = FramedPanel(marks[i], picture, {290, 130}, {x, y}, color, 6)->viewObject();
        Caption(option, marks[i], {280, 120}, {0, 0}, 72, i == 1 ? Color::White() : kInk, TextAnchor::MiddleCenter,
                FontStyle::Bold);
    }
    // Sits on the upper right corner of option B, which reaches x = 305 and y = 45, so the tick
    // belongs to the green answer.
    Ui(picture, "Check").Size(120, 120).Pos(300, 40).Picture("image/ui/icon_check", true);
}

// The question text card with its voice button.
void QuestionCard(GuiQuizScreen& layout, ViewObject* labelScreen, Vec2 size, Vec2 position) {
    // With a width of 1440 the text is 1240 wide and moved 60 to the right, so it covers -560 to
    // 680. The voice button is centred at -640, in the strip left free on the left.
    ViewObject* card = FramedPanel("QuestionCard", labelScreen, size, position, kCard, 10)->viewObject();
    layout.label =
        FittedText(card, "QuestionText", {size.x - 200, size.y - 30}, {60, 0}, kQuestionText, kQuestionTextMin, kInk);
    // Needs layout.label, so the text has to be created first.
    layout.labelSoundButton = VoiceButton(card, {-size.x / 2 + 80, 0}, 110, layout.label->viewObject());
}

}  // namespace

QuizParts BuildQuizScreen(ViewObject* parent) {
    QuizParts parts;
    parts.root = Ui(parent, "Quiz").Anchor(AnchorPreset::Stretch).object();
    auto* quiz = parts.root->AddComponent<GuiMiniGameQuiz>();
    parts.screen = quiz;

    TutorialParts tutorial = TutorialPanel(parts.root, "Quiz");
    HowToPlay(tutorial.picture);
    WaitingParts waiting = WaitingPanel(parts.root, "Quiz");
    ShareSettings(quiz, waiting, tutorial, "quiz",
                  "Listen to the question and look at the answers. Talk with your team, then say which one "
                  "is right!",
                  "Ouve a pergunta e olha para as respostas. Fala com a tua equipa e diz qual é a certa!");

    PanelParts question = Panel(parts.root, "Question", play_anims::QuestionPanel());
    quiz->questionAnim = question.anim;
    // Sized before the blocks below take references to its elements; growing it later could leave
    // such a reference dangling.
    quiz->screenModels.resize(3);

    // 0: a text question with picture options, in a row.
    {
        GuiQuizScreen& layout = quiz->screenModels[0];
        // Question and options hang from two separate roots, so either can be switched on without
        // the other.
        layout.labelScreen = Ui(question.body, "PictureOptionsLabel").Anchor(AnchorPreset::Stretch).object();
        layout.questionScreen = Ui(question.body, "PictureOptions").Anchor(AnchorPreset::Stretch).object();
        QuestionCard(layout, layout.labelScreen.Get(), {1440, 260}, {-60, 220});
        OptionLook look{{360, 400}, true, true};
        // Centres at -585, -195, 195 and 585: cards 360 wide at steps of 390 leave gaps of 30.
        for (int i = 0; i < 4; ++i)
            layout.answers.push_back(OptionCard(layout.questionScreen.Get(), "Option" + std::to_string(i + 1),
                                                {-585.0f + 390.0f * static_cast<float>(i), -110}, look));
    }
    // 1: a question with a picture; options beside it.
    {
        GuiQuizScreen& layout = quiz->screenModels[1];
        layout.labelScreen = Ui(question.body, "PictureQuestionLabel").Anchor(AnchorPreset::Stretch).object();
        layout.questionScreen = Ui(question.body, "PictureQuestionOptions").Anchor(AnchorPreset::Stretch).object();
        FramedPanel("PictureFrame", layout.labelScreen.Get(), {440, 440}, {-560, -120}, kCard, 10);
        layout.questionImage = Ui(layout.labelScreen.Get(), "QuestionPicture").Size(410, 410).Pos(-560, -120).image();
        // Pictures of other shapes keep their proportions inside the 410 square, which fits the
        // frame's 420 wide face.
        layout.questionImage->preserveAspect = true;
        QuestionCard(layout, layout.labelScreen.Get(), {1440, 260}, {-60, 220});
        OptionLook look{{520, 190}, true, true};
        for (int i = 0; i < 4; ++i) {
            // Columns 540 apart for cards 520 wide, rows 195 apart for cards 190 high; a larger
            // card would overlap its neighbour.
            float x = i % 2 == 0 ? 60.0f : 600.0f, y = i < 2 ? -10.0f : -205.0f;
            layout.answers.push_back(
                OptionCard(layout.questionScreen.Get(), "Option" + std::to_string(i + 1), {x, y}, look));
        }
    }
    // 2: a text question with text options, two by two.
    {
        GuiQuizScreen& layout = quiz->screenModels[2];
        layout.labelScreen = Ui(question.body, "TextLabel").Anchor(AnchorPreset::Stretch).object();
        layout.questionScreen = Ui(question.body, "TextOptions").Anchor(AnchorPreset::Stretch).object();
        QuestionCard(layout, layout.labelScreen.Get(), {1440, 270}, {-60, 215});
        OptionLook look{{740, 170}, false, true};
        for (int i = 0; i < 4; ++i) {
            // Cards of 740 by 170 leave 40 between the columns and 20 between the rows.
            float x = i % 2 == 0 ? -390.0f : 390.0f, y = i < 2 ? -20.0f : -210.0f;
            layout.answers.push_back(
                OptionCard(layout.questionScreen.Get(), "Option" + std::to_string(i + 1), {x, y}, look));
        }
    }
    // Both roots of each layout start inactive, otherwise the three layouts would show on top of
    // each other in the same body.
    for (GuiQuizScreen& layout : quiz->screenModels) {
        ListenTo(layout.labelSoundButton.Get(), quiz->audioChannel.Get());
        for (GuiQuizAnswer& a : layout.answers) ListenTo(a.soundButton.Get(), quiz->audioChannel.Get());
        layout.labelScreen->SetActive(false);
        layout.questionScreen->SetActive(false);
    }
    return parts;
}
