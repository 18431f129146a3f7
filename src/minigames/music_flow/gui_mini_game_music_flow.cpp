/*
 * Lets the teams play a whole piece of music and its four parts, then reveals the order of the
 * parts. SetQuestion draws a random order into answerSequence and loads each part into the button
 * that order names; SetAnswer reads the same order to reveal the slots. ButtonPlayMusic allows one
 * sound at a time and books DisableAudioButton for the end of a part, with lastPlaySound naming
 * the button to reset. Clips arrive through callbacks, and clipSerial_ ties each one to the
 * question that asked for it.
 */
#include "minigames/music_flow/gui_mini_game_music_flow.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "catalogue/list_util.h"
#include "content/media/loading_file.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

namespace {

GuiScreenMiniGame* Controller() { return GuiScreenMiniGame::instance; }

constexpr const char* kDisableAudio = "DisableAudioButton";

// A source without a clip counts as silent, so it cannot block the other buttons.
bool Sounding(const Ref<AudioSource>& source) { return source && source->clip() && source->isPlaying(); }

}  // namespace

void GuiMusicFlowAnswer::SetState(int state) {
    state_ = state;
    // States 0 and 1 look the same; only 2 takes the playing colour.
    if (background) background->color = state == 2 ? playingColor : readyColor;
}

void GuiMiniGameMusicFlow::Awake() {
    GuiMiniGame::Awake();
    for (size_t i = 0; i < answers.size(); ++i) answers[i].id = static_cast<int>(i);
}

Routine GuiMiniGameMusicFlow::ScreenBehaviour(int index, int last) {
    // Only the question and its answer sound: the music stops on the standings and when the
    // screen closes, and a closing question takes its skip button with it.
    if (index != 3 && index != 4) {
        StopSounds();
        if (last == 3)
            if (auto* c = Controller()) c->SetSkipButton(nullptr);
    }
    if (last == 4 && questionAnim) questionAnim->SetTrigger("Hide");
    if (last == 3 && index != 4 && questionAnim) questionAnim->SetTrigger("Hide");
    if (last == 2) LeaveWaiting();
    if (transitionTime > 0) co_await WaitSeconds{transitionTime};

    if (index == 4) {
        SetAnswer();
        // The panel is closed when a question starts, so the answer opens it itself and does not
        // rely on ButtonAnswersOptions having run.
        if (answerHolder) answerHolder->SetActive(true);
    } else if (index == 3) {
        auto* c = Controller();
        if (c) c->SetTimeActive(false);  // no timer in this mini-game
        SetQuestion();
        if (c) c->SetSkipButton([this] { ButtonAnswersOptions(); });
        if (answerHolder) answerHolder->SetActive(false);
        if (questionAnim) questionAnim->SetTrigger("Show");
    } else if (index == 2) {
        EnterWaiting();
    }
}

void GuiMiniGameMusicFlow::SetQuestion() {
    auto data = BeginQuestion<MusicFlowData>();
    if (!data) return;

    // Maps music position to button. With {2, 0, 3, 1} the first part is loaded into answers[2]
    // and slot 0 takes the symbol of answers[2]; the second part goes to answers[0], and so on.
    answerSequence = ListUtil::Shuffle(std::vector<int>{0, 1, 2, 3});
    // Every clip goes before the new ones load: a piece without a sound must not play the last
    // question's piece, and a clip still on its way for that question is dropped.
    StopSounds();
    // A call left from the last question would mark a part started in this one as ready before it
    // has ended.
    CancelInvoke(kDisableAudio);
    lastPlaySound = -2;
    // Raised before the first LoadClip below, because LoadClip copies the value into its callback.
    ++clipSerial_;
    if (questionAudio) questionAudio->SetClip(nullptr);
    for (GuiMusicFlowAnswer& a : answers)
        if (a.audio) a.audio->SetClip(nullptr);

    if (questionLabel) questionLabel->text = data->questionLabel;
    LoadClip(questionAudio.Get(), data->questionSound);
    // Finds the button for a slot, or null when the scene has fewer buttons than parts: with three
    // buttons, the slot that drew 3 gets no symbol and its part is not loaded.
    auto button = [&](int slot) -> GuiMusicFlowAnswer* {
        int at = answerSequence[static_cast<size_t>(slot)];
        return at < static_cast<int>(answers.size()) ? &answers[static_cast<size_t>(at)] : nullptr;
    };
    for (int i = 0; i < kPieces && i < static_cast<int>(questions.size()); ++i) {
        GuiMusicFlowQuestion& slot = questions[static_cast<size_t>(i)];
        GuiMusicFlowAnswer* holder = button(i);
        if (slot.icon) slot.icon->texture = holder && holder->questionIcon ? holder->questionIcon->texture : nullptr;
        if (slot.label)
            slot.label->text =
                i < static_cast<int>(data->answer.size()) ? data->answer[static_cast<size_t>(i)].label : "";
        if (slot.content) slot.content->SetActive(false);
    }
    // The first four pieces; a record holds at least four.
    for (int i = 0; i < kPieces && i < static_cast<int>(data->answer.size()); ++i) {
        GuiMusicFlowAnswer* holder = button(i);
        if (!holder) continue;
        LoadClip(holder->audio.Get(), data->answer[static_cast<size_t>(i)].soundFile_en);
        // Clears the revealed or playing state of the last question, whether or not the new clip
        // has arrived yet.
        holder->SetState(0);
    }
    MarkQuestionShown();
}

