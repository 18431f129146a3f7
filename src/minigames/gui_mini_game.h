#pragma once

// The common base of the mini-game screens hosted by the playing screen. It follows the
// sub-screen index the controller sets and runs one screen routine per change (leave the old
// sub-screen, wait the transition, enter the new one), keeps the tutorial text and voice of each
// language, and plays every voice clip of the screen on its own audio source.
//
// Sub-screens: -1 none, 0 tutorial, 1 flag, 2 waiting, 3 question, 4 answer, 5 progress,
// 6 closed. The mini-game screens act on 2, 3 and 4 and on leaving them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/content_records.h"
#include "catalogue/list_util.h"
#include "gameplay/gameplay_records.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/view_object.h"

class Animator;
class AudioSource;
class Canvas;
class Image;
class GuiTeamGroup;
class LanguageSoundButton;
class Text;
class Texture2D;
class ViewObject;
struct MatchQuestion;

// The tutorial of one language (scene data).
struct tutorialLanguage {
    std::string language;  // "en" or "pt"
    std::string soundId;   // sound id whose source holds the tutorial clip
    std::string tutorial;  // the text shown in tutorialText
};

// Base of the option widgets: a plain record held in a screen's list. State 0 while the question
// is asked, 1 once the answer is revealed.
class GuiMiniGameAnswer {
public:
    virtual ~GuiMiniGameAnswer() = default;
    Ref<Image> background;
    bool isTrue = false;  // this option is the correct one
    virtual void SetState(int) {}
};

// The option widget of Quiz, Missing Object and Magic Box: every part may be absent.
class GuiStandardAnswer : public GuiMiniGameAnswer {
public:
    Ref<Canvas> canvas;  // draw order; taken from anim's object when empty
    Ref<Animator> anim;  // bool "Correct", int "State"
    Ref<ViewObject> textHolder;
    Ref<Text> text;
    Ref<LanguageSoundButton> soundButton;
    Ref<Image> image;

    // "Correct" then "State" on anim; the correct option drawn above the others; the voice
    // button hidden once the answer shows.
    void SetState(int state) override;
    // The option's own object (anim's), shown for a used option and hidden for a spare one.
    ViewObject* Root() const;
    // A widget with no option to show: hidden, and never counted as the correct one.
    void Hide();
};

class GuiMiniGame : public Component {
public:
    // Scene settings.
    MiniGame type = MiniGame::Quiz;
    Ref<Animator> questionAnim;  // "Show", "Hide", "Answer" and per mini-game more
    Ref<Animator> waitingAnim;   // "Show", "Hide"
    Ref<Animator> tutorialAnim;  // triggered by the controller only
    Ref<Text> tutorialText;
    float transitionTime = 0;  // seconds between leaving one sub-screen and entering the next
    Ref<AudioSource> audioChannel;
    Ref<LanguageSoundButton> tutorialSoundButton;
    std::vector<tutorialLanguage> tutorialLanguages;
    Ref<GuiTeamGroup> waitingPlayers;  // on the waiting panel: the faces of who plays next; may be absent

    // Set by the controller while this screen plays the current mini-game.
    std::shared_ptr<MiniGameMatch> matchData;
    int miniGameScreen = -1;  // the index last handed to SetScreen
    RoutineHandle behaviour;  // the running screen routine

    ~GuiMiniGame() override;

    // Stops the running screen routine and starts the one for leaving miniGameScreen and entering
    // `index`; its first step runs inside this call.
    virtual void SetScreen(int index);
    // The screen routine; the base ends at once.
    virtual Routine ScreenBehaviour(int index, int last);
    // Fills the question panel for the current question.
    virtual void SetQuestion() {}
    // Reveals the answer: the base triggers "Answer". Does nothing unless the question panel was
    // filled for the current question.
    virtual void SetAnswer();
    // Tutorial text of `l` (unchanged when it has none); stops a playing tutorial voice.
    void SetLanguage(const std::string& l);

    // The question the panel was filled for, when it is still the current one; null otherwise.
    MatchQuestion* ShownQuestion() const;

protected:
    // Decodes one of the pictures PreloadPictures asked for.
    void Update() override;
    void Awake() override;
    void Start() override;

    // Call at the start of SetQuestion: clips still on their way for the previous question are
    // dropped from now on, and the score panel takes the queue's question's teams. The question's
    // record when it is a Record, else null.
    template <typename Record>
    std::shared_ptr<Record> BeginQuestion() {
        MatchQuestion* question = StartQuestion();
        return question ? question->As<Record>() : nullptr;
    }
    // Call at the end of SetQuestion: the panel now shows the current question.
    void MarkQuestionShown();
    // Forgets the shown question (leaving the answer, closing).
    void ForgetQuestion();
    // Gives `button` a play action on audioChannel and queues its two voice files; clips that
    // arrive once another question is shown are dropped.
    void WireVoice(LanguageSoundButton* button, const std::string& en, const std::string& pt);
    // Lays the options of `answer`, shuffled, on `widgets`: a widget beyond the options is hidden
    // with `isTrue` cleared, an option beyond the widgets is not read. Each shown widget gets its
    // option's voice, then `fill(widget, option, correct)` (`correct`: the option the record marks
    // correct, null when its index is out of range), then state 0.
    template <typename Widget, typename Fill>
    void LayOptions(std::vector<Widget>& widgets, const std::vector<MultiData>& answer, int correctAnswer, Fill fill) {
        const std::vector<MultiData> options = ListUtil::Shuffle(answer);
        const MultiData* correct = correctAnswer >= 0 && correctAnswer < static_cast<int>(answer.size())
                                       ? &answer[static_cast<size_t>(correctAnswer)]
                                       : nullptr;
        for (size_t i = 0; i < widgets.size(); ++i) {
            Widget& widget = widgets[i];
            if (i >= options.size()) {
                widget.Hide();
                continue;
            }
            const MultiData& option = options[i];
            if (ViewObject* root = widget.Root()) root->SetActive(true);
            if (widget.soundButton) WireVoice(widget.soundButton.Get(), option.soundFile_en, option.soundFile_pt);
            fill(widget, option, correct);
            widget.SetState(0);
        }
    }
    // Plays the current language's clip of `button` on audioChannel unless its source plays.
    void PlayVoice(LanguageSoundButton* button);
    // Decodes the pictures of the next question ahead, one a frame, so that showing it does not
    // stall a frame, and lets go of the previous question's (a game shows many pictures once each).
    void PreloadPictures(const std::vector<std::string>& paths);
    // The pictures a question needs, for PreloadPictures.
    virtual std::vector<std::string> QuestionPictures(const MatchQuestion&) const { return {}; }

    // The common leaving and entering of waiting; 2 also decodes the next question's pictures.
    void LeaveWaiting();
    void EnterWaiting();

private:
    void PlayTutorial();
    MatchQuestion* StartQuestion();

    MatchQuestion* shownQuestion_ = nullptr;
    unsigned questionSerial_ = 0;  // raised for every question shown
    std::vector<std::shared_ptr<Texture2D>> preloaded_;
    std::vector<std::string> heldPictures_;      // resource names of the pictures decoded ahead
    std::vector<std::string> picturesToDecode_;  // those of them not decoded yet, next first
};
