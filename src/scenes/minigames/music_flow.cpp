/*
 * Builds the Music Flow screen: a whole-song button, four piece buttons marked with symbols, and a
 * row of numbered slots that reveal the right order. The song and the pieces each get their own
 * AudioSource, and their presses all go to the game's ButtonPlayMusic, with the piece index or -1
 * for the whole song. Pieces and slots are pushed into the game's lists in index order and share
 * the same columns. The tutorial voice uses the separate channel created by ShareSettings.
 */
#include "scenes/minigames/music_flow.h"

#include "minigames/music_flow/gui_mini_game_music_flow.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "scenes/gameplay/play_controllers.h"
#include "scenes/minigames/mini_game_panels.h"
#include "scenes/scene_style.h"

namespace {

using namespace style;
using namespace minigame_look;

constexpr Color kPurple{0.55f, 0.35f, 0.80f, 1};
// The symbols of the four piece buttons.
constexpr const char* kSymbols[] = {"image/star", "image/moon", "image/rainbow", "image/rocket"};
constexpr float kColumn = 300;  // distance between the piece columns
constexpr float kFirstColumn = -260;

// Gives the centres -260, 40, 340 and 640. The piece buttons and the answer slots both use it, so
// they stay lined up when the spacing changes.
float Column(int i) { return kFirstColumn + kColumn * static_cast<float>(i); }

// How Music Flow is played: the song, four pieces in a jumble, then in order.
void HowToPlay(ViewObject* picture) {
    ViewObject* song = FramedPanel("Song", picture, {200, 200}, {-250, 150}, kPurple, 6)->viewObject();
    Ui(song, "Icon").Size(140, 140).Picture("image/ui/icon_music", true);
    // Indices into kSymbols: the upper row shows rainbow, star, rocket, moon, while the slots
    // below show star, moon, rainbow, rocket, which is the order of the array itself.
    const int jumble[] = {2, 0, 3, 1};
    for (int i = 0; i < 4; ++i) {
        // The small pieces are 130 apart, at x -20, 110, 240 and 370, to the right of the song.
        // The slots are wider and start further left, at -255, with a step of 170.
        float x = -20.0f + 130.0f * static_cast<float>(i);
        ViewObject* piece = FramedPanel("Piece", picture, {110, 110}, {x, 150}, kCard, 5)->viewObject();
        Ui(piece, "Symbol").Size(90, 90).Picture(kSymbols[jumble[i]], true);
        ViewObject* slot =
            FramedPanel("Slot", picture, {150, 150}, {-255.0f + 170.0f * static_cast<float>(i), -130}, kGreen, 5)
                ->viewObject();
        Caption(slot, std::to_string(i + 1), {60, 50}, {-40, 45}, 40, Color::White(), TextAnchor::MiddleCenter,
                FontStyle::Bold);
        Ui(slot, "Symbol").Size(100, 100).Pos(0, -10).Picture(kSymbols[i], true);
    }
    // Turned by -90 degrees so that the arrow made for "next" points down, from the jumble to the
    // ordered slots.
    Ui(picture, "Arrow").Size(90, 90).Pos(0, 10).Rotation(-90).Picture("image/ui/icon_next", true);
}

}  // namespace

