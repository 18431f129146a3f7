#include "platform/gfx/warm_up.h"

#include <gtest/gtest.h>

#include "offscreen_display.h"
#include "platform/gfx/widgets.h"
#include "platform/resources.h"
#include "test_support.h"

namespace {

class WarmUpTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = MakeTestEngine();
    TempDir dir;
    std::unique_ptr<Display> display = OpenOffscreenDisplay();

    void TearDown() override { DrawWarmUp::budgetMs = 2; }

    std::shared_ptr<Texture2D> Frame() {
        std::string path = dir / "frame.png";
        auto frame = DrawAndReadBack(*display, path);
        EXPECT_TRUE(frame);
        return frame;
    }
    // Frames until the warm-up has nothing left (false if it never ends).
    bool RenderUntilReady(int maxFrames = 50) {
        for (int i = 0; i < maxFrames && DrawWarmUp::busy(); ++i) display->Render();
        return !DrawWarmUp::busy();
    }

    // A panel behind a fade group: an outlined text on a decoded picture (one that keeps its
    // pixels until the renderer has its copy).
    struct Panel {
        ViewObject* root;
        CanvasGroup* group;
        Text* text;
        Image* picture;
    };
    Panel MakePanel(float alpha) {
        if (png_.empty()) {
            ViewObject* red = Widgets::Create("Red", nullptr, {1920, 1080});
            red->AddComponent<Image>()->color = {0.9f, 0.2f, 0.1f, 1};
            std::string path = dir / "red.png";
            EXPECT_TRUE(RenderSceneToPng(path, 48, 27));
            red->Destroy();
            engine->Frame();
            png_ = *Resources::ReadFile(path);
        }
        Panel p;
        p.root = Widgets::Create("Panel", nullptr, {800, 400});
        p.group = p.root->AddComponent<CanvasGroup>();
        p.group->alpha = alpha;
        p.picture = Widgets::Create("Picture", p.root, {300, 200}, {-200, 0})->AddComponent<Image>();
        p.picture->texture = Texture2D::Decode(png_);
        p.text = Widgets::Create("Label", p.root, {600, 120}, {100, 0})->AddComponent<Text>();
        p.text->text = "Configurações";
        p.text->fontSize = 60;
        p.text->color = {0.2f, 0.3f, 0.8f, 1};
        p.text->alignment = TextAnchor::MiddleCenter;
        auto* outline = p.text->viewObject()->AddComponent<Outline>();
        outline->effectColor = {1, 1, 1, 1};
        outline->effectDistance = {3, -4};
        return p;
    }
    std::vector<unsigned char> png_;
};

// Made ready while hidden, a panel's first showing rasterises and decodes nothing, and shows
// exactly what the same panel shows when drawn cold.
TEST_F(WarmUpTest, AWarmedPanelShowsWhatAColdOneShows) {
    Panel warm = MakePanel(0);
    ASSERT_TRUE(warm.picture->texture && warm.picture->texture->holdsPixels());
    DrawWarmUp::Request(warm.root);
    ASSERT_TRUE(RenderUntilReady());
    EXPECT_EQ(warm.text->rasterCount(), 1);
    EXPECT_EQ(warm.text->paintCount(), 1);
    EXPECT_FALSE(warm.picture->texture->holdsPixels());  // uploaded, so let go of
    warm.group->alpha = 1;
    auto shown = Frame();
    EXPECT_EQ(warm.text->rasterCount(), 1);
    EXPECT_EQ(warm.text->paintCount(), 1);

    warm.root->SetActive(false);
    Panel cold = MakePanel(1);
    auto drawn = Frame();
    EXPECT_EQ(cold.text->rasterCount(), 1);
    ASSERT_TRUE(shown && drawn);
    int differ = 0;
    for (int y = 0; y < 1080; y += 2)
        for (int x = 0; x < 1920; x += 2) {
            Color a = shown->GetPixel(x, y), b = drawn->GetPixel(x, y);
            differ += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differ, 0);
}

// Only what was asked for, only while hidden, spread over frames by the budget (one graphic a
// frame at the least), and never what a scroll area clips away.
TEST_F(WarmUpTest, WorksOnHiddenRequestedGraphicsAFewAFrame) {
    DrawWarmUp::budgetMs = 0;  // one graphic a frame
    ViewObject* asked = Widgets::Create("Asked", nullptr, {1000, 1000});
    asked->AddComponent<CanvasGroup>()->alpha = 0;
    std::vector<Text*> texts;
    for (int i = 0; i < 4; ++i) {
        Text* t = Widgets::Create("Line", asked, {600, 80}, {0, 200.0f - 100 * i})->AddComponent<Text>();
        t->text = "line " + std::to_string(i);
        texts.push_back(t);
    }
    // Inside the asked panel, a clipped window with one line in sight and one far below it.
    ViewObject* window = Widgets::Create("Window", asked, {600, 100}, {0, -300});
    window->AddComponent<RectMask2D>();
    Text* inSight = Widgets::Create("InSight", window, {600, 80})->AddComponent<Text>();
    inSight->text = "seen";
    Text* below = Widgets::Create("Below", window, {600, 80}, {0, -2000})->AddComponent<Text>();
    below->text = "scrolled away";
    ViewObject* other = Widgets::Create("Other", nullptr, {600, 80});
    other->AddComponent<CanvasGroup>()->alpha = 0;
    Text* notAsked = other->AddComponent<Text>();
    notAsked->text = "not asked";

    display->Render();  // nothing asked yet
    EXPECT_EQ(texts[0]->rasterCount(), 0);
    DrawWarmUp::Request(asked);
    display->Render();
    EXPECT_EQ(texts[0]->rasterCount(), 1);
    EXPECT_EQ(texts[1]->rasterCount(), 0);
    ASSERT_TRUE(RenderUntilReady());
    for (Text* t : texts) EXPECT_EQ(t->rasterCount(), 1) << t->text;
    EXPECT_EQ(inSight->rasterCount(), 1);
    EXPECT_EQ(below->rasterCount(), 0);
    EXPECT_EQ(notAsked->rasterCount(), 0);

    // A shown panel is drawn, not warmed; a request for a destroyed one ends by itself.
    ViewObject* shown = Widgets::Create("Shown", nullptr, {600, 80});
    Text* drawn = shown->AddComponent<Text>();
    drawn->text = "on screen";
    DrawWarmUp::Request(shown);
    DrawWarmUp::Request(other);
    other->Destroy();
    engine->Frame();
    ASSERT_TRUE(RenderUntilReady(2));
    EXPECT_EQ(drawn->rasterCount(), 1);
}

}  // namespace
