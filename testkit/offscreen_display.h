#pragma once

// Tests that look at pixels: an offscreen display, and its frames read back through a real PNG
// file, as the game's screenshots are.

#include <memory>
#include <string>

#include "platform/gfx/display.h"
#include "platform/gfx/texture.h"
#include "platform/resources.h"

inline std::unique_ptr<Display> OpenOffscreenDisplay() {
    DisplaySettings settings;
    settings.backend = DisplayBackend::Headless;
    return Display::Open(settings, nullptr);
}

// Draws a frame and decodes it from the PNG written at `path` (null when either fails).
inline std::shared_ptr<Texture2D> DrawAndReadBack(Display& display, const std::string& path) {
    display.Render();
    if (!display.SavePng(path)) return nullptr;
    auto bytes = Resources::ReadFile(path);
    return bytes ? Texture2D::Decode(*bytes) : nullptr;
}
