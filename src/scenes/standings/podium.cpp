/*
 * Builds the podium scene shown with its final ranks, in two layouts: one for three places and one
 * for four. Layout makes the steps and, on top of each, a holder for the team of that rank.
 * BuildPodium hands both layouts, the score label's template and the saved-path label to
 * ProgressTeamPodium, and returns the controls in PodiumParts. Both layouts start hidden.
 */
#include <string>

#include "platform/build.h"
#include "platform/gfx/image.h"
#include "platform/gfx/text.h"
#include "platform/gfx/ui_builder.h"
#include "scenes/scene_style.h"
#include "scenes/screens/menu_style.h"
#include "scenes/standings/progress_look.h"
#include "scenes/standings/standings_scenes.h"
#include "standings/podium/progress_team_podium.h"
#include "support/anim_helpers.h"

namespace progress_look {

namespace {

constexpr float kGround = -235;  // the podium's foot, from the stage's centre
constexpr float kScale = 0.7f;   // the characters on the podium
constexpr Color kGold{1.00f, 0.78f, 0.20f, 1};
constexpr Color kSilver{0.72f, 0.76f, 0.84f, 1};
constexpr Color kBronze{0.85f, 0.55f, 0.32f, 1};
constexpr Color kFourth{0.55f, 0.70f, 0.90f, 1};

struct Step {
    float x, height, width;
    Color color;
};

// One layout: a step per rank (best first in `steps`), a place on top of each.
PodiumModel Layout(ViewObject* stage, const std::string& name, std::initializer_list<Step> steps) {
    PodiumModel model;
    ViewObject* scene = Ui(stage, name).Anchor(AnchorPreset::Stretch);
    int rank = 0;
    for (const Step& s : steps) {
        ++rank;
        Ui step(scene, "Step" + std::to_string(rank));
        step.Size(s.width, s.height).Pos(s.x, kGround + s.height / 2).Color(s.color);
        step.image()->texture = menu::RoundedRect(static_cast<int>(s.width), static_cast<int>(s.height), 20);
        Ui(step.object(), "Rank")
            .Size(s.width, 100)
            .Pos(0, s.height / 2 - 60)
            .Text(std::to_string(rank), 80, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
        // The holder sits half a scaled figure, 150 * 0.7 = 105, above the step. For the winner's
        // step of 260 the top is at 25 and the holder at 130, so the feet touch the step.
        ViewObject* place = Ui(scene, "Place" + std::to_string(rank))
                                .Size(s.width, 10)
                                .Pos(s.x, kGround + s.height + kFigureHalf * kScale)
                                .Scale(kScale);
        auto* align = place->AddComponent<AlignViewObject>();
        // The holder is scaled, so the width is divided by that scale to come out in stage units:
        // (360 + 300) / 0.7 is about 943 inside the holder and 660 on the stage.
        align->dimension = {(s.width + 300) / kScale, 0};
        align->horizontal = true;
        model.teamHolder.emplace_back(place);
    }
    scene->SetActive(false);
    model.scene = scene;
    return model;
}

}  // namespace

PodiumParts BuildPodium(ViewObject* parent) {
    PodiumParts parts;
    ViewObject* stage = Stage(parent, "Podium");
    Backing(stage, "Sky", {0.99f, 0.86f, 0.55f, 1});
    const Color confetti[] = {style::kPink, style::kGreen, style::kSkyDeep, style::kOrange};
    // The remainder gives each disc a fixed drop of 0 to 19 units, 0, 17, 14 and 11 for the first
    // four, so the row looks scattered yet is the same on each build.
    for (int i = 0; i < 16; ++i)
        Ui(stage, "Confetti")
            .Size(26, 26)
            .Pos(-760 + i * 101.0f, 372 - (i * 37 % 20))
            .Color(confetti[i % 4])
            .image()
            ->texture = style::Disc();
    Ui(stage, "Floor").Size(kStageSize.x - 40, 24).Pos(0, kGround - 12).Color({0.55f, 0.42f, 0.30f, 1});

    // Model 0 has three places and model 1 has four; the order of the two push_back calls sets
    // these indices.
    parts.podium = stage->AddComponent<ProgressTeamPodium>();
    parts.podium->model.push_back(
        Layout(stage, "ThreePlaces", {{0, 260, 360, kGold}, {-400, 190, 360, kSilver}, {400, 130, 360, kBronze}}));
    parts.podium->model.push_back(Layout(
        stage, "FourPlaces",
        {{-180, 260, 330, kGold}, {-540, 190, 330, kSilver}, {180, 130, 330, kBronze}, {540, 80, 330, kFourth}}));
    ViewObject* labels = Ui(stage, "Labels").Size(10, 10);
    // Hiding the parent keeps the score template out of sight.
    labels->SetActive(false);
    parts.podium->scoreModel = Template<Text>("Score", labels, [](ViewObject* root) {
        Ui ui = Ui::On(root);
        ui.Size(300, 150)
            .Pos(0, kFigureHalf + 100)
            .Text("", 52, style::kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
        return ui.text();
    });

    // The click handler copies this pointer, because parts is a local that it must not refer to
    // after the return. The component and the button both belong to the stage.
    ProgressTeamPodium* podium = parts.podium;
    parts.save = menu::PictureButton(stage, "SaveResults", "image/ui/icon_check", "Save results", "Guardar resultados",
                                     {500, 110}, {-540, -330}, menu::kBlue, [podium] { podium->SaveResults(); });
    // Its left edge, 270 - 540 = -270, lies 20 units right of the button's edge at -290, and the
    // left alignment below starts the text there.
    parts.saved = menu::Words(stage, "", {1080, 100}, {270, -330}, 28, style::kInk);
    parts.saved->alignment = TextAnchor::MiddleLeft;
    parts.saved->viewObject()->name = "SavedPath";
    parts.podium->savedLabel = parts.saved;
    return parts;
}

}  // namespace progress_look
