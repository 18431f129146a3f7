/*
 * Builds the Memory screen: the tutorial, three alternative waiting panels and a question panel
 * with a stage banner and a grid of cards, all wired into a GuiMiniGameMemory on the root. Card
 * makes one card and gives back its images and animator, and the builder collects them in board
 * order. From then on the game drives a card through its animator, and CardMark reads that same
 * animator each frame to decide whether the check mark shows. ShareSettings has to run after the
 * tutorial and waiting panels exist, since it copies their parts into the game.
 */
#include "scenes/minigames/memory_game.h"

#include "minigames/memory_game/gui_mini_game_memory.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/gameplay/play_controllers.h"
#include "scenes/minigames/mini_game_panels.h"
#include "scenes/scene_style.h"
#include "screens/gui_team_group.h"

namespace {

using namespace style;
using namespace minigame_look;

constexpr int kColumns = 6, kRows = 2;
constexpr Vec2 kCardSize{210, 250};
// The steps run from centre to centre, so they must exceed kCardSize: 250 - 210 leaves 40 between
// columns and 285 - 250 leaves 35 between rows.
constexpr float kCardStep = 250, kRowStep = 285, kTopRow = 150;
constexpr Color kBack{0.93f, 0.93f, 0.98f, 1};

// The mark of the target pair in the answer: shown while the card is revealed and correct.
class CardMark : public Component {
public:
    Ref<Animator> anim;
    Ref<ViewObject> mark;

protected:
    // The mark is derived from the animator's two parameters every frame, so nobody has to switch
    // it on or off by hand, and a value set elsewhere with SetActive is overwritten here. Both
    // must hold: State 1 alone leaves a revealed wrong card unmarked.
    void LateUpdate() override {
        if (anim && mark) mark->SetActive(anim->GetInteger("State") == 1 && anim->GetBool("Correct"));
    }
};

// One card: the face frame (tinted in the answer, pressed to pick), the picture side and the back.
GuiMemoryAnswer Card(ViewObject* parent, int number, Vec2 position) {
    // Children are added from bottom to top: frame, front, back, mark. The only Button is on the
    // frame, so the images and the "?" laid over it give up raycastTarget; otherwise they would
    // catch the press meant for the frame.
    GuiMemoryAnswer card;
    ViewObject* root =
        Ui(parent, "Card" + std::to_string(number)).Size(kCardSize.x, kCardSize.y).Pos(position.x, position.y).object();
    card.canvas = root->AddComponent<Canvas>();
    Image* frame = Panel("Frame", root, kCardSize, {}, Color::White());
    // A card that cannot be picked keeps its colours: no dimming of the frame.
    frame->viewObject()->AddComponent<Button>()->colors.disabledColor = Color::White();
    card.background = frame;
    ViewObject* front = Ui(root, "Front").Anchor(AnchorPreset::Stretch).object();
    Panel("Plate", front, {kCardSize.x - 28, kCardSize.y - 28}, {}, kCard)->raycastTarget = false;
    // Square, with both sides taken from the card's width because that is the shorter one: 210 -
    // 50 = 160.
    card.image = Ui(front, "Picture").Size(kCardSize.x - 50, kCardSize.x - 50).image();
    card.image->preserveAspect = true;
    card.image->raycastTarget = false;
    ViewObject* back = Ui(root, "Back").Anchor(AnchorPreset::Stretch).object();
    // This is the image the game gets for colouring the back. The pattern above it is white at 35
    // percent, so the tint still shows through.
    card.backImage = Panel("Tint", back, {kCardSize.x - 20, kCardSize.y - 20}, {}, Color::White());
    card.backImage->raycastTarget = false;
    Panel("Pattern", back, {kCardSize.x - 60, kCardSize.y - 60}, {}, Color{1, 1, 1, 0.35f})->raycastTarget = false;
    Caption(back, "?", {kCardSize.x, kCardSize.y}, {}, 120, kInk, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->raycastTarget = false;
    card.anim = AnimKit::AddCardFlip(root);
    // The centre lies 20 inside the top right corner, at (85, 105). Being 84 wide, the mark
    // reaches 22 past the card's edge on both sides, which the 35 to 40 wide gaps between cards
    // have room for.
    ViewObject* mark = Ui(root, "Mark")
                           .Size(84, 84)
                           .Pos(kCardSize.x / 2 - 20, kCardSize.y / 2 - 20)
                           .Picture("image/ui/icon_check", true)
                           .object();
    mark->GetComponent<Image>()->raycastTarget = false;
    mark->SetActive(false);
    // Sits on the card's root, not on the mark that it switches on and off.
    auto* marker = root->AddComponent<CardMark>();
    marker->anim = card.anim;
    marker->mark = mark;
    return card;
}

// A waiting panel naming two players with their card pictures.
GuiMemoryTeamWaiting PairPanel(ViewObject* parent, const std::string& name, const std::string& title,
                               const std::string& middle) {
    // The player slots are pushed left to right, so players[0] is the one at x -380 and players[1]
    // the one at 380. Pictures and names stay empty here for the game to fill.
    GuiMemoryTeamWaiting panel;
    ViewObject* card = FramedPanel(name, parent, {1400, 680}, {0, 0}, kCard, 10)->viewObject();
    panel.screen = card;
    Caption(card, "Memory · Memória", {1300, 90}, {0, 280}, 60, kSkyDeep, TextAnchor::MiddleCenter, FontStyle::Bold);
    Caption(card, title, {1300, 120}, {0, 175}, 42, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    Caption(card, middle, {300, 120}, {0, -60}, 64, kOrange, TextAnchor::MiddleCenter, FontStyle::Bold);
    for (int slot = 0; slot < 2; ++slot) {
        float x = slot == 0 ? -380.0f : 380.0f;
        PlayerGui player;
        player.icon = Ui(card, "Player" + std::to_string(slot + 1)).Size(240, 300).Pos(x, -50).image();
        player.icon->preserveAspect = true;
        player.name = Caption(card, "", {460, 70}, {x, -250}, 48, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
        panel.players.push_back(player);
    }
    // Hidden at first because the waiting forms lie on top of each other in one shared panel.
    card->SetActive(false);
    return panel;
}

// How the Memory game is played: pictures, then backs, one picture again, coloured choices.
void HowToPlay(ViewObject* picture) {
    // The entry at index i is what card i hides. Only card 0 is drawn face up, as the cat; its
    // twin is at index 2, the pink card, so pink is the right choice in this example.
    const char* pictures[] = {"image/cat", "image/dog", "image/cat", "image/fish", "image/dog", "image/fish"};
    const Color backs[] = {kPink, kGreen, kYellow};
    for (int i = 0; i < 6; ++i) {
        // Three columns at x -250, 0 and 250, with cards 0 to 2 in the upper row and 3 to 5 in the
        // lower.
        float x = -250.0f + 250.0f * static_cast<float>(i % 3), y = i < 3 ? 140.0f : -150.0f;
        bool face = i == 0;  // the target shows its picture again
        // The coloured choices are cards 2, 3 and 4, in pink, green and yellow; 1 and 5 keep the
        // plain back.
        Color color = face ? kCard : i == 2 ? backs[0] : i == 3 ? backs[1] : i == 4 ? backs[2] : kBack;
        ViewObject* card = FramedPanel("Card", picture, {170, 210}, {x, y}, color, 6)->viewObject();
        if (face)
            Ui(card, "Picture").Size(140, 140).Picture(pictures[i], true);
        else
            Caption(card, "?", {160, 200}, {}, 90, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    }
}

}  // namespace

MemoryGameParts BuildMemoryGameScreen(ViewObject* parent) {
    MemoryGameParts parts;
    parts.root = Ui(parent, "Memory").Anchor(AnchorPreset::Stretch).object();
    auto* game = parts.root->AddComponent<GuiMiniGameMemory>();
    parts.screen = game;

    TutorialParts tutorial = TutorialPanel(parts.root, "Memory · Memória");
    HowToPlay(tutorial.picture);
    WaitingParts waiting = WaitingPanel(parts.root, "Memory · Memória");
    ShareSettings(game, waiting, tutorial, "memory",
                  "Remember the pictures! Then the cards turn over and one picture shows again. Which coloured card "
                  "hides its twin?",
                  "Memoriza as imagens! Depois as cartas viram-se e uma imagem aparece outra vez. Que carta colorida "
                  "esconde o seu par?");
    // The waiting panels by form: the shared one (who plays next) for solo, then versus and team.
    ViewObject* waitingBody = waiting.anim->viewObject();
    GuiMemoryTeamWaiting solo;
    // The players row is a direct child of the shared panel's card, so its parent is that whole
    // card. Hiding the card, not the panel, leaves the animated panel free to show one of the
    // other forms instead.
    solo.screen = waiting.players->viewObject()->parent();
    solo.screen->SetActive(false);
    // The order of the pushes is the index of the form: 0 solo, 1 versus, 2 team. Solo keeps its
    // own `players` list empty, as its faces belong to the GuiTeamGroup in the shared card.
    game->waitingScreens.push_back(solo);
    game->waitingScreens.push_back(
        PairPanel(waitingBody, "Versus",
                  "One picks the card, the other finds its twin\nUm escolhe a carta, o outro "
                  "encontra o par",
                  "VS"));
    game->waitingScreens.push_back(
        PairPanel(waitingBody, "Team", "A team: find the twins together\nUma equipa: encontrem os pares juntos", "+"));

    PanelParts question = Panel(parts.root, "Question", play_anims::QuestionPanel());
    game->questionAnim = question.anim;
    ViewObject* banner = FramedPanel("Stage", question.body, {840, 110}, {0, 395}, kCard, 8)->viewObject();
    // Starts at 40 like the other stage texts will, and TextFit shrinks it only if a line is too
    // tall for the banner.
    game->stageText = FittedText(banner, "StageText", {800, 100}, {0, 0}, 40, 40, kInk);
    game->memoriseText = "Remember the pictures!  ·  Memoriza as imagens!";
    game->chooseText = "Pick a coloured card  ·  Escolhe uma carta colorida";
    game->findText = "Which colour hides its twin?  ·  Que cor esconde o par?";
    game->answerText = "Here are the twins!  ·  Aqui estão os pares!";
    ViewObject* board = Ui(question.body, "Board").Anchor(AnchorPreset::Stretch).object();
    // Centres the columns on the board: -250 * 5 / 2 = -625, so they run from -625 to 625.
    float left = -kCardStep * (kColumns - 1) / 2.0f;
    // Cards go in row by row, so a card's index in questionAnswer equals row * kColumns + column.
    // Card 7 is row 1, column 1, at (-375, -135).
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            game->questionAnswer.push_back(
                Card(board, row * kColumns + column,
                     {left + kCardStep * static_cast<float>(column), kTopRow - kRowStep * static_cast<float>(row)}));
    return parts;
}
