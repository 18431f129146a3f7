#pragma once

// The playing screen and the controller of a game in progress: it opens the game (planning),
// holds the numbered sub-screens of play and moves the plan on when the standings of a question
// are left. This is the part the gameplay flow relies on; the panels, buttons, timer, score panel
// and the mini-game screens themselves join it as the playing screen is built out.
//
// Sub-screens: -1 none, 0 tutorial, 1 flag, 2 waiting, 3 question, 4 answer, 5 progress,
// 6 closed (game over).

#include <memory>

#include "gameplay/gameplay_records.h"
#include "platform/object.h"
#include "screens/gui_screen.h"

class GuiScreenProgress;

class GuiScreenMiniGame : public GuiScreen {
public:
    // The live playing screen; null when there is none.
    static GuiScreenMiniGame* instance;
    // The current sub-screen: -2 until the screen is created, then -1.
    static int screenIndex;
    // The next mini-game start still has to show its tutorial: set by the flow when a mini-game
    // starts, cleared on entering the tutorial.
    static bool hasTutorial;
    // The progress screen, found in the screen manager's list when the screen starts.
    static Ref<GuiScreenProgress> progressScreen;

    // The mini-game in play, as handed over by the flow; null when none.
    std::shared_ptr<MiniGameMatch> miniGameMatch;

    // Opening plans the game and shows the tutorial (or the flag); closing leaves the sub-screens.
    void SetActive(bool state) override;
    // Hands over the mini-game that starts; null only closes the one in play.
    void SetMiniGame(std::shared_ptr<MiniGameMatch> match);
    // Leaves the current sub-screen and enters `index`. Leaving the progress sub-screen moves the
    // plan on, which may start a new mini-game (the flag becomes the tutorial) or end the game.
    void SetScreen(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenMiniGame();
    void ClosedMiniGameScreen();
};
