/*
 * Ties the settings popup to its surroundings: opening it picks the background, closing it stores
 * the preferences, and its buttons ask the live screen manager for another popup or none.
 */
#include "screens/gui_screen_app_config.h"

#include "audio/sound_manager.h"
#include "platform/prefs.h"
#include "screens/gui_screen_manager.h"

void GuiScreenAppConfig::SetActive(bool state) {
    GuiScreen::SetActive(state);
    if (state) {
        GuiScreenManager::SetFrameBackground(0);
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->SaveSoundPrefs();
    } else {
        Prefs::Save();  // the brightness is kept without a flush
    }
}

void GuiScreenAppConfig::ButtonToCredits() {
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetPopup(ScreenIndex::Credits);
}

void GuiScreenAppConfig::ButtonBack() {
    // -1 is no valid index, so the manager closes this popup and shows the screen beneath again.
    if (GuiScreenManager* m = GuiScreenManager::instance) m->SetPopup(-1);
}
