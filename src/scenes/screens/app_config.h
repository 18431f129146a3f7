#pragma once

class BrightnessController;
class Button;
class GuiScreenAppConfig;
class Slider;
class Toggle;
class VolumeController;
class ViewObject;

// The settings popup: three volume sliders (music and effects with a mute button each), the
// brightness slider, credits and back.
struct AppConfigParts {
    ViewObject* root = nullptr;
    GuiScreenAppConfig* screen = nullptr;
    Slider* master = nullptr;
    Slider* music = nullptr;
    Slider* effects = nullptr;
    Toggle* muteMusic = nullptr;
    Toggle* muteEffects = nullptr;
    Slider* brightness = nullptr;
    BrightnessController* brightnessController = nullptr;
    Button* credits = nullptr;
    Button* back = nullptr;
};

AppConfigParts BuildAppConfigScreen(ViewObject* parent);
