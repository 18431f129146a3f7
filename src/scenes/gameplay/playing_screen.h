#pragma once

class GuiScreen;
class ViewObject;

// The playing screen (screen 5), built in its own file so that the real one replaces this
// builder without touching the game scene.
GuiScreen* BuildPlayingScreen(ViewObject* parent);
