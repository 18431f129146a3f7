#pragma once

// The look of the playing screen: the flag panel, the buttons around the game, the language flag,
// the timer, the score panel of team groups and the penalty panel, and the three mini-game
// screens it hosts.

#include <string>

#include "platform/component.h"

class GuiMiniGameHiddenObject;
class GuiMiniGameMemory;
class GuiMiniGameMusicFlow;
class GuiMiniGameMisteryBox;
class GuiMiniGameQuiz;
class GuiScreen;
class GuiScreenMiniGame;
class Text;
class ViewObject;

struct PlayingParts {
    GuiScreenMiniGame* screen = nullptr;
    ViewObject* root = nullptr;
    ViewObject* flag = nullptr;
    Text* keyHint = nullptr;  // on the first flag only
    ViewObject* penaltyButton = nullptr;
    GuiMiniGameQuiz* quiz = nullptr;
    GuiMiniGameHiddenObject* missingObject = nullptr;
    GuiMiniGameMisteryBox* magicBox = nullptr;
    GuiMiniGameMusicFlow* musicFlow = nullptr;
    GuiMiniGameMemory* memory = nullptr;
};

// Sends the ticking to a mixer group whose level is the timer's named level, so the timer can
// make it quiet in the middle of a count.
class ClockVolumeLink : public Component {
public:
    std::string ticId = "15.1";
    std::string parameter = "ClockVolume";

protected:
    void Start() override;
};

// Builds the playing screen (screen 5) under the game's screens; hidden until the screen manager
// opens it.
PlayingParts BuildPlayingScreenParts(ViewObject* parent);
// The same, for the game scene's list of screens.
GuiScreen* BuildPlayingScreen(ViewObject* parent);
