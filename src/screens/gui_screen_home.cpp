/*
 * Picks the edition's label when home opens and turns the buttons into requests to the screen
 * manager or the application.
 */
#include "screens/gui_screen_home.h"

#include "catalogue/game_manager.h"
#include "platform/application.h"
#include "platform/view_object.h"
#include "screens/gui_screen_manager.h"

void GuiScreenHome::SetActive(bool state) {
    // Chosen before the screen is shown, so the label does not change in view.
    if (state) SetVersionLabel();
    GuiScreen::SetActive(state);
}

void GuiScreenHome::SetVersionLabel() {
    const GameManager* game = GameManager::Instance();
    // Without a GameManager this is false, and the second label is shown.
    const bool school = game && game->version == GameVersion::SCHOOL;
    if (versionLabel.size() > 0 && versionLabel[0]) versionLabel[0]->SetActive(school);
    if (versionLabel.size() > 1 && versionLabel[1]) versionLabel[1]->SetActive(!school);
}

void GuiScreenHome::ButtonToAppConfig() {
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetPopup(ScreenIndex::Settings);
}

void GuiScreenHome::ButtonToGameConfig() {
    // The reset comes before the change is requested, so the configuration screen does not open on
    // the previous settings.
    resetGameConfig.Invoke();
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetScreen(ScreenIndex::GameConfig);
}

void GuiScreenHome::ButtonClosedGame() { Application::Quit(); }
