#pragma once

struct SDL_Window;

// Whether a window manager answers the window's requests (full screen above all). False only on
// an X display where none runs (Xvfb, a kiosk session); true elsewhere.
bool HasWindowManager(SDL_Window* window);
