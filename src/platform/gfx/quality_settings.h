#pragma once

#include <string>
#include <vector>

// Graphics quality levels, from the lowest. Low: nearest-pixel scaling of pictures and no vertical
// sync; Medium: smooth scaling and vertical sync; High: also finer radial fills. The level changes
// at once; the backend reads it every frame.
class QualitySettings {
public:
    static const std::vector<std::string>& names();  // "Low", "Medium", "High"
    static int GetQualityLevel();
    static void SetQualityLevel(int level);  // clamped to the levels
    static void IncreaseLevel();
    static void DecreaseLevel();
    static std::string currentName() { return names()[GetQualityLevel()]; }

    // What the current level means for drawing.
    static bool smoothTextures();
    static bool vSync();
    static bool fullEffects();
};

// Rendering tier of the machine: Tier1 for the software renderer, Tier3 for a GPU renderer.
enum class GraphicsTier { Tier1, Tier2, Tier3 };
class Graphics {
public:
    static GraphicsTier activeTier();
    static std::string TierName(GraphicsTier tier);  // "Tier1" ...
    static void SetActiveTier(GraphicsTier tier);    // the backend's
};

// The full-screen filter on the finished frame: brightness from -1 (black) through 0 (unchanged)
// to 1 (white), as colour added (or, below 0, taken away) over the whole canvas.
class ScreenFilter {
public:
    static bool supported() { return true; }
    static float brightness();
    static void SetBrightness(float value);  // clamped to -1..1
};

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// The window as the game sees it.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void SetFullScreen(bool value);
    // NeverSleep keeps the display awake (no screen saver); SystemSetting gives it back.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};
