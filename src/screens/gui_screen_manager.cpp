/*
 * Tracks the latest awakened manager; a replaced one cannot clear its successor.
 */
#include "screens/gui_screen_manager.h"

GuiScreenManager* GuiScreenManager::instance = nullptr;

void GuiScreenManager::Awake() { instance = this; }

void GuiScreenManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
