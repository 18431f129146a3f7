#pragma once

// The game scene (build index 1): one canvas with the nine screens in index order, the frame and
// the background panels the screen manager fades, the sound manager with the whole sound table,
// the character table, the application object, the log and the brightness filter. It starts on
// the introduction, which moves on to home.

#include <vector>

#include "scenes/screens/app_config.h"
#include "scenes/screens/credits.h"
#include "scenes/screens/game_config.h"
#include "scenes/screens/home.h"
#include "scenes/screens/introduction.h"
#include "scenes/screens/roulette.h"
#include "scenes/screens/team_config.h"

class BrightnessEffect;
class CanvasGroup;
class GuiData;
class GuiScreenManager;
class SoundManager;
class ViewObject;

struct GameSceneParts {
    ViewObject* root = nullptr;
    GuiScreenManager* manager = nullptr;
    SoundManager* sound = nullptr;
    GuiData* characters = nullptr;
    BrightnessEffect* brightness = nullptr;
    CanvasGroup* frame = nullptr;
    std::vector<CanvasGroup*> backgrounds;
    IntroductionParts introduction;
    HomeParts home;
    AppConfigParts settings;
    CreditsParts credits;
    GameConfigParts gameConfig;
    TeamConfigParts teamConfig;
    RouletteParts roulette;
};

// Builds the scene under `parent` (the scene root when null) and returns its parts.
GameSceneParts BuildGameSceneParts(ViewObject* parent = nullptr);
// The scene builder registered with the scene manager.
void BuildGameScene();
