/*
 * Runs a question as a chain of stages on sub-screen 3. ScreenBehaviour answers a change of
 * sub-screen: 2 waits, 3 fills the widgets and starts the first stage, 4 shows the answer. From
 * there each stage hands the controller's skip button the step that follows: SkipToHidden starts
 * the darkening, ShowHiddenImage ends in ShowAnswer, then come SkipToOptions and SkipToAnswer,
 * which asks for sub-screen 4. The waiting stages run in stage_, so a newer one can stop an older
 * one, and OnQuestion guards the steps that may come after the question has left the screen.
 */
#include "minigames/missing_object/gui_mini_game_hidden_object.h"

#include "audio/language_sound_button.h"
#include "audio/sound_controller.h"
#include "catalogue/list_util.h"
#include "content/media/loading_file.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/audio/audio_source.h"
#include "platform/console.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

namespace {
GuiScreenMiniGame* Controller() { return GuiScreenMiniGame::instance; }
}  // namespace

Routine GuiMiniGameHiddenObject::ScreenBehaviour(int index, int last) {
    if (last == 4 && questionAnim) questionAnim->SetTrigger("Hide");
    if (last == 3) {
        if (auto* c = Controller()) c->SetTimeActive(false);
        // Going from 3 to 4 keeps the question in view, because the answer is drawn on its
        // options; the Hide for that path comes when 4 is left.
        if (index != 4 && questionAnim) questionAnim->SetTrigger("Hide");
    }
    if (last == 2) LeaveWaiting();
    if (transitionTime > 0) co_await WaitSeconds{transitionTime};

    if (index == 2) {
        EnterWaiting();
    } else if (index == 3) {
        SetQuestion();
        if (questionAnim) questionAnim->SetTrigger("Show");
        // A stage still waiting from an earlier question must end here: OnQuestion would not hold
        // it back, since the new question is on sub-screen 3 as well.
        if (stage_) StopRoutine(stage_);
        stage_ = StartRoutine(ShowQuestionImager());
    } else if (index == 4) {
        SetAnswer();
    }
}

void GuiMiniGameHiddenObject::SetLabelAudio() {
    if (!labelSound) return;
    Ref<LanguageSoundButton> button(labelSound);
    labelSound->SetClick([this, button] { PlayVoice(button.Get()); }, audioChannel.Get());
    if (AudioSource* en = SoundController::GetSound(labelAudioEn)) labelSound->AddLanguage("en", en->clip());
    if (AudioSource* pt = SoundController::GetSound(labelAudioPt)) labelSound->AddLanguage("pt", pt->clip());
}

void GuiMiniGameHiddenObject::SetQuestion() {
    auto data = BeginQuestion<HiddenObjectData>();
    // Wired before the data check, so the instruction's voice works even when there is no question
    // to show.
    SetLabelAudio();
    if (!data) return;

    if (questionBackground) {
        // The result of the load decides visibility, so a missing picture hides the widget instead
        // of leaving the last question's picture in it.
        bool loaded = LoadingFile::LoadingImage(questionBackground.Get(), data->questionBackground, true);
        questionBackground->viewObject()->SetActive(loaded);
    }
    // Kept in a field because ShowQuestionImager sets the object's visibility again from it;
    // without the widget it is false.
    objectLoaded = questionObject && LoadingFile::LoadingImage(questionObject.Get(), data->questionObject, true);
    if (questionObject) questionObject->viewObject()->SetActive(objectLoaded);

    LayOptions(answers, data->answer, data->correctAnswer,
               [&](auto& widget, const MultiData& option, const MultiData* correct) {
                   if (widget.textHolder) widget.textHolder->SetActive(!option.label.empty());
                   if (widget.text) widget.text->text = option.label;
                   if (widget.image) {
                       bool loaded = LoadingFile::LoadingImage(widget.image.Get(), option.imageFile, true);
                       widget.image->viewObject()->SetActive(loaded);
                   }
                   // The correct option is recognised by picture and label together, not by
                   // position: two options labelled alike with different pictures stay distinct.
                   // Without a correct record no option is true.
                   widget.isTrue = correct && option.imageFile == correct->imageFile && option.label == correct->label;
               });
    if (optionsPanel) optionsPanel->SetActive(false);
    SetAnswerSoundButtonState(false);  // not before the options show
    MarkQuestionShown();
}

void GuiMiniGameHiddenObject::SetAnswerSoundButtonState(bool state) {
    for (GuiHiddenObjectAnswer& widget : answers)
        if (widget.soundButton)
            if (auto* button = widget.soundButton->viewObject()->GetComponent<Button>()) button->interactable = state;
    Console::Log(std::string("Set sound button state: ") + (state ? "TRUE" : "FALSE"));
}

