#pragma once

// Builds the widget gallery scene: every widget of the platform, an animated panel driven by
// "Show" and "Hide", a radial timer fill, accented texts and a scroll area.
void BuildGallery();
