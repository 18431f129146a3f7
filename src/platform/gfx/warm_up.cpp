/*
 * Prepares hidden graphics under the requested roots a few at a time. Request adds a root, and
 * each Step goes through the frame's items, skips as many matches as `done` says are finished, and
 * works on until the budget is spent. Reaching the end of the items clears the roots and the
 * count.
 */
#include "platform/gfx/warm_up.h"

#include <chrono>
#include <cstddef>

#include "platform/gfx/image.h"
#include "platform/gfx/render_context.h"
#include "platform/gfx/text.h"
#include "platform/gfx/texture.h"
#include "platform/view_object.h"

namespace {
std::vector<Ref<ViewObject>> roots;
// How many of the requested hidden graphics earlier frames made ready: the walk lists them in
// the same order from frame to frame.
size_t done = 0;

// A requested root counts as being under itself.
bool Under(const ViewObject* o) {
    for (; o; o = o->parent())
        for (const Ref<ViewObject>& root : roots)
            if (root == o) return true;
    return false;
}

void MakeReady(RenderContext& ctx, const DrawItem& item) {
    Graphic* g = item.graphic;
    if (auto* text = dynamic_cast<Text*>(g)) {
        text->Prepare(ctx, item);
    } else if (auto* image = dynamic_cast<Image*>(g)) {
        if (image->texture) image->texture->GetNative(ctx.renderer);
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(g)) {
        if (sprite->sprite) sprite->sprite->GetNative(ctx.renderer);
    }
}
}  // namespace

double DrawWarmUp::budgetMs = 2;

void DrawWarmUp::Request(ViewObject* root) {
    if (!root) return;
    roots.emplace_back(root);
    // The new root's items may come anywhere in the walk, so the old count no longer fits.
    done = 0;
}

bool DrawWarmUp::busy() {
    // References that have become empty are dropped, or they would keep this true.
    std::erase_if(roots, [](const Ref<ViewObject>& r) { return !r; });
    return !roots.empty();
}

void DrawWarmUp::Step(RenderContext& ctx, const std::vector<DrawItem>& items) {
    if (!busy()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    size_t seen = 0;
    bool worked = false;
    for (const DrawItem& item : items) {
        if (item.alpha > 0 || !Under(item.graphic->viewObject())) continue;
        // With done at 3, the first three matches are skipped and the fourth is prepared.
        if (seen++ < done) continue;
        if (worked && std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= budgetMs) return;
        MakeReady(ctx, item);
        worked = true;
        ++done;
    }
    roots.clear();
    done = 0;
}
