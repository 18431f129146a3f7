/*
 * Runs the picture-in-a-box question: it fills in the picture, the options and the tips, then
 * alternates between an instruction stage and a tip stage until the tips run out and the answer
 * opens the box. ScreenBehaviour starts and ends this; in between the controller's skip button
 * drives it, each stage installing the handler that leads to the next. tipCount and tipCache carry
 * the progress, so SetQuestion has to reset them before ShowQuestion installs the first handler.
 * Opening and closing the box runs beside this through two buttons that arm each other.
 */
#include "minigames/magic_box/gui_mini_game_mistery_box.h"

#include "audio/language_sound_button.h"
#include "audio/sound_controller.h"
#include "catalogue/list_util.h"
#include "catalogue/string_util.h"
#include "content/media/loading_file.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

bool GuiMiniGameMisteryBox::spyBox = false;
bool GuiMiniGameMisteryBox::canSpy = false;

namespace {
GuiScreenMiniGame* Controller() { return GuiScreenMiniGame::instance; }
constexpr const char* kTipDelay = "ShowTipDelay";
}  // namespace

Routine GuiMiniGameMisteryBox::ScreenBehaviour(int index, int last) {
    if (last == 4) {
        if (boxAnimator) boxAnimator->SetBool("Active", false);
        if (questionAnim) questionAnim->SetTrigger("Hide");
    }
    if (last == 3) {
        canSpy = false;
        spyBox = false;
        CancelInvoke(kTipDelay);  // a tip due after the question has gone never shows
        if (boxButton) boxButton->onClick.RemoveAllListeners();
        if (questionButton) questionButton->onClick.RemoveAllListeners();
        if (auto* c = Controller()) {
            c->SetSkipButton(nullptr);
            c->SetTimeActive(false);
        }
        // On the way to the answer the panel stays up, since the options are revealed on it;
        // leaving 4 hides it instead.
        if (index != 4 && questionAnim) questionAnim->SetTrigger("Hide");
    }
    if (last == 2) LeaveWaiting();
    // The leaving steps above run inside the SetScreen call, the entering steps below after the
    // transition. Another SetScreen during the wait stops this routine, so the leaving steps must
    // also work for a sub-screen that was never fully entered.
    if (transitionTime > 0) co_await WaitSeconds{transitionTime};

    if (index == 4) {
        if (boxAnimator) boxAnimator->SetBool("Active", true);
        SetAnswer();
    } else if (index == 3) {
        canSpy = true;
        SetQuestion();
        ShowQuestion();
        if (questionAnim) questionAnim->SetTrigger("Show");
    } else if (index == 2) {
        EnterWaiting();
    }
}

void GuiMiniGameMisteryBox::SetQuestion() {
    auto data = BeginQuestion<MisteryBoxData>();
    if (!data) return;

    if (questionImage) {
        bool loaded = LoadingFile::LoadingImage(questionImage.Get(), data->questionImage, true);
        questionImage->viewObject()->SetActive(loaded);  // no empty frame in the box
    }
    LayOptions(questionAnswers, data->answer, data->correctAnswer,
               [&](auto& widget, const MultiData& option, const MultiData* correct) {
                   if (widget.text) widget.text->text = option.label;
                   // Matched by label, because shuffling loses the record's index. Options that
                   // share the correct label all count as correct; with no valid index none does.
                   widget.isTrue = correct && option.label == correct->label;
               });
    tipCount = 0;
    tipCache = data->tips;
    MarkQuestionShown();
}

void GuiMiniGameMisteryBox::SetLabelAudio() {
    if (!labelSound) return;
    Ref<LanguageSoundButton> button(labelSound);
    labelSound->SetClick([this, button] { PlayVoice(button.Get()); }, audioChannel.Get());
    if (AudioSource* en = SoundController::GetSound(labelModelAudioEn)) labelSound->AddLanguage("en", en->clip());
    if (AudioSource* pt = SoundController::GetSound(labelModelAudioPt)) labelSound->AddLanguage("pt", pt->clip());
}

