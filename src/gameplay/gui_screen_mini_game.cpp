/*
 * Moves play between its numbered sub-screens and ties those moves to the game plan. Activation
 * has the gameplay manager build the plan and set a mini-game, and only then picks the first
 * sub-screen. After that, SetScreen does the leaving work of the old index before the entering
 * work of the new one, because leaving can change which index is entered.
 */
#include "gameplay/gui_screen_mini_game.h"

#include "gameplay/gameplay_manager.h"
#include "screens/gui_screen_manager.h"
#include "standings/gui_screen_progress.h"

GuiScreenMiniGame* GuiScreenMiniGame::instance = nullptr;
int GuiScreenMiniGame::screenIndex = -2;
bool GuiScreenMiniGame::hasTutorial = true;
Ref<GuiScreenProgress> GuiScreenMiniGame::progressScreen;

void GuiScreenMiniGame::Awake() {
    instance = this;
    screenIndex = -1;
}

void GuiScreenMiniGame::Start() {
    if (GuiScreenManager::instance) progressScreen = GuiScreenManager::instance->GetScreenType<GuiScreenProgress>();
}

void GuiScreenMiniGame::OnDestroy() {
    // A newer screen may have taken over the pointer in its own Awake, and destroying an older one
    // must not clear it.
    if (instance != this) return;
    instance = nullptr;
    progressScreen = nullptr;
}

void GuiScreenMiniGame::SetActive(bool state) {
    if (state)
        OpenMiniGame();
    else
        SetScreen(-1);
    SetView(state);
}

void GuiScreenMiniGame::OpenMiniGame() {
    if (GameplayManager::instance) GameplayManager::instance->MakeMiniGames();
    GameplayManager::SetMiniGame();
    // An empty plan has already ended the game: stay on the final standings.
    if (GameplayManager::inGame) SetScreen(hasTutorial ? 0 : 1);
}

void GuiScreenMiniGame::SetMiniGame(std::shared_ptr<MiniGameMatch> match) {
    ClosedMiniGameScreen();
    miniGameMatch = std::move(match);
}

void GuiScreenMiniGame::ClosedMiniGameScreen() { miniGameMatch.reset(); }

void GuiScreenMiniGame::SetScreen(int index) {
    // Both 5 and 6 show the progress screen, so going from 5 to 6 hides it here and shows it again
    // below.
    if (screenIndex == 5 || screenIndex == 6) {
        if (progressScreen) progressScreen->SetActive(false);
    }
    if (screenIndex == 5 && GameplayManager::inGame) {
        GameplayManager::UpdateQuestionQueue();
        if (!GameplayManager::inGame) return;  // the game ended: the final standings are shown
        // The flag is read after the queue update, since that update may have started a new
        // mini-game. A request for 1 then becomes 0, and entering 0 clears the flag, so the next
        // request for 1 goes through.
        if (index == 1 && hasTutorial) index = 0;
    }

    switch (index) {
        case 0: hasTutorial = false; break;
        case 5:
            if (progressScreen) progressScreen->SetActive(true);
            break;
        case 6:
            if (progressScreen) progressScreen->SetActive(true);
            ClosedMiniGameScreen();
            break;
        default: break;
    }
    if (index >= 6 || index < 0) ClosedMiniGameScreen();
    screenIndex = index;
}
