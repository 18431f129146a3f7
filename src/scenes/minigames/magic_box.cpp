/*
 * Builds the Magic Box screen as a tree of view objects and hands the interactive ones to a
 * GuiMiniGameMisteryBox, which is added to the root first so that its fields can be filled along
 * the way. The tutorial and waiting panels come first, then ShareSettings creates the audio
 * channel, then the question panel gets the box, the instruction, the tip and four options. The
 * voice buttons are tied to that channel at the end, once they and the channel exist. Nothing is
 * played here; pictures, tip and option texts are left empty.
 */
#include "scenes/minigames/magic_box.h"

#include "audio/language_sound_button.h"
#include "minigames/magic_box/gui_mini_game_mistery_box.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/gameplay/play_controllers.h"
#include "scenes/minigames/mini_game_panels.h"
#include "scenes/scene_style.h"

namespace {

using namespace style;
using namespace minigame_look;

constexpr Color kWood{0.62f, 0.38f, 0.20f, 1};
constexpr Color kPurple{0.55f, 0.35f, 0.80f, 1};

// The box: a base with a question mark, a lid, and the picture that shows above it when open.
struct BoxParts {
    ViewObject* box;
    ViewObject* base;
    ViewObject* picture;
};
// Serves both the tutorial drawing and the real question. Sizes and positions inside are in the
// box's own units, so `scale` shrinks the whole: at 0.55 the 520 by 640 box takes 286 by 352. The
// base and picture are returned because the caller turns them into buttons.
BoxParts MakeBox(ViewObject* parent, Vec2 position, float scale) {
    BoxParts parts{};
    parts.box = Ui(parent, "Box").Size(520, 640).Pos(position.x, position.y).Scale(scale).object();
    parts.base = FramedPanel("Base", parts.box, {480, 340}, {0, -150}, kPurple, 12)->viewObject();
    Caption(parts.base, "?", {440, 320}, {0, 0}, 220, kYellow, TextAnchor::MiddleCenter, FontStyle::Bold);
    FramedPanel("Lid", parts.box, {540, 90}, {0, 50}, Darker(kPurple, 0.25f), 10);
    parts.picture = Ui(parts.box, "Picture").Size(340, 340).Pos(0, 140).Group(1).object();
    return parts;
}

// How Magic Box is played: the box, a tip, the answer.
void HowToPlay(ViewObject* picture) {
    MakeBox(picture, {-190, 30}, 0.55f);
    ViewObject* tip = FramedPanel("Tip", picture, {300, 140}, {200, 150}, kYellow, 6)->viewObject();
    Caption(tip, "Tip! · Pista!", {280, 120}, {0, 0}, 44, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    ViewObject* answer = FramedPanel("Answer", picture, {300, 140}, {200, -60}, kGreen, 6)->viewObject();
    Caption(answer, "teddy?", {280, 120}, {0, 0}, 48, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
}

}  // namespace

MagicBoxParts BuildMagicBoxScreen(ViewObject* parent) {
    MagicBoxParts parts;
    parts.root = Ui(parent, "MagicBox").Anchor(AnchorPreset::Stretch).object();
    auto* game = parts.root->AddComponent<GuiMiniGameMisteryBox>();
    parts.screen = game;

    TutorialParts tutorial = TutorialPanel(parts.root, "Magic Box · Caixa Mágica");
    HowToPlay(tutorial.picture);
    WaitingParts waiting = WaitingPanel(parts.root, "Magic Box · Caixa Mágica");
    ShareSettings(game, waiting, tutorial, "box",
                  "Something is hiding in the magic box! Listen to the tips and guess what it is.",
                  "Há uma coisa escondida na caixa mágica! Ouve as pistas e adivinha o que é.");
    game->labelModelAudioEn = "label.box.en";
    game->labelModelAudioPt = "label.box.pt";

    PanelParts question = Panel(parts.root, "Question", play_anims::QuestionPanel());
    game->questionAnim = question.anim;

    // The box has two separate buttons, one on the base and one on the picture above it, so the
    // game can tell which was pressed.
    BoxParts box = MakeBox(question.body, {-440, -20}, 0.9f);
    game->boxAnimator = AnimKit::AddBox(box.box);
    game->boxButton = box.base->AddComponent<Button>();
    game->questionImage = Ui::On(box.picture).image();
    game->questionImage->preserveAspect = true;
    game->questionButton = box.picture->AddComponent<Button>();

    ViewObject* label = FramedPanel("Instruction", question.body, {1000, 250}, {380, 220}, kCard, 8)->viewObject();
    Text* labelText = FittedText(label, "Text", {820, 230}, {70, 0}, kQuestionText, kQuestionTextMin, kInk);
    labelText->text = "What is in the magic box?\nO que está na caixa mágica?";
    // Passing the text as the label ties its place to the button: it sits at x 70 while the button
    // shows and moves to 0 when the button is hidden.
    game->labelSound = VoiceButton(label, {-420, 0}, 110, labelText->viewObject());
    game->labelHolder = label;

    ViewObject* tip = FramedPanel("Tip", question.body, {1000, 250}, {380, 220}, kYellow, 8)->viewObject();
    game->tipText = FittedText(tip, "TipText", {820, 230}, {70, 0}, kQuestionText, kQuestionTextMin, kInk);
    game->tipSound = VoiceButton(tip, {-420, 0}, 110, game->tipText->viewObject());
    game->tipHolder = tip;
    // The tip has the same size and position as the instruction, so only one of the two holders
    // should be active at a time; the instruction is shown first.
    tip->SetActive(false);

    OptionLook look{{490, 160}, false, true};
    for (int i = 0; i < 4; ++i) {
        // Fills two columns row by row: option 0 at (130, -30), 1 at (640, -30), 2 at (130, -205),
        // 3 at (640, -205). Cards of 490 by 160 leave gaps of 20 across and 15 down.
        float x = i % 2 == 0 ? 130.0f : 640.0f, y = i < 2 ? -30.0f : -205.0f;
        game->questionAnswers.push_back(OptionCard(question.body, "Option" + std::to_string(i + 1), {x, y}, look));
    }

    // Must follow ShareSettings, which sets audioChannel.
    for (auto* voice : {game->labelSound.Get(), game->tipSound.Get()}) ListenTo(voice, game->audioChannel.Get());
    for (auto& a : game->questionAnswers) ListenTo(a.soundButton.Get(), game->audioChannel.Get());
    return parts;
}