// Nothing follows the awaited count here, so when time runs out this routine leaves the object on
// show; the skip press leads on.
Routine GuiMiniGameHiddenObject::ShowQuestionImager() {
    if (questionObject) questionObject->viewObject()->SetActive(objectLoaded);
    auto* c = Controller();
    if (!c) co_return;
    c->SetSkipButton([this] { SkipToHidden(); });
    co_await c->SetTime(TimeData::hiddenObjectShowImage);
}

void GuiMiniGameHiddenObject::SkipToHidden() {
    if (auto* c = Controller()) {
        // Cleared before the question check, so the button goes even when the question has been
        // left, and a second press cannot restart the darkening.
        c->SetSkipButton(nullptr);
        c->SetTimeActive(false);
    }
    if (!OnQuestion()) return;
    // ShowQuestionImager may still be waiting on its count.
    if (stage_) StopRoutine(stage_);
    stage_ = StartRoutine(ShowHiddenImage());
}

Routine GuiMiniGameHiddenObject::ShowHiddenImage() {
    if (blackoutAnim) blackoutAnim->SetTrigger("Show");
    // The object is switched off only after this wait, while the blackout covers it. With the
    // default 2 and 1 seconds, the object goes at second 2 and ShowAnswer runs at second 3.
    co_await WaitSeconds{blackoutSeconds};
    if (!OnQuestion()) co_return;  // left during the darkening: the question is over
    if (questionObject) questionObject->viewObject()->SetActive(false);
    if (blackoutAnim) blackoutAnim->SetTrigger("Hide");
    co_await WaitSeconds{revealSeconds};
    // Checked again after the second wait: otherwise ShowAnswer would put its skip action and
    // timer on a sub-screen that has moved on.
    if (!OnQuestion()) co_return;
    if (questionAnim) questionAnim->SetTrigger("HiddenObject");
    ShowAnswer();
}

void GuiMiniGameHiddenObject::ShowAnswer() {
    auto* c = Controller();
    if (!c) return;
    c->SetSkipButton([this] { SkipToOptions(); });
    c->SetTime(TimeData::hiddenObjectShowHidden);
}

void GuiMiniGameHiddenObject::SkipToOptions() {
    if (!OnQuestion()) return;
    // The voice buttons were locked in SetQuestion and open together with the panel, so no option
    // can be heard before it is seen.
    SetAnswerSoundButtonState(true);
    if (optionsPanel) optionsPanel->SetActive(true);
    auto* c = Controller();
    if (c) c->SetSkipButton(nullptr);
    if (questionAnim) questionAnim->SetTrigger("ShowAnswer");
    if (c) {
        c->SetSkipButton([this] { SkipToAnswer(); });
        c->SetTime(TimeData::hiddenObjectAnswer);
    }
}

void GuiMiniGameHiddenObject::SkipToAnswer() {
    auto* c = Controller();
    if (!c) return;
    c->SetSkipButton(nullptr);
    c->SetTimeActive(false);
    // The button and timer are cleared in any case; only the move to the answer depends on the
    // question still being shown.
    if (OnQuestion()) c->SetScreen(4);
}

// Unlike SkipToAnswer this does not ask OnQuestion, and it can be called from any stage, even
// before the options are out.
void GuiMiniGameHiddenObject::ButtonToAnswer() {
    auto* c = Controller();
    if (!c) return;
    c->StopTimer();
    c->SetScreen(4);
}

void GuiMiniGameHiddenObject::SetAnswer() {
    if (!ShownQuestion()) return;
    // ButtonToAnswer may arrive before SkipToOptions has opened the panel, so it is opened here
    // too.
    if (optionsPanel) optionsPanel->SetActive(true);  // the answer shows on the options
    for (GuiHiddenObjectAnswer& widget : answers) widget.SetState(1);
    GuiMiniGame::SetAnswer();
}

// Lists the background, the object and then the option pictures: four options give six paths. An
// option without a picture adds an empty path, and a question of another type gives an empty list.
std::vector<std::string> GuiMiniGameHiddenObject::QuestionPictures(const MatchQuestion& question) const {
    std::vector<std::string> paths;
    if (auto data = question.As<HiddenObjectData>()) {
        paths = {data->questionBackground, data->questionObject};
        for (const MultiData& option : data->answer) paths.push_back(option.imageFile);
    }
    return paths;
}