void GuiMiniGameMusicFlow::LoadClip(AudioSource* source, const std::string& path) {
    // With an empty path the source keeps the null clip that SetQuestion gave it, so the button
    // stays silent.
    if (!source || path.empty()) return;
    // The loader's source form does this too: the piece follows the effects volume and mute.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->AddDinamicSource(source);
    Ref<AudioSource> target(source);
    Ref<GuiMiniGameMusicFlow> self(this);
    // Copied by value so the callback can compare it later: a load begun under 5 is dropped once
    // SetQuestion has raised the field to 6. The two refs are tested as well, since the source or
    // this screen may be gone by then.
    unsigned serial = clipSerial_;
    LoadingFile::LoadindSound(path, [target, self, serial](std::shared_ptr<AudioClip> clip) {
        if (!target || !self || serial != self->clipSerial_) return;
        target->SetClip(std::move(clip));
    });
}

void GuiMiniGameMusicFlow::SetAnswer() {
    if (!ShownQuestion()) return;
    for (int i = 0; i < kPieces && i < static_cast<int>(questions.size()); ++i) {
        // The slot opens before the button is looked up, so its label shows even when no button
        // belongs to it.
        if (questions[static_cast<size_t>(i)].content) questions[static_cast<size_t>(i)].content->SetActive(true);
        int at = i < static_cast<int>(answerSequence.size()) ? answerSequence[static_cast<size_t>(i)] : -1;
        if (at < 0 || at >= static_cast<int>(answers.size())) continue;
        GuiMusicFlowAnswer& holder = answers[static_cast<size_t>(at)];
        if (holder.audio) holder.audio->Stop();
        holder.SetState(1);
    }
    // The pending end of play would otherwise put a revealed button back to state 0.
    CancelInvoke(kDisableAudio);
    lastPlaySound = -2;
}

void GuiMiniGameMusicFlow::ButtonAnswersOptions() {
    if (answerHolder) answerHolder->SetActive(true);
    if (auto* c = Controller()) c->SetSkipButton([this] { ButtonShowAnswer(); });
}

void GuiMiniGameMusicFlow::ButtonShowAnswer() {
    if (auto* c = Controller()) {
        c->SetScreen(4);
        // ScreenBehaviour clears the skip button when 3 is left for a sub-screen other than 4, so
        // the step to 4 has to clear it here.
        c->SetSkipButton(nullptr);
    }
}

void GuiMiniGameMusicFlow::ButtonPlayMusic(int index) {
    // One sound at a time: a press while anything plays is ignored.
    if (Sounding(questionAudio)) return;
    for (const GuiMusicFlowAnswer& a : answers)
        if (Sounding(a.audio)) return;
    // The whole music has no button state and books no DisableAudioButton; a later press is let
    // through once its source stops playing.
    if (index < 0) {
        if (questionAudio) questionAudio->Play();
    } else if (index < static_cast<int>(answers.size())) {
        GuiMusicFlowAnswer& holder = answers[static_cast<size_t>(index)];
        float length = 0;
        if (holder.audio) {
            holder.audio->Play();
            if (holder.audio->clip()) length = holder.audio->clip()->length();
        }
        holder.SetState(2);
        // Returns the button to ready when the part ends: a 3.5 second clip gives a delay of 3.5.
        // With no clip the delay is 0, so the playing mark does not stay on.
        Invoke(
            kDisableAudio, [this] { DisableAudioButton(); }, length);
    }
    // DisableAudioButton takes no index and finds its button through this field.
    lastPlaySound = index;
}

void GuiMiniGameMusicFlow::DisableAudioButton() {
    // The range check passes over -2 and the negative index of the whole music, neither of which
    // names a button.
    if (lastPlaySound >= 0 && lastPlaySound < static_cast<int>(answers.size()))
        answers[static_cast<size_t>(lastPlaySound)].SetState(0);
    lastPlaySound = -2;
}

// Only the sources stop. Button states, lastPlaySound and a pending DisableAudioButton are left as
// they are, which is why SetQuestion resets those itself.
void GuiMiniGameMusicFlow::StopSounds() {
    if (questionAudio) questionAudio->Stop();
    for (GuiMusicFlowAnswer& a : answers)
        if (a.audio) a.audio->Stop();
}
