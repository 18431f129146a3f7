/*
 * Builds the Missing Object screen and wires it into a GuiMiniGameHiddenObject on the root. The
 * question panel stacks its layers in the order they are added: the scene, the object picture over
 * it, the options, and a blackout that covers them all. The blackout has an animator of its own,
 * apart from the question panel's, so the game can darken and clear the screen while the question
 * stays up. ShareSettings provides the audio channel, which is why the voice buttons are connected
 * after everything else.
 */
#include "scenes/minigames/missing_object.h"

#include "audio/language_sound_button.h"
#include "minigames/missing_object/gui_mini_game_hidden_object.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "scenes/gameplay/play_controllers.h"
#include "scenes/minigames/mini_game_panels.h"
#include "scenes/scene_style.h"

namespace {

using namespace style;
using namespace minigame_look;

// How Missing Object is played: a scene with an object, the same scene without it, a question mark.
void HowToPlay(ViewObject* picture) {
    // The left scene, at x -190, holds the star; the right one, at 190, has a question mark in its
    // place.
    for (int side : {-1, 1}) {
        float x = 190.0f * static_cast<float>(side);
        ViewObject* scene =
            FramedPanel(side < 0 ? "Before" : "After", picture, {330, 260}, {x, 100}, kSky, 6)->viewObject();
        if (side < 0)
            Ui(scene, "Object").Size(150, 150).Picture("image/star", true);
        else
            Caption(scene, "?", {300, 240}, {0, 0}, 140, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    }
    Ui(picture, "Arrow").Size(90, 90).Pos(0, 100).Picture("image/ui/icon_next", true);
    const char* options[] = {"image/star", "image/sun", "image/heart", "image/rocket"};
    for (int i = 0; i < 4; ++i) {
        // The first option is the star that vanished from the left scene, so it is the one painted
        // green.
        Color color = i == 0 ? kGreen : kCard;
        ViewObject* card =
            FramedPanel("Option", picture, {150, 150}, {-270.0f + 180.0f * static_cast<float>(i), -170}, color, 6)
                ->viewObject();
        Ui(card, "Picture").Size(120, 120).Picture(options[i], true);
    }
}

}  // namespace

MissingObjectParts BuildMissingObjectScreen(ViewObject* parent) {
    MissingObjectParts parts;
    parts.root = Ui(parent, "MissingObject").Anchor(AnchorPreset::Stretch).object();
    auto* game = parts.root->AddComponent<GuiMiniGameHiddenObject>();
    parts.screen = game;

    TutorialParts tutorial = TutorialPanel(parts.root, "Missing Object · Objeto Perdido");
    HowToPlay(tutorial.picture);
    WaitingParts waiting = WaitingPanel(parts.root, "Missing Object · Objeto Perdido");
    ShareSettings(game, waiting, tutorial, "missing",
                  "Look hard at the picture. The screen goes dark and one thing disappears. What is missing?",
                  "Olha bem para a imagem. O ecrã escurece e uma coisa desaparece. O que falta?");
    game->labelAudioEn = "label.missing.en";
    game->labelAudioPt = "label.missing.pt";

    PanelParts question = Panel(parts.root, "Question", play_anims::QuestionPanel());
    game->questionAnim = question.anim;
    ViewObject* instruction = FramedPanel("Instruction", question.body, {1000, 130}, {40, 282}, kCard, 8)->viewObject();
    Text* instructionText = FittedText(instruction, "Text", {860, 120}, {60, 0}, kQuestionText, kQuestionTextMin, kInk);
    instructionText->text = "What is missing?  ·  O que falta?";
    // The text is the button's label: it stays at x 60 beside the button and moves to the centre
    // if the button is hidden.
    game->labelSound = VoiceButton(instruction, {-440, 0}, 90, instructionText->viewObject());

    FramedPanel("SceneFrame", question.body, {760, 580}, {-330, -50}, kCard, 10);
    // Scene and object must keep the same size and position, or the object would appear in the
    // wrong spot. Since both preserve their aspect, their pictures also need the same proportions
    // to line up. The 760 by 580 frame leaves a border of 20 around them.
    game->questionBackground = Ui(question.body, "Scene").Size(720, 540).Pos(-330, -50).image();
    game->questionBackground->preserveAspect = true;
    // The object pictures are drawn at the scene's size, over it.
    game->questionObject = Ui(question.body, "Object").Size(720, 540).Pos(-330, -50).image();
    game->questionObject->preserveAspect = true;

    // The options share a holder of their own so that they can be shown together, apart from the
    // scene.
    ViewObject* options = Ui(question.body, "Options").Anchor(AnchorPreset::Stretch).Group(1).object();
    OptionLook look{{340, 230}, true, true};
    // Two columns at x 230 and 590, rows at y 100 and -160. With cards of 340 by 230 that leaves
    // 20 across and 30 down, and the left edge, 230 - 170 = 60, just clears the scene frame, which
    // ends at 50.
    for (int i = 0; i < 4; ++i)
        game->answers.push_back(OptionCard(options, "Option" + std::to_string(i + 1),
                                           {i % 2 == 0 ? 230.0f : 590.0f, i < 2 ? 100.0f : -160.0f}, look));
    // The cards are built and stored even though the holder starts hidden; the game turns it on
    // through optionsPanel.
    options->SetActive(false);
    game->optionsPanel = options;

    // Added last under the body so that it is drawn over the scene and the options. Anything added
    // to the body after it would stay visible in the dark.
    PanelParts blackout = ShowHidePanel(question.body, "Blackout");
    Ui(blackout.body, "Dark").Anchor(AnchorPreset::Stretch).Color(Color{0.02f, 0.02f, 0.08f, 1});
    game->blackoutAnim = blackout.anim;

    // Needs the channel made by ShareSettings and the answers filled above.
    ListenTo(game->labelSound.Get(), game->audioChannel.Get());
    for (auto& a : game->answers) ListenTo(a.soundButton.Get(), game->audioChannel.Get());
    return parts;
}
