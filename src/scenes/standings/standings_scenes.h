#pragma once

// The builders of the standings scenes, one file each, and the podium. Each makes its scene's
// stage (hidden) under `parent` and returns the scene's entry for the progress screen.

#include "standings/gui_screen_progress.h"

class ProgressTeamPodium;
class PullRopeSupport;
class ProgressTeamPullRope;
class Button;
class Text;

namespace progress_look {

// Block tower: a tower per team, blocks dropped by a claw. Serves every battle mode.
GuiProgressScreenData BuildBlockTower(ViewObject* parent);
// Cross lake: a rope of marks per team over a lake. Serves every battle mode.
GuiProgressScreenData BuildCrossLake(ViewObject* parent);

struct PullRopeParts {
    GuiProgressScreenData data;
    PullRopeSupport* rope = nullptr;
    ProgressTeamPullRope* teamA = nullptr;
    ProgressTeamPullRope* teamB = nullptr;
};
// Pull rope: two teams at the ends of one rope. Serves the two-team modes.
PullRopeParts BuildPullRope(ViewObject* parent);

struct PodiumParts {
    ProgressTeamPodium* podium = nullptr;
    Button* save = nullptr;
    Text* saved = nullptr;
};
// The podium: places 1 to 3 (and a layout with a fourth), "Save results" with the path it wrote.
PodiumParts BuildPodium(ViewObject* parent);

}  // namespace progress_look
