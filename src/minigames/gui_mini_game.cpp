/*
 * Shared base of the mini-game screens: runs one routine per sub-screen, keeps track of which
 * question is on show, and handles voices and picture preloading. SetScreen stops the previous
 * routine and starts ScreenBehaviour, whose version here does nothing. A question passes through
 * StartQuestion and then MarkQuestionShown, and SetAnswer has no effect until both have run. The
 * question serial ties late sound clips to the question that asked for them, and the waiting panel
 * uses its time to decode the next question's pictures, one per frame.
 */
#include "minigames/gui_mini_game.h"

#include <algorithm>

#include "audio/language_manager.h"
#include "audio/language_sound_button.h"
#include "audio/sound_controller.h"
#include "catalogue/game_manager.h"
#include "catalogue/list_util.h"
#include "content/media/loading_file.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/text.h"
#include "platform/gfx/texture.h"
#include "platform/view_object.h"
#include "screens/gui_team_group.h"

// The canvas is looked up once and kept. A correct answer gets sorting order 1 against 0 for the
// rest, so it draws above them where they overlap. State 1 also hides the sound button, and no
// other state here brings it back.
void GuiStandardAnswer::SetState(int state) {
    if (anim) {
        anim->SetBool("Correct", isTrue);
        anim->SetInteger("State", state);
        if (!canvas) canvas = anim->viewObject()->GetComponent<Canvas>();
    }
    if (canvas) canvas->sortingOrder = isTrue ? 1 : 0;
    if (state == 1 && soundButton) soundButton->viewObject()->SetActive(false);
}

ViewObject* GuiStandardAnswer::Root() const { return anim ? anim->viewObject() : nullptr; }

// Clears isTrue as well, so a hidden answer does not keep the mark of an earlier question.
void GuiStandardAnswer::Hide() {
    isTrue = false;
    if (ViewObject* root = Root()) root->SetActive(false);
}

GuiMiniGame::~GuiMiniGame() = default;

void GuiMiniGame::Awake() { miniGameScreen = -1; }

void GuiMiniGame::Start() {
    if (tutorialSoundButton && audioChannel) {
        tutorialSoundButton->SetClick([this] { PlayTutorial(); }, audioChannel.Get());
        for (const tutorialLanguage& t : tutorialLanguages)
            if (AudioSource* source = SoundController::GetSound(t.soundId))
                tutorialSoundButton->AddLanguage(t.language, source->clip());
    }
    // Runs even without a tutorial button, because the tutorial text needs the current language
    // too.
    SetLanguage(LanguageManager::current());
}

void GuiMiniGame::PlayTutorial() {
    LanguageSoundButton* button = tutorialSoundButton.Get();
    if (!button || !button->source) return;
    AudioSource* source = button->source.Get();
    auto clip = button->GetClip();
    // A click during the same clip is ignored; if the button's clip has changed meanwhile, the old
    // one is stopped and the new one played.
    if (source->isPlaying()) {
        if (source->clip() == clip) return;  // it plays already: no restart
        source->Stop();
    }
    if (clip && audioChannel) {
        audioChannel->SetClip(clip);
        audioChannel->Play();
    }
}

// Stops a playing tutorial first, so the old language is not heard under the new text. A language
// with no entry leaves the text as it was.
void GuiMiniGame::SetLanguage(const std::string& l) {
    if (tutorialSoundButton && tutorialSoundButton->source && tutorialSoundButton->source->isPlaying())
        tutorialSoundButton->source->Stop();
    if (!tutorialText) return;
    for (const tutorialLanguage& t : tutorialLanguages)
        if (t.language == l) {
            tutorialText->text = t.tutorial;
            return;
        }
}

void GuiMiniGame::SetScreen(int index) {
    if (behaviour) StopRoutine(behaviour);
    int last = miniGameScreen;
    miniGameScreen = index;
    if (index < 0) ForgetQuestion();
    // The routine's first step runs now, and may itself ask the controller for another
    // sub-screen; miniGameScreen is set first so that nested change sees this one as the last.
    RoutineHandle started =
        viewObject()->activeInHierarchy() ? StartRoutine(ScreenBehaviour(index, last)) : RoutineHandle();
    // A nested change has already stored its own routine. If entering 3 leads at once to 4,
    // miniGameScreen is now 4, and storing the routine of 3 would lose the handle that the next
    // SetScreen must stop.
    if (miniGameScreen == index) behaviour = started;
}

Routine GuiMiniGame::ScreenBehaviour(int, int) { co_return; }

