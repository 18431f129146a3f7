/*
 * Keeps the process-wide quality, tier, brightness and sleep settings in plain variables that the
 * getters read afresh, so a change shows at the next read. Quality level and brightness are
 * clamped when set. The window's size and full-screen state are not stored here but asked of the
 * current Display.
 */
#include "platform/gfx/quality_settings.h"

#include <SDL.h>

#include <algorithm>

#include "platform/gfx/display.h"

namespace {
int level = 2;
GraphicsTier tier = GraphicsTier::Tier1;
float brightnessValue = 0;
int sleepSetting = SleepTimeout::SystemSetting;
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> kNames = {"Low", "Medium", "High"};
    return kNames;
}
int QualitySettings::GetQualityLevel() { return level; }
// The clamp keeps names()[level] valid and makes IncreaseLevel and DecreaseLevel stop at the ends.
void QualitySettings::SetQualityLevel(int value) { level = std::clamp(value, 0, static_cast<int>(names().size()) - 1); }
void QualitySettings::IncreaseLevel() { SetQualityLevel(level + 1); }
void QualitySettings::DecreaseLevel() { SetQualityLevel(level - 1); }
// These tests use indexes into names(), so inserting a level there shifts what they mean.
bool QualitySettings::smoothTextures() { return level >= 1; }
bool QualitySettings::vSync() { return level >= 1; }
bool QualitySettings::fullEffects() { return level >= 2; }

GraphicsTier Graphics::activeTier() { return tier; }
void Graphics::SetActiveTier(GraphicsTier t) { tier = t; }
std::string Graphics::TierName(GraphicsTier t) {
    switch (t) {
        case GraphicsTier::Tier1: return "Tier1";
        case GraphicsTier::Tier2: return "Tier2";
        case GraphicsTier::Tier3: return "Tier3";
    }
    // Reached only by a value outside the enum.
    return "Tier1";
}

float ScreenFilter::brightness() { return brightnessValue; }
void ScreenFilter::SetBrightness(float value) { brightnessValue = std::clamp(value, -1.0f, 1.0f); }

// Without a Display the size is taken as 1920 by 1080, so callers need no test of their own.
int Screen::width() { return Display::current() ? Display::current()->width() : 1920; }
int Screen::height() { return Display::current() ? Display::current()->height() : 1080; }
bool Screen::fullScreen() { return Display::current() && Display::current()->fullScreen(); }
void Screen::SetFullScreen(bool value) {
    if (Display::current()) Display::current()->SetFullScreen(value);
}
int Screen::sleepTimeout() { return sleepSetting; }
void Screen::SetSleepTimeout(int value) {
    // Stored even when no video is running, so sleepTimeout() returns what was set.
    sleepSetting = value;
    // Only a window has a screen to keep awake; SDL's calls are harmless without video.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // Any value other than NeverSleep gives the screen saver back.
        if (value == SleepTimeout::NeverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}
