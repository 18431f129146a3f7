/*
 * Builds the tug-of-war scene: a backdrop, a fixed layer for the score boards, and a "Rope" object
 * that carries the line and both teams. BuildPullRope makes the PullRopeSupport first because Team
 * stores a pointer to it, and links the finished teams back to it afterwards. While the scene
 * runs, the lead is the float "Animation" on the rope's Animator: RopeFollow reads it each frame
 * and slides the "Rope" object sideways, which takes its children along. The Animator's clips move
 * only the "Line" child, and only vertically, so the tug and the slide do not disturb each other.
 */
#include <cmath>
#include <string>

#include "platform/build.h"
#include "platform/engine.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/ui_builder.h"
#include "scenes/scene_style.h"
#include "scenes/screens/menu_style.h"
#include "scenes/standings/progress_look.h"
#include "scenes/standings/standings_scenes.h"
#include "standings/gui_score_view.h"
#include "standings/pull_rope/progress_team_pull_rope.h"
#include "standings/pull_rope/pull_rope_support.h"

namespace progress_look {

namespace {

constexpr float kRopeY = -150;  // from the stage's centre
constexpr float kPull = 160;    // how far the rope moves towards the leading team
constexpr float kSpeed = 220;   // units per second

// "StartAnimation" gives the rope a tug; "Animation" (0 team A's side, 0.5 middle, 1 team B's)
// is followed by RopeFollow.
std::shared_ptr<const AnimatorController> RopeController() {
    // Built on the first call and shared by later ones; it is handed out as const, so one user
    // cannot change the states of another.
    static std::shared_ptr<const AnimatorController> cached = [] {
        auto c = std::make_shared<AnimatorController>();
        // No transition or curve uses "Animation"; it is only a place to keep the number
        // RopeFollow reads. Its start value of 0.5 means the middle.
        c->AddParameter("StartAnimation", AnimatorParameterType::Trigger)
            .AddParameter("Animation", AnimatorParameterType::Float, 0.5f);
        auto still = std::make_shared<AnimationClip>("Still");
        still->Curve("Line", AnimatedProperty::PositionY, {{0, 0}});
        auto tug = std::make_shared<AnimationClip>("Tug");
        // Keys are seconds and height: up 10 at 0.12, down 8 at 0.3, level again at 0.5. The last
        // key equals the height in "Still", so the change of state causes no jump.
        tug->Curve("Line", AnimatedProperty::PositionY,
                   {{0, 0, Ease::OutQuad}, {0.12f, 10, Ease::InOutQuad}, {0.3f, -8, Ease::InOutQuad}, {0.5f, 0}});
        c->AddState("Still", still);
        c->AddState("Tug", tug).AddTransition("Still").ExitTime(1);
        // Lets a trigger that arrives during a tug start the tug again.
        c->AddAnyStateTransition("Tug").When("StartAnimation").canTransitionToSelf = true;
        return c;
    }();
    return cached;
}

// Moves the rope (and the teams holding it) towards where its animator's "Animation" says, at a
// steady speed; from the middle each time the scene shows.
class RopeFollow : public Component {
public:
    // Set by BuildPullRope after the component is added, so Update has to cope with it being
    // empty.
    Ref<Animator> anim;

protected:
    // Only x is reset. The rope then slides out from the middle to wherever "Animation" points, so
    // a standing lead is shown as a movement.
    void OnEnable() override { viewObject()->localPosition.x = 0; }
    void Update() override {
        if (!anim) return;
        // Maps 0..1 to -160..160: 0 gives (0 - 0.5) * 2 * 160 = -160, 0.5 gives 0 and 1 gives 160.
        const float target = (anim->GetFloat("Animation") - 0.5f) * 2 * kPull;
        float& x = viewObject()->localPosition.x;
        const float step = kSpeed * Time::deltaTime();
        // Within one step of the target the rope lands exactly on it; otherwise it would overshoot
        // and tremble around it. At 60 frames a second a step is about 3.7 units, and the whole
        // way from -160 to 160 takes about 1.5 seconds.
        x = std::abs(target - x) <= step ? target : x + (target > x ? step : -step);
    }
};

// `side` is -1 for the left team and 1 for the right; multiplying the x offsets by it mirrors one
// layout. The figures go under `mover` and slide with the rope, the board goes under `hud` and
// stays.
ProgressTeamPullRope* Team(ViewObject* mover, ViewObject* hud, const std::string& name, float side,
                           PullRopeSupport* support, Color color) {
    return Build(mover, name, [&](ViewObject* root) {
        Ui::On(root).Size(600, 400).Pos(side * 430, 0);
        auto* team = root->AddComponent<ProgressTeamPullRope>();
        team->support = support;
        // Two characters holding the rope, the first nearer the middle; B's face the other way.
        for (float x : {-side * 130, side * 90}) {
            // For side -1 the slots are at 130 and -90 from a root at -430, so at -300 and -520
            // from the rope's middle; side 1 gives 300 and 520.
            ViewObject* content = Ui(root, "Slot").Size(140, 200).Pos(x, -40);
            ViewObject* holder = Ui(content, "Holder").Scale(kFigureScale);
            // Multiplied rather than assigned, so the size from kFigureScale survives the
            // mirroring.
            holder->localScale.x *= side < 0 ? 1 : -1;
            content->SetActive(false);
            // Added in loop order: players[0] is the one nearer the middle.
            team->players.push_back(ProgressPlayerData::Empty(holder, content));
        }
        // The stars stay where they are while the rope moves.
        ViewObject* board = Ui(hud, name + "Stars").Size(720, 170).Pos(side * 420, 250);
        Ui(board, "Card").Anchor(AnchorPreset::Stretch).Color({1, 1, 1, 0.55f}).image()->texture =
            menu::RoundedRect(720, 170, 36);
        auto grid = [&](const char* gridName) {
            // "Places" and "Stars" get the same size, position and cell settings, so with equal
            // numbers of children each star lies on its socket.
            ViewObject* g = Ui(board, gridName).Size(680, 110).Pos(0, 16);
            auto* layout = g->AddComponent<GridLayoutGroup>();
            layout->spacing = {6, 6};
            layout->childAlignment = TextAnchor::MiddleCenter;
            auto* fit = g->AddComponent<FitCells>();
            fit->grid = layout;
            // Repeats the Size given above; change both together.
            fit->area = {680, 110};
            fit->maxCell = 70;
            return g;
        };
        ViewObject* sockets = grid("Places");
        ViewObject* stars = grid("Stars");
        // Copies of a template go under its parent, so making the models inside the grids puts
        // every copy into the layout.
        team->socketModel = Template<ViewObject>("Place", sockets, [](ViewObject* place) {
            Ui::On(place).Color({0.55f, 0.55f, 0.62f, 0.45f}).Picture("image/star", true);
            return place;
        });
        team->markModel = Template<ViewObject>("Star", stars, [](ViewObject* star) {
            Ui::On(star).Picture("image/star", true);
            return star;
        });
        team->scoreView = ScoreBar(board, {640, 30}, {0, -60}, color);
        return team;
    });
}

}  // namespace

PullRopeParts BuildPullRope(ViewObject* parent) {
    PullRopeParts parts;
    ViewObject* stage = Stage(parent, "PullRope");
    parts.data.content = stage;
    Backing(stage, "Sky", {0.65f, 0.86f, 0.98f, 1});
    menu::RoundedPanel(stage, "Grass", {kStageSize.x, 270}, {0, -265}, {0.48f, 0.78f, 0.38f, 1}, 48);
    Ui(stage, "Mud").Size(260, 70).Pos(0, kRopeY - 110).Color({0.55f, 0.40f, 0.25f, 1}).image()->texture =
        style::Disc();
    Ui(stage, "Middle").Size(10, 220).Pos(0, kRopeY - 60).Color({1, 1, 1, 0.9f});
    // A sibling of "Rope", not a child, which is what keeps the boards still.
    ViewObject* hud = Ui(stage, "Boards").Anchor(AnchorPreset::Stretch);

    // A small carrier: what hangs under it moves as one, and the teams' offsets are counted from
    // it.
    ViewObject* mover = Ui(stage, "Rope").Size(10, 10).Pos(0, kRopeY);
    // The clips in RopeController find this object by the name "Line". Its 1240 units reach 620 to
    // each side, past the outer holders at 520.
    Ui(mover, "Line").Size(1240, 18).Color({0.70f, 0.52f, 0.30f, 1}).image()->texture = menu::RoundedRect(1240, 18, 9);
    Ui(mover, "Ribbon").Size(26, 60).Color({0.95f, 0.25f, 0.25f, 1});
    auto* rope = mover->AddComponent<PullRopeSupport>();
    Animator* anim = mover->AddComponent<Animator>();
    anim->SetController(RopeController());
    // RopeFollow and PullRopeSupport share this one Animator; it is their only link.
    mover->AddComponent<RopeFollow>()->anim = anim;
    rope->rope = anim;
    rope->ropePositions = {0.5f, 0, 1};  // the "Animation" of a draw, of A ahead, of B ahead

    parts.teamA = Team(mover, hud, "TeamA", -1, rope, TeamColor(0));
    parts.teamB = Team(mover, hud, "TeamB", 1, rope, TeamColor(1));
    rope->teamA = parts.teamA;
    rope->teamB = parts.teamB;
    parts.rope = rope;
    parts.data.teams = {parts.teamA, parts.teamB};
    // One or two players a side, matching the two slots Team makes.
    parts.data.battleModes = {PlayerBattleMode::_1x1, PlayerBattleMode::_2x2};
    parts.data.backgroundSounds = {"pull"};
    return parts;
}

}  // namespace progress_look
