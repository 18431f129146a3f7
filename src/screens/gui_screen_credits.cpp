/*
 * Replaces the credits popup with the settings popup; without a live screen manager the button
 * does nothing.
 */
#include "screens/gui_screen_credits.h"

#include "screens/gui_screen_manager.h"

void GuiScreenCredits::ButtonToAppConfig() {
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetPopup(ScreenIndex::Settings);
}
