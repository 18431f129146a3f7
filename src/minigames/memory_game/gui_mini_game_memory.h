#pragma once

// The Memory game: cards in pairs, both cards of a pair on the same picture. All pictures show for
// a while; then the cards turn to their backs, one card turns face up again (the target) and a few
// cards have coloured backs: which coloured card hides the target's twin? The answer turns every
// card face up on its pair's colour and marks the target pair. Solo (matchData->mode 0): the
// target is drawn at random. Team (1) and versus (2): a player first picks the target among the
// cards with coloured backs.
//
// Card states: 0 memorise (its picture), 1 revealed (picture on the pair's colour), 2 find (the
// target's first card face up, the coloured pairs' second cards on coloured backs), 3 choose (the
// coloured pairs' first cards on coloured backs).

#include <string>
#include <vector>

#include "minigames/gui_mini_game.h"
#include "platform/math.h"

class Button;
class Canvas;
class Image;
class Text;
class ViewObject;

// One card.
class GuiMemoryAnswer : public GuiMiniGameAnswer {
public:
    // background: the face frame, tinted in the answer; its object carries selectButton.
    Ref<Canvas> canvas;                  // draw order; taken from anim's object when empty
    Ref<Animator> anim;                  // bool "Flip" (true: its back), bool "Correct", int "State"
    Color targetColor = Color::White();  // its pair's colour
    Ref<Button> selectButton;
    Ref<Image> image;       // the picture side
    Ref<Image> backImage;   // the back, tinted
    bool isAnswer = false;  // its pair takes part in the question (has a colour)
    int index = 0;          // 0 the pair's first card (A), 1 its second (B)

    // Only the back shows: face frame and picture off, the back on; the button from the frame.
    void SetAwake();
    void ToFlip(bool state);
    // Back to its back: "State" 0, "Flip" true, frame and back white.
    void ResetAnim();
    void SetState(int state) override;
    // The card's own object (anim's): hidden when the board has no pair for it.
    ViewObject* Root() const;
};

struct GuiMemoryAnswerPair {
    std::string data;  // the picture's name
    GuiMemoryAnswer* answerA = nullptr;
    GuiMemoryAnswer* answerB = nullptr;

    // Both cards on `image` and `color`, not the target, no click action. A picture that does not
    // load leaves both cards without one.
    void SetPair(const std::string& image, bool isAnswer, Color color);
};

// A player slot of a waiting panel.
struct PlayerGui {
    Ref<Text> name;
    Ref<Image> icon;
};

// A waiting panel (scene data): 0 solo, 1 versus, 2 team.
struct GuiMemoryTeamWaiting {
    Ref<ViewObject> screen;
    std::vector<PlayerGui> players;
};

class GuiMiniGameMemory : public GuiMiniGame {
public:
    // Scene settings. The card list is fixed once the screen runs: pairs point into it.
    std::vector<GuiMemoryAnswer> questionAnswer;       // the board, an even number of cards
    std::vector<GuiMemoryTeamWaiting> waitingScreens;  // 0 solo, 1 versus, 2 team
    float prepareSeconds = 0.6f;                       // cards on their backs before the pictures
    // What the players do now, by stage; may be absent.
    Ref<Text> stageText;
    std::string memoriseText, chooseText, findText, answerText;

    std::vector<GuiMemoryAnswerPair> answerPair;  // the pairs of the current question

    GuiMiniGameMemory() { type = MiniGame::MemoryGame; }

    Routine ScreenBehaviour(int index, int last) override;
    void SetQuestion() override;
    void SetAnswer() override;
    void SetAnswerState(int state);
    // Ends the memorising stage: solo draws the target, team and versus let a player pick it.
    void CheckGameMode();
    // 1: the choose stage; 0: the find stage, with its timer and the skip to the answer.
    void MemoryBehaviour(int behaviour);
    // The pick of the target pair (team and versus forms).
    void PickTarget(size_t pair);

    // How many pairs take part (have a colour) in the current question.
    int ColouredPairs() const { return colours_; }
    // The stage of the current question: -1 none, else the card state last set (0, 2, 3; 1 answer).
    int stage() const { return stage_; }

protected:
    std::vector<std::string> QuestionPictures(const MatchQuestion& question) const override;

private:
    int Mode() const;
    void EndMemorising();
    void GoToAnswer();
    void ShowWaiting();
    void SetStage(int stage);

    std::vector<Color> pickColours_;
    int colours_ = 0;
    int stage_ = -1;
};