MusicFlowParts BuildMusicFlowScreen(ViewObject* parent) {
    MusicFlowParts parts;
    parts.root = Ui(parent, "MusicFlow").Anchor(AnchorPreset::Stretch).object();
    auto* game = parts.root->AddComponent<GuiMiniGameMusicFlow>();
    parts.screen = game;

    TutorialParts tutorial = TutorialPanel(parts.root, "Music Flow · Fluxo Musical");
    HowToPlay(tutorial.picture);
    WaitingParts waiting = WaitingPanel(parts.root, "Music Flow · Fluxo Musical");
    ShareSettings(game, waiting, tutorial, "flow",
                  "Listen to the whole song, then to its four pieces. Which piece comes first, second, third and "
                  "last? Say the order of the symbols!",
                  "Ouve a música inteira e depois as suas quatro partes. Qual vem primeiro, em segundo, em terceiro "
                  "e no fim? Diz a ordem dos símbolos!");

    PanelParts question = Panel(parts.root, "Question", play_anims::QuestionPanel());
    game->questionAnim = question.anim;
    ViewObject* card = FramedPanel("QuestionCard", question.body, {1300, 170}, {0, 290}, kCard, 10)->viewObject();
    game->questionLabel = FittedText(card, "QuestionText", {1240, 150}, {0, 0}, kQuestionText, kQuestionTextMin, kInk);

    // The whole song: a big button of its own, always there during the question.
    ViewObject* song = FramedPanel("WholeSong", question.body, {290, 300}, {-640, 40}, kPurple, 10)->viewObject();
    Ui(song, "Icon").Size(170, 170).Pos(0, 30).Picture("image/ui/icon_music", true);
    Caption(song, "Whole song\nMúsica inteira", {270, 100}, {0, -95}, 34, Color::White(), TextAnchor::MiddleCenter,
            FontStyle::Bold);
    // A source of its own, so the song is not tied to the channel of the tutorial voice.
    game->questionAudio = song->AddComponent<AudioSource>();
    auto* songButton = song->AddComponent<Button>();
    // The button is pressed through this image, so the image has to accept raycasts.
    song->GetComponent<Image>()->raycastTarget = true;
    // Pieces are numbered from 0, which leaves -1 free to mean the whole song.
    songButton->onClick.AddListener(game, [game] { game->ButtonPlayMusic(-1); });

    // The piece buttons, shown by the first skip press.
    game->answerHolder = Ui(question.body, "Pieces").Anchor(AnchorPreset::Stretch).object();
    // The index picks the symbol too, so kSymbols needs at least kPieces entries.
    for (int i = 0; i < GuiMiniGameMusicFlow::kPieces; ++i) {
        GuiMusicFlowAnswer piece;
        // The id, the symbol, the column and the number passed on a press are all the same index.
        // It identifies the button and says nothing about where the piece belongs in the song.
        piece.id = i;
        Image* frame = FramedPanel("Piece" + std::to_string(i + 1), game->answerHolder.Get(), {250, 250},
                                   {Column(i), 40}, Color::White(), 10);
        ViewObject* o = frame->viewObject();
        frame->raycastTarget = true;
        // The coloured part is the inner face, not the frame, so the white rim stays while the
        // face changes between readyColor and playingColor.
        piece.background = o->FindChild("Face")->GetComponent<Image>();
        piece.readyColor = kCard;
        piece.playingColor = kYellow;
        piece.background->color = kCard;
        piece.questionIcon = Ui(o, "Symbol").Size(170, 170).Pos(0, 20).Picture(kSymbols[i], true).image();
        // The symbol lies over the button, so it must let presses through to the frame.
        piece.questionIcon->raycastTarget = false;
        Ui play(o, "Play");
        play.Size(64, 64).Pos(85, -85).Picture("image/ui/icon_play", true).image()->raycastTarget = false;
        piece.audio = o->AddComponent<AudioSource>();
        piece.playButton = o->AddComponent<Button>();
        // The index is captured by value; a reference to the loop variable would be dead by the
        // time of a press.
        piece.playButton->onClick.AddListener(game, [game, i] { game->ButtonPlayMusic(i); });
        game->answers.push_back(piece);
    }

    // The answer slots, numbered in music order; their content shows with the answer.
    for (int i = 0; i < GuiMiniGameMusicFlow::kPieces; ++i) {
        GuiMusicFlowQuestion slot;
        ViewObject* o =
            FramedPanel("Slot" + std::to_string(i + 1), question.body, {270, 170}, {Column(i), -200}, kTrack, 8)
                ->viewObject();
        Caption(o, std::to_string(i + 1), {70, 70}, {-95, 45}, 52, kInkSoft, TextAnchor::MiddleCenter, FontStyle::Bold);
        // Everything that gives the answer away goes under this holder, so one SetActive reveals
        // it.
        slot.content = Ui(o, "Content").Anchor(AnchorPreset::Stretch).object();
        // Covers the soft number drawn on the slot, which is why the number is drawn again in
        // white just after it.
        Panel("Revealed", slot.content.Get(), {254, 150}, {0, 3}, kGreen)->raycastTarget = false;
        Caption(slot.content.Get(), std::to_string(i + 1), {70, 70}, {-95, 45}, 52, Color::White(),
                TextAnchor::MiddleCenter, FontStyle::Bold);
        // Left without a picture: slot i stands for a position in the song, and which symbol
        // belongs there depends on the question.
        slot.icon = Ui(slot.content.Get(), "Symbol").Size(110, 110).Pos(40, 20).image();
        slot.icon->preserveAspect = true;
        slot.label = FittedText(slot.content.Get(), "Label", {250, 50}, {0, -55}, 28, 22, Color::White());
        // Hidden until the answer, leaving the empty track and its soft number in view.
        slot.content->SetActive(false);
        game->questions.push_back(slot);
    }
    // Placed at x -640, under the whole-song button, as the heading of the slot row.
    Caption(question.body, "Order\nOrdem", {290, 140}, {-640, -200}, 44, Color::White(), TextAnchor::MiddleCenter,
            FontStyle::Bold);
    return parts;
}