void GuiMiniGameMisteryBox::SetLabel(bool state) {
    if (state) SetLabelAudio();
    if (labelHolder) labelHolder->SetActive(state);
}

void GuiMiniGameMisteryBox::ShowQuestion() {
    if (tipHolder) tipHolder->SetActive(false);
    SetLabel(true);
    SetSpyBox(true);
    auto* c = Controller();
    if (!c) return;
    c->SetTime(TimeData::misteryBoxAnswer);
    // The handler removes itself first, so a second press during the shake does nothing until
    // ShowTipDelay installs the next handler. With two tips the presses give tip, instruction,
    // tip, instruction, answer: at the fifth, tipCount is 2 and ShowTip returns false.
    c->SetSkipButton([this] {
        if (auto* controller = Controller()) controller->SetSkipButton(nullptr);
        if (!ShowTip()) ButtonToAnswer();
    });
}

// Only starts the shake, with the clock stopped; tipCount moves on in ShowTipDelay, once the tip
// is really up.
bool GuiMiniGameMisteryBox::ShowTip() {
    if (tipCount < 0 || tipCount >= static_cast<int>(tipCache.size())) return false;
    if (auto* c = Controller()) c->SetTimeActive(false);
    if (boxAnimator) boxAnimator->SetTrigger("Shake");
    Invoke(
        kTipDelay, [this] { ShowTipDelay(); }, tipDelay);
    return true;
}

void GuiMiniGameMisteryBox::ShowTipDelay() {
    if (tipCount < 0 || tipCount >= static_cast<int>(tipCache.size())) return;
    SetTip(tipCache[static_cast<size_t>(tipCount)]);
    SetLabel(false);
    if (tipHolder) tipHolder->SetActive(true);
    if (auto* c = Controller()) {
        c->SetTime(TimeData::misteryBoxTip);
        c->SetSkipButton([this] {
            if (auto* controller = Controller()) controller->SetSkipButton(nullptr);
            ShowQuestion();
        });
    }
    tipCount++;
}

void GuiMiniGameMisteryBox::SetTip(const MultiData& tipData) {
    if (tipText) {
        tipText->text = StringUtil::SplitQuestionLabel(tipData.label, 25);
        // A tip without text hides the text object, so that one with only a voice leaves no empty
        // label.
        tipText->viewObject()->SetActive(!tipText->text.empty());
    }
    if (tipSound) WireVoice(tipSound.Get(), tipData.soundFile_en, tipData.soundFile_pt);
}

// `state` tells which press is awaited: true arms the box button to open, false arms the picture
// to close. Each handler disarms its own button, moves the box and arms the other.
void GuiMiniGameMisteryBox::SetSpyBox(bool state) {
    if (state) {
        if (boxButton)
            boxButton->onClick.AddListener([this] {
                if (boxButton) boxButton->onClick.RemoveAllListeners();
                CallSpyBox(true);
                SetSpyBox(false);
            });
    } else if (questionButton) {
        questionButton->onClick.AddListener([this] {
            if (questionButton) questionButton->onClick.RemoveAllListeners();
            CallSpyBox(false);
            SetSpyBox(true);
        });
    }
}

void GuiMiniGameMisteryBox::CallSpyBox(bool state) {
    // Presses count only while the question runs, and asking for the state the box is already in
    // leaves the animator alone.
    if (!canSpy || state == spyBox) return;
    if (boxAnimator) boxAnimator->SetBool("Active", state);
    spyBox = state;
}

void GuiMiniGameMisteryBox::ButtonToAnswer() {
    if (auto* c = Controller()) c->SetScreen(4);
}

void GuiMiniGameMisteryBox::SetAnswer() {
    if (!ShownQuestion()) return;
    for (GuiMisteryBoxAnswer& widget : questionAnswers) widget.SetState(1);
    GuiMiniGame::SetAnswer();
}

std::vector<std::string> GuiMiniGameMisteryBox::QuestionPictures(const MatchQuestion& question) const {
    if (auto data = question.As<MisteryBoxData>()) return {data->questionImage};
    return {};
}
