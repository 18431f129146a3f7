// CPU time of the screen kit's per-frame and per-key work on a screen-sized tree: the drawing
// walk (layout included) with and without sorting orders nested in screens, and the list of
// reachable controls that Tab and the arrows rebuild on each key press.
// Run: build/<dir>/bin/bench_kit
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/render_context.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/ui_probe.h"

namespace {

// Nine screens of 40 buttons with labels, and on each a character of six parts whose parts carry
// their own sorting orders when `sorted`; a popup canvas over them.
struct Tree {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<FixedClock>(1.0 / 60));
    explicit Tree(bool sorted) {
        ViewObject* root = Ui(nullptr, "Scene").Size(1920, 1080);
        for (int s = 0; s < 9; ++s) {
            ViewObject* screen = Ui(root, "Screen").Anchor(AnchorPreset::Stretch);
            if (sorted) screen->AddComponent<Canvas>()->sortingOrder = 0;
            for (int b = 0; b < 40; ++b)
                Ui(screen, "Button")
                    .Size(160, 60)
                    .Pos(-800 + 200 * static_cast<float>(b % 8), 400 - 150 * static_cast<float>(b / 8))
                    .Color({0.3f, 0.6f, 1, 1})
                    .Label("Option")
                    .Button();
            for (int p = 0; p < 6; ++p) {
                auto* part = ViewObject::Create("Part", screen)->AddComponent<SpriteRenderer>();
                part->sprite = Texture2D::Solid(32, 32, {1, 1, 1, 1});
                part->sortingOrder = sorted ? (p * 7) % 5 : 0;
            }
            if (s > 0) screen->SetActive(s == 5);  // the current screen and home under it
        }
        ViewObject* popup = Ui(root, "Popup").Anchor(AnchorPreset::Stretch).Color({0, 0, 0, 0.4f});
        popup->AddComponent<Canvas>()->sortingOrder = sorted ? 1 : 0;
        Ui(popup, "Close").Size(120, 120).Pos(700, 400).Button();
        engine->Frame();
    }
};

void BM_DrawingWalk(benchmark::State& state) {
    Tree tree(state.range(0) != 0);
    SceneWalk walk;
    for (auto _ : state) {
        walk.Collect(true);
        benchmark::DoNotOptimize(walk.items.data());
    }
    state.counters["items"] = static_cast<double>(walk.items.size());
}
BENCHMARK(BM_DrawingWalk)->Arg(0)->Arg(1)->ArgNames({"nested_sorting"})->Unit(benchmark::kMicrosecond);

void BM_ReachableControls(benchmark::State& state) {
    Tree tree(true);
    size_t n = 0;
    for (auto _ : state) n = UiProbe::ReachableControls().size();
    state.counters["controls"] = static_cast<double>(n);
}
BENCHMARK(BM_ReachableControls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