void GuiMiniGame::SetAnswer() {
    if (!ShownQuestion()) return;
    if (questionAnim) questionAnim->SetTrigger("Answer");
}

// The stored pointer counts only while it equals the queue's current question; once the queue
// moves on, this gives null and the old pointer is never followed.
MatchQuestion* GuiMiniGame::ShownQuestion() const {
    return shownQuestion_ && shownQuestion_ == GameplayManager::GetQueueQuestion() ? shownQuestion_ : nullptr;
}

// Clears the shown mark until MarkQuestionShown and raises the serial, which makes clips still
// loading for the last question be dropped. The score panel gets the new teams here. Null means
// there is no question in the queue.
MatchQuestion* GuiMiniGame::StartQuestion() {
    shownQuestion_ = nullptr;
    ++questionSerial_;
    MatchQuestion* question = GameplayManager::GetQueueQuestion();
    if (question)
        if (GuiScreenMiniGame* c = GuiScreenMiniGame::instance) c->SetScoreManager(question->team);
    return question;
}

void GuiMiniGame::MarkQuestionShown() { shownQuestion_ = GameplayManager::GetQueueQuestion(); }

void GuiMiniGame::ForgetQuestion() {
    shownQuestion_ = nullptr;
    ++questionSerial_;
}

// Call it after StartQuestion: the serial is captured here, and raising it later would discard
// both clips when they arrive. Each language is loaded and delivered separately, so one may be
// ready before the other.
void GuiMiniGame::WireVoice(LanguageSoundButton* button, const std::string& en, const std::string& pt) {
    if (!button) return;
    Ref<LanguageSoundButton> target(button);
    button->SetClick([this, target] { PlayVoice(target.Get()); }, audioChannel.Get());
    unsigned serial = questionSerial_;
    auto deliver = [this, target, serial](const char* language) {
        return [this, target, serial, language](std::shared_ptr<AudioClip> clip) {
            if (!target || serial != questionSerial_) return;  // a clip of a question since replaced
            target->AddLanguage(language, std::move(clip));
        };
    };
    LoadingFile::LoadindSound(en, deliver("en"));
    LoadingFile::LoadindSound(pt, deliver("pt"));
}

// Unlike PlayTutorial, any click while the source is playing is ignored, even if the clip would
// now differ.
void GuiMiniGame::PlayVoice(LanguageSoundButton* button) {
    if (!button || !button->source || button->source->isPlaying()) return;
    auto clip = button->GetClip();
    if (!clip || !audioChannel) return;
    audioChannel->SetClip(clip);
    audioChannel->Play();
}

void GuiMiniGame::PreloadPictures(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& path : paths)
        if (!path.empty()) names.push_back(GameManager::GetInternalAssetPath(path, false));
    // Must run before heldPictures_ is replaced, since it compares the old set with the new.
    // Holding A and B and asking for B and C releases A only; B and C are then both queued for
    // decoding.
    for (const std::string& name : heldPictures_)
        if (std::find(names.begin(), names.end(), name) == names.end()) Texture2D::Release(name);
    preloaded_.clear();
    picturesToDecode_ = names;
    heldPictures_ = std::move(names);
}

void GuiMiniGame::Update() {
    // One a frame: a scene picture alone takes several milliseconds to decode.
    if (picturesToDecode_.empty()) return;
    // Copied, because the erase below destroys the front element. A picture that fails to load or
    // decode leaves the queue and is not tried again.
    const std::string name = picturesToDecode_.front();
    picturesToDecode_.erase(picturesToDecode_.begin());
    if (auto texture = Texture2D::Load(name); texture && texture->Preload()) preloaded_.push_back(std::move(texture));
}

void GuiMiniGame::LeaveWaiting() {
    if (waitingAnim) waitingAnim->SetTrigger("Hide");
}

// With no next question the player group is still reset and given an empty list, but the pictures
// already held are left alone.
void GuiMiniGame::EnterWaiting() {
    if (waitingAnim) waitingAnim->SetTrigger("Show");
    MatchQuestion* next = GameplayManager::GetQueueQuestion();
    if (waitingPlayers) {
        waitingPlayers->ResetGroup();
        PlayerList who;
        if (next)
            for (const TeamData& team : next->team)
                for (const Player& p : team.answerPlayer) ListUtil::Add(who, p, false);
        waitingPlayers->SetPlayers(who, true);
    }
    if (next) PreloadPictures(QuestionPictures(*next));
}
