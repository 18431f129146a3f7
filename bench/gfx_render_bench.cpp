// CPU time per frame at 1920 x 1080 on SDL's software renderer, offscreen. Each scene is timed
// twice: our whole frame (walk, layout, animation, drawing), and the limit: the SDL calls our
// frame issued, recorded once and replayed straight to SDL (plus the text rasterising a frame
// needs). Run: build/<dir>/bin/bench_gfx_render
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>

#include "app/gallery.h"
#include "platform/engine.h"
#include "platform/gfx/render_context.h"
#include "platform/gfx/widgets.h"

namespace {

constexpr int kChangingTexts = 20;

// Changes the text of `kChangingTexts` labels every frame, round robin.
class TextChurn : public Component {
public:
    // Must hold at least one label before the first Update, which takes a remainder by its size.
    std::vector<Text*> texts;
    long frame = 0;

protected:
    void Update() override {
        for (int i = 0; i < kChangingTexts; ++i) {
            // Frame 0 changes labels 0 to 19, frame 1 labels 20 to 39, and with 500 labels frame
            // 25 starts again at 0. By then label 0 goes from "Score 0" to "Score 175", so each
            // visit brings a new string to rasterise.
            Text* t = texts[(frame * kChangingTexts + i) % texts.size()];
            t->text = "Score " + std::to_string(frame * 7 + i);
        }
        ++frame;
    }
};

void BuildStress() {
    // A fixed seed puts every picture and text in the same place for both benchmarks that use this
    // scene.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-930, 930), y(-510, 510);
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (int i = 0; i < 50; ++i)
        pictures.push_back(Texture2D::Solid(64, 64, {(i % 5) / 5.0f, (i % 7) / 7.0f, (i % 3) / 3.0f, 1}));
    ViewObject* root = Widgets::Create("Stress", nullptr, {1920, 1080});
    for (int i = 0; i < 2000; ++i)
        Widgets::Create("Picture", root, {64, 64}, {x(rng), y(rng)})->AddComponent<Image>()->texture = pictures[i % 50];
    auto churn = root->AddComponent<TextChurn>();
    for (int i = 0; i < 500; ++i) {
        Text* t = Widgets::Create("Text", root, {220, 40}, {x(rng), y(rng)})->AddComponent<Text>();
        t->text = "Item " + std::to_string(i);
        t->fontSize = 24;
        churn->texts.push_back(t);
    }
}

// A built scene that has already drawn a few frames. The display is declared after the engine it
// attaches to, so it is destroyed first.
struct Scene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(std::make_unique<FixedClock>(1.0 / 60));
    std::unique_ptr<Display> display;
    explicit Scene(void (*build)()) {
        DisplaySettings s;
        s.backend = DisplayBackend::Headless;
        display = Display::Open(s, nullptr);
        build();
        // One frame runs before the display is attached, and three after it, so first-time work in
        // layout and drawing is done before a benchmark starts its clock.
        engine->Frame();
        display->Attach(*engine);
        for (int i = 0; i < 3; ++i) engine->Frame();
    }
};

void Replay(SDL_Renderer* r, const std::vector<RecordedCall>& calls) {
    // SDL keeps the clip rectangle between frames. Without this, the last clip of the previous
    // replay would still cut the first calls of this one.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const RecordedCall& c : calls) {
        switch (c.kind) {
            case RecordedCall::Clip: SDL_RenderSetClipRect(r, c.hasClip ? &c.clip : nullptr); break;
            case RecordedCall::Fill:
                // An opaque colour looks the same with or without blending, so the cheaper mode is
                // used for it.
                SDL_SetRenderDrawBlendMode(r, c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
                SDL_RenderFillRectF(r, &c.dst);
                break;
            case RecordedCall::Copy:
                // SDL stores the tint in the texture itself. It is set before each draw, because
                // the same texture may have been drawn with another tint just before.
                SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
                SDL_SetTextureAlphaMod(c.texture, c.tint.a);
                if (c.flip)
                    SDL_RenderCopyExF(r, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst, 0, nullptr,
                                      SDL_FLIP_HORIZONTAL);
                else
                    SDL_RenderCopyF(r, c.texture, c.hasSrc ? &c.src : nullptr, &c.dst);
                break;
            case RecordedCall::Geometry:
                SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
                SDL_SetTextureAlphaMod(c.texture, c.tint.a);
                SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                   c.indices.data(), static_cast<int>(c.indices.size()));
                break;
        }
    }
    SDL_RenderPresent(r);
}

// Captures the calls of a single render. The recorder points at a local vector, so it is cleared
// before returning. The calls hold plain texture pointers, which is why they can be replayed only
// while the scene keeps those textures alive.
std::vector<RecordedCall> Record(Scene& scene) {
    std::vector<RecordedCall> calls;
    scene.display->context().recorder = &calls;
    scene.display->Render();
    scene.display->context().recorder = nullptr;
    return calls;
}

void Ours(benchmark::State& state, void (*build)()) {
    Scene scene(build);
    for (auto _ : state) scene.engine->Frame();
}

void Limit(benchmark::State& state, void (*build)(), int rasterisedTexts) {
    Scene scene(build);
    // Stop the churn so that every recorded texture stays alive; the limit rasterises the same
    // number of texts itself.
    for (auto& c : scene.engine->SceneRoot().GetComponentsInChildren<TextChurn>()) c->SetEnabled(false);
    // Lets the scene settle with the changing texts stopped, before the recording is made.
    scene.engine->Frame();
    auto calls = Record(scene);
    SDL_Renderer* r = scene.display->renderer();
    TTF_Font* font = SharedFont(24, FontStyle::Normal);
    // Counts on through all passes, so no string is rasterised twice.
    long n = 0;
    for (auto _ : state) {
        for (int i = 0; i < rasterisedTexts; ++i) {
            std::string s = "Score " + std::to_string(n++);
            // Size 24 and a wrap width of 220 are those of the labels in BuildStress. The texture
            // is made and thrown away, since only its cost matters here; the picture itself comes
            // from the recorded calls.
            SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), {255, 255, 255, 255}, 220);
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
            SDL_FreeSurface(surf);
            SDL_DestroyTexture(t);
        }
        Replay(r, calls);
    }
    state.counters["calls"] = static_cast<double>(calls.size());
}

void BM_GalleryOurs(benchmark::State& s) { Ours(s, BuildGallery); }
void BM_GalleryLimit(benchmark::State& s) { Limit(s, BuildGallery, 0); }
void BM_StressOurs(benchmark::State& s) { Ours(s, BuildStress); }
void BM_StressLimit(benchmark::State& s) { Limit(s, BuildStress, kChangingTexts); }

// The lowest quality level: nearest-pixel scaling, plainer radial fills.
void BM_GalleryOursLow(benchmark::State& s) {
    // The level is a global setting, so it is chosen before the scene is built and put back to 2
    // afterwards. Otherwise the benchmarks that run later would also use the lowest level.
    QualitySettings::SetQualityLevel(0);
    Ours(s, BuildGallery);
    QualitySettings::SetQualityLevel(2);
}

BENCHMARK(BM_GalleryOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryOursLow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressLimit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
