/*
 * Builds the standings scene that shows a block tower per team. BuildBlockTower paints the stage,
 * adds a centred row and hands out one team panel as a template under that row. Team lays the
 * panel out from the ground up and fills the fields of its ProgressTeamBlockTower and
 * BlockTowerSupport with the blocks, models, positions and speeds they work with. Block draws both
 * the numbered tower blocks and the box, so the two match in size and shape.
 */
#include <string>

#include "platform/build.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/ui_builder.h"
#include "scenes/scene_style.h"
#include "scenes/screens/menu_style.h"
#include "scenes/standings/progress_look.h"
#include "scenes/standings/standings_scenes.h"
#include "standings/block_tower/block_tower_support.h"
#include "standings/block_tower/progress_team_block_tower.h"
#include "standings/gui_score_view.h"

namespace progress_look {

namespace {

constexpr int kBlocks = 48;        // more than a mini-game of the fixed-order planning is likely to hold
constexpr int kFit = 12;           // blocks that fit at full size; taller towers are scaled down
constexpr Vec2 kBlock{120, 44};    // a block, canvas units
constexpr float kTeamWidth = 395;  // one team's panel
constexpr float kGround = -270;    // the top of the ground, from the stage's centre
constexpr float kClawStart = 700;  // the claw's local y in the tower: the stage's top
// Twelve blocks reach 12 * 44 = 528, so 92 units stay free under this point; the closed fingers
// reach 66 below the claw's origin. A change to kBlock or kFit has to keep that room.
constexpr float kClawDrop = 620;   // above the twelfth block

// Closed holds the box; "State" true opens the two fingers.
std::shared_ptr<const AnimatorController> ClawController() {
    // Built once and shared by the claws; it is handed out as const because a change would reach
    // them all.
    static std::shared_ptr<const AnimatorController> cached = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("State", AnimatorParameterType::Bool);
        auto closed = std::make_shared<AnimationClip>("Closed");
        // The curve names must match the finger objects made in Team. Closed sets both angles to
        // 0, which undoes the 35 degrees Open leaves behind.
        closed->Curve("FingerL", AnimatedProperty::Rotation, {{0, 0}});
        closed->Curve("FingerR", AnimatedProperty::Rotation, {{0, 0}});
        auto open = std::make_shared<AnimationClip>("Open");
        // Mirrored angles: the fingers hang from pivots at their upper ends, so opposite signs
        // swing the tips apart.
        open->Tween("FingerL", AnimatedProperty::Rotation, 0, -35, 0.2f, Ease::OutQuad);
        open->Tween("FingerR", AnimatedProperty::Rotation, 0, 35, 0.2f, Ease::OutQuad);
        c->AddState("Closed", closed).AddTransition("Open").When("State");
        c->AddState("Open", open).AddTransition("Closed").WhenNot("State");
        return c;
    }();
    return cached;
}

void Block(ViewObject* root, Color color, const std::string& label) {
    Ui::On(root).Size(kBlock.x, kBlock.y).Color(color);
    auto* image = root->GetComponent<Image>();
    image->texture = menu::RoundedRect(static_cast<int>(kBlock.x), static_cast<int>(kBlock.y), 12);
    // The picture takes no pointer hits, so a block never stands in the way of a button.
    image->raycastTarget = false;
    Ui(root, "Shine").Size(kBlock.x - 24, 8).Pos(0, 14).Color({1, 1, 1, 0.35f}).image()->raycastTarget = false;
    // An empty label leaves the number out altogether rather than adding a blank text.
    if (!label.empty())
        Ui(root, "Number")
            .Size(kBlock.x, kBlock.y)
            .Text(label, 34, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
}

ProgressTeamBlockTower* Team(ViewObject* root) {
    Ui::On(root).Size(kTeamWidth, kStageSize.y);
    auto* team = root->AddComponent<ProgressTeamBlockTower>();
    // The ground and the tower's foot.
    Ui(root, "Ground").Size(kTeamWidth - 20, 60).Pos(0, kGround - 30).Color({0.45f, 0.75f, 0.35f, 1}).image()->texture =
        menu::RoundedRect(static_cast<int>(kTeamWidth - 20), 60, 24);
    // Centred 4 above the ground and 18 high, the base ends at kGround + 13, which is the tower's
    // origin: the first block rests on it.
    Ui(root, "Base").Size(kBlock.x + 30, 18).Pos(0, kGround + 4).Color({0.55f, 0.42f, 0.30f, 1});
    // The tower: block k sits k blocks above the ground; the claw works in the same (scaled) space.
    ViewObject* tower = Ui(root, "Tower").Size(kBlock.x, 10).Pos(0, kGround + 13);
    team->tower = tower;
    team->fitBlocks = kFit;
    // The blocks are all made now and hidden, lowest first, so blocks[k] carries the number k + 1.
    // Each centre is half a block plus k whole blocks up: 22 for the first, 506 for the twelfth.
    for (int k = 0; k < kBlocks; ++k) {
        ViewObject* block = Ui(tower, "Block" + std::to_string(k + 1)).Pos(0, kBlock.y / 2 + k * kBlock.y);
        Block(block, BlockColor(k), std::to_string(k + 1));
        block->SetActive(false);
        team->blocks.emplace_back(block);
    }
    auto* support = tower->AddComponent<BlockTowerSupport>();
    support->clawPointVertical = {kClawStart, kClawDrop};
    support->clawSpeedVertical = 400;  // 0.3 s down, 0.3 s up
    support->boxSpeed = 900;           // a fall of 600 units lasts about 2/3 s
    support->clawModel = Template<ViewObject>("Claw", tower, [](ViewObject* claw) {
        Ui::On(claw).Size(80, 40);
        // Pivoted at its lower end, the arm rises from 10 to 330 above the claw's origin.
        Ui(claw, "Arm").Size(16, 320).Pivot(0.5f, 0).Pos(0, 10).Color({0.45f, 0.48f, 0.55f, 1});
        // Has a place but no picture: a point 46 below the claw's origin, between the fingers.
        ViewObject* hook = Ui(claw, "Hook").Size(10, 10).Pos(0, -46);
        (void)hook;
        Ui(claw, "Head").Size(90, 36).Color({0.35f, 0.38f, 0.46f, 1}).image()->texture = menu::RoundedRect(90, 36, 12);
        Ui(claw, "FingerL").Size(14, 56).Pivot(0.5f, 1).Pos(-44, -10).Color({0.35f, 0.38f, 0.46f, 1});
        Ui(claw, "FingerR").Size(14, 56).Pivot(0.5f, 1).Pos(44, -10).Color({0.35f, 0.38f, 0.46f, 1});
        claw->AddComponent<Animator>()->SetController(ClawController());
        return claw;
    });
    support->boxModel = Template<ViewObject>("Box", tower, [](ViewObject* box) {
        Block(box, {1.00f, 0.84f, 0.30f, 1}, "");
        Ui(box, "Star").Size(40, 40).Picture("image/star", true).image()->raycastTarget = false;
        return box;
    });
    team->support = support;
    // The characters stand beside the tower.
    for (float x : {-125.0f, 125.0f}) {
        // A figure's centre goes 150 * 0.62 = 93 above the ground, at -177, which puts its feet on
        // the ground line.
        ViewObject* content = Ui(root, "Slot").Size(140, 200).Pos(x, kGround + kFigureHalf * kFigureScale);
        ViewObject* holder = Ui(content, "Holder").Scale(kFigureScale);
        team->players.push_back(ProgressPlayerData::Empty(holder, content));
        // Registered while empty and kept hidden, so a slot without a character shows nothing.
        content->SetActive(false);
    }
    team->scoreView = ScoreBar(root, {kTeamWidth - 110, 34}, {0, kGround - 90}, style::kGreen);
    return team;
}

}  // namespace

GuiProgressScreenData BuildBlockTower(ViewObject* parent) {
    GuiProgressScreenData data;
    ViewObject* stage = Stage(parent, "BlockTower");
    data.content = stage;
    // Painted before the sun and the row so that they lie over it.
    Backing(stage, "Sky", {0.62f, 0.84f, 0.98f, 1});
    Ui(stage, "Sun").Size(150, 150).Pos(640, 300).Color(style::kYellow).image()->texture = style::Disc();
    ViewObject* row = Ui(stage, "Teams").Anchor(AnchorPreset::Stretch);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    // Four panels and three gaps take 4 * 395 + 3 * 14 = 1622 of the stage's 1640 units; a wider
    // panel or gap would push the outer teams over the edge.
    layout->spacing = 14;
    data.teamData = Template<ProgressTeamData>("Team", row, [](ViewObject* root) { return Team(root); });
    data.battleModes = {PlayerBattleMode::_1x3, PlayerBattleMode::_1x1, PlayerBattleMode::_2x2};
    return data;
}

}  // namespace progress_look
