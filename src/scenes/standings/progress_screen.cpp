/*
 * Assembles the progress screen from its three standings scenes and the podium, all under one
 * root. BuildProgressScreenParts passes the scenes to GuiScreenProgress and also returns pointers
 * to the main pieces.
 */
#include "scenes/standings/progress_screen.h"

#include "platform/build.h"
#include "platform/gfx/ui_builder.h"
#include "scenes/animation_kit.h"
#include "scenes/standings/standings_scenes.h"
#include "standings/gui_screen_progress.h"
#include "standings/podium/progress_team_podium.h"

using namespace progress_look;

ProgressParts BuildProgressScreenParts(ViewObject* parent) {
    ProgressParts parts;
    parts.root = Build(parent, "Progress", [&](ViewObject* root) {
        Ui::On(root).Anchor(AnchorPreset::Stretch);
        auto* screen = root->AddComponent<GuiScreenProgress>();
        screen->scene = root;
        screen->anim = AnimKit::AddShowHide(root);
        // Matches the length of the hide animation, so the two must change together.
        screen->closedDelay = AnimKit::kHideSeconds;
        parts.screen = screen;

        GuiProgressScreenData tower = BuildBlockTower(root);
        GuiProgressScreenData lake = BuildCrossLake(root);
        PullRopeParts rope = BuildPullRope(root);
        parts.blockTower = tower.content.Get();
        parts.crossLake = lake.content.Get();
        parts.pullRope = rope.data.content.Get();
        parts.rope = rope.rope;
        parts.ropeTeamA = rope.teamA;
        parts.ropeTeamB = rope.teamB;
        // The order is the index of each scene and must agree with the ProgressScene constants.
        // The podium stays out of this list and is set as endProgressScreen below.
        screen->progressScreen = {tower, lake, rope.data};

        PodiumParts podium = BuildPodium(root);
        parts.podium = podium.podium;
        parts.save = podium.save;
        parts.saved = podium.saved;
        screen->endProgressScreen = podium.podium;
    });
    return parts;
}

GuiScreen* BuildProgressScreen(ViewObject* parent) { return BuildProgressScreenParts(parent).screen; }
