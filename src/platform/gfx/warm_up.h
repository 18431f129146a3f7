#pragma once

#include <vector>

class RenderContext;
class ViewObject;
struct DrawItem;

// Gets parts of the scene ready before they first show: texts rasterised and painted, pictures
// decoded and sent to the renderer. It works only on the subtrees asked for and only while they
// are faded out (what shows is made ready by being drawn), after each drawn frame for at most a
// budget of time, so that a popup's first frame costs about what its next frames do.
class DrawWarmUp {
public:
    // Gets what `root` draws ready while it is hidden; what its scroll areas clip away is left to
    // be made when it scrolls into sight.
    static void Request(ViewObject* root);
    // Whether a requested subtree is not ready yet.
    static bool busy();
    // Time given to it after each drawn frame, in milliseconds; at least one graphic is made ready
    // in a frame, however small the budget.
    static double budgetMs;
    // The display's step after drawing a frame whose walk found `items`.
    static void Step(RenderContext& context, const std::vector<DrawItem>& items);
};
