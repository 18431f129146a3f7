/*
 * Builds the standings scene in which each team moves along its own rope over a lake.
 * BuildCrossLake paints the shared grass, water and finish line across the stage, and Team makes
 * the panel template with the rope, its marks, the character slots and the score bar. The painted
 * background and the panels are separate objects that line up only because both are placed from
 * kStart and kEnd.
 */
#include <string>

#include "platform/build.h"
#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/ui_builder.h"
#include "scenes/scene_style.h"
#include "scenes/screens/menu_style.h"
#include "scenes/standings/progress_look.h"
#include "scenes/standings/standings_scenes.h"
#include "standings/cross_lake/progress_team_cross_lake.h"
#include "standings/gui_score_view.h"

namespace progress_look {

namespace {

constexpr float kTeamWidth = 395;
constexpr float kStart = -290;  // the rope's start (score 0), from the stage's centre
constexpr float kEnd = 210;     // its far end (every question answered)
constexpr Color kWater{0.25f, 0.60f, 0.90f, 1};
constexpr Color kRope{0.62f, 0.45f, 0.28f, 1};

ProgressTeamCrossLake* Team(ViewObject* root) {
    Ui::On(root).Size(kTeamWidth, kStageSize.y);
    auto* team = root->AddComponent<ProgressTeamCrossLake>();
    // Centred between the two ends with 20 units to spare at each: it runs from -310 to 230 and so
    // disappears behind the posts, which cover -360 to -300 and 210 to 270.
    ViewObject* rope = Ui(root, "Rope").Size(12, kEnd - kStart + 40).Pos(0, (kStart + kEnd) / 2).Color(kRope);
    rope->GetComponent<Image>()->raycastTarget = false;
    team->ropeObject = rope;
    // A post at each end of the rope.
    for (float y : {kStart - 40, kEnd + 30})
        Ui(root, "Post").Size(34, 60).Pos(0, y).Color({0.45f, 0.32f, 0.20f, 1}).image()->texture =
            menu::RoundedRect(34, 60, 12);
    ViewObject* marks = Ui(root, "Marks").Anchor(AnchorPreset::Stretch);
    team->markModel = Template<ViewObject>("Mark", marks, [](ViewObject* mark) {
        Ui::On(mark).Size(40, 40).Color({1, 1, 1, 1}).image()->texture = style::Disc();
        Ui(mark, "Dot").Size(26, 26).Color(style::kYellow).image()->texture = style::Disc();
        return mark;
    });
    // The two points are counted from the screen's centre, unlike the stage positions above, so
    // the stage's own offset is added: -95 - 290 = -385 at the start and -95 + 210 = 115 at the
    // far end.
    team->ropeMaxPoint = kStageCentre.y + kStart;
    team->ropeMinPoint = kStageCentre.y + kEnd;
    team->characterSpeed = 260;
    team->slotSpacing = 110;
    for (int i = 0; i < 2; ++i) {
        // The slots get no position of their own here, and stay hidden while they hold no
        // character.
        ViewObject* content = Ui(root, "Slot").Size(10, 10);
        ViewObject* holder = Ui(content, "Holder").Scale(kFigureScale);
        content->SetActive(false);
        team->players.push_back(ProgressPlayerData::Empty(holder, content));
    }
    team->scoreView = ScoreBar(root, {kTeamWidth - 110, 34}, {0, kEnd + 135}, style::kGreen);
    return team;
}

}  // namespace

GuiProgressScreenData BuildCrossLake(ViewObject* parent) {
    GuiProgressScreenData data;
    ViewObject* stage = Stage(parent, "CrossLake");
    data.content = stage;
    Backing(stage, "Grass", {0.50f, 0.80f, 0.40f, 1});
    // The water is 40 shorter than the rope's run, from -270 to 190, so both ends of the crossing,
    // -290 and 210, stand on grass.
    Ui(stage, "Lake").Size(kStageSize.x, kEnd - kStart - 40).Pos(0, (kStart + kEnd) / 2).Color(kWater);
    // Spread from -700 to 680, with even ones at -120 and odd ones at 80, all within the water.
    for (int i = 0; i < 7; ++i)  // ripples
        Ui(stage, "Ripple")
            .Size(120, 10)
            .Pos(-700 + i * 230.0f, (i % 2 ? 80.0f : -120.0f))
            .Color({1, 1, 1, 0.35f})
            .image()
            ->texture = menu::RoundedRect(120, 10, 5);
    Ui(stage, "Finish").Size(kStageSize.x - 60, 14).Pos(0, kEnd + 60).Color({1, 1, 1, 0.9f});
    ViewObject* row = Ui(stage, "Teams").Anchor(AnchorPreset::Stretch);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->spacing = 14;
    data.teamData = Template<ProgressTeamData>("Team", row, [](ViewObject* root) { return Team(root); });
    data.battleModes = {PlayerBattleMode::_1x3, PlayerBattleMode::_1x1, PlayerBattleMode::_2x2};
    return data;
}

}  // namespace progress_look
