#pragma once

// Music Flow: a whole piece of music and four short pieces cut from it, each behind a button
// marked with a symbol, the buttons in random order. The teams listen and tell the order in which
// the pieces occur; the answer shows the symbols in music order in four slots. No timer.
// The first skip press shows the piece buttons, the second the answer.

#include <memory>
#include <string>
#include <vector>

#include "minigames/gui_mini_game.h"
#include "platform/math.h"

class AudioSource;
class Button;
class Image;
class Text;
class ViewObject;

// One answer slot (scene data): its content stays hidden until the answer.
struct GuiMusicFlowQuestion {
    Ref<ViewObject> content;
    Ref<Image> icon;  // shows the symbol of the piece in this position
    Ref<Text> label;  // the piece's label in the answer; may be absent
};

// One piece button. SetState: 0 ready (loaded, or its play ended), 1 revealed, 2 playing; the
// button's background shows which.
class GuiMusicFlowAnswer : public GuiMiniGameAnswer {
public:
    int id = 0;  // its own position in the screen's list
    Ref<Button> playButton;
    Ref<Image> questionIcon;  // the button's symbol
    Ref<AudioSource> audio;   // holds the piece
    Color readyColor = Color::White();
    Color playingColor = Color::White();

    void SetState(int state) override;
    int state() const { return state_; }

private:
    int state_ = 0;
};

class GuiMiniGameMusicFlow : public GuiMiniGame {
public:
    // The pieces, slots and buttons of a question: always four.
    static constexpr int kPieces = 4;

    // Scene settings.
    Ref<ViewObject> answerHolder;                 // the panel of piece buttons
    std::vector<GuiMusicFlowQuestion> questions;  // the answer slots, in music order
    std::vector<GuiMusicFlowAnswer> answers;      // the piece buttons
    Ref<AudioSource> questionAudio;               // plays the whole music
    Ref<Text> questionLabel;                      // the question's text; may be absent

    // For slot i, the index in `answers` of the button that holds the i-th piece.
    std::vector<int> answerSequence;
    // The index last handed to ButtonPlayMusic; -2: no piece button is marked as playing.
    int lastPlaySound = -2;

    GuiMiniGameMusicFlow() { type = MiniGame::MusicFlow; }

    Routine ScreenBehaviour(int index, int last) override;
    void SetQuestion() override;
    // Shows the slots in music order and stops the pieces; the whole music plays on.
    void SetAnswer() override;
    // First skip press: the piece buttons show; the next press goes to the answer.
    void ButtonAnswersOptions();
    void ButtonShowAnswer();
    // A negative index plays the whole music, 0..3 a piece; ignored while anything plays.
    void ButtonPlayMusic(int index);
    // A piece's play has ended.
    void DisableAudioButton();
    // Stops the whole music and every piece.
    void StopSounds();

protected:
    void Awake() override;

private:
    // Loads `path` into `source`; a clip that arrives once another question is shown is dropped.
    void LoadClip(AudioSource* source, const std::string& path);
    unsigned clipSerial_ = 0;
};
