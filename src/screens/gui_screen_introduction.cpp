/*
 * Opens the introduction and starts a timer of openTime seconds, after which it asks the screen
 * manager for home.
 */
#include "screens/gui_screen_introduction.h"

#include "screens/gui_screen_manager.h"

void GuiScreenIntroduction::SetActive(bool state) {
    GuiScreen::SetActive(state);
    if (state) Invoke([this] { AutoClose(); }, openTime);
}

void GuiScreenIntroduction::AutoClose() {
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetScreen(ScreenIndex::Home);
}
