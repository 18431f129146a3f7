#include "scenes/gameplay/playing_screen.h"

#include "scenes/screens/stand_in.h"
#include "screens/gui_screen_manager.h"

GuiScreen* BuildPlayingScreen(ViewObject* parent) {
    return BuildStandInScreen(parent, "Playing", "Let's play!", "Vamos jogar!", "image/ui/icon_play",
                              ScreenIndex::TeamConfig)
        .screen;
}
