#pragma once

// The look of the Music Flow screen: its tutorial, waiting panel, the whole song's control, the
// four piece buttons with their symbols and the four answer slots.

class GuiMiniGameMusicFlow;
class ViewObject;

struct MusicFlowParts {
    GuiMiniGameMusicFlow* screen = nullptr;
    ViewObject* root = nullptr;
};

// Builds the Music Flow screen under the playing screen's `parent`.
MusicFlowParts BuildMusicFlowScreen(ViewObject* parent);
