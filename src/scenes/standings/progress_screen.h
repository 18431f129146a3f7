#pragma once

// The look of the progress screen (screen 6): the block tower, the lake crossing and the rope
// pull between questions, and the podium after the game, drawn on a stage that leaves the
// playing screen's buttons free.

class Button;
class GuiScreen;
class GuiScreenProgress;
class ProgressTeamPodium;
class ProgressTeamPullRope;
class PullRopeSupport;
class Text;
class ViewObject;

struct ProgressParts {
    GuiScreenProgress* screen = nullptr;
    ViewObject* root = nullptr;
    // The scenes, in the screen's order: 0 block tower, 1 cross lake, 2 pull rope.
    ViewObject* blockTower = nullptr;
    ViewObject* crossLake = nullptr;
    ViewObject* pullRope = nullptr;
    PullRopeSupport* rope = nullptr;
    ProgressTeamPullRope* ropeTeamA = nullptr;
    ProgressTeamPullRope* ropeTeamB = nullptr;
    ProgressTeamPodium* podium = nullptr;
    Button* save = nullptr;
    Text* saved = nullptr;
};

namespace ProgressScene {
constexpr int BlockTower = 0, CrossLake = 1, PullRope = 2;
}

// Builds the progress screen under the game's screens; hidden until the playing screen opens it.
ProgressParts BuildProgressScreenParts(ViewObject* parent);
// The same, for the game scene's list of screens.
GuiScreen* BuildProgressScreen(ViewObject* parent);
