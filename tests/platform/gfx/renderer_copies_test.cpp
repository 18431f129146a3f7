#include "platform/gfx/renderer_copies.h"

#include <gtest/gtest.h>

#include <memory>

#include "offscreen_display.h"
#include "platform/gfx/render_context.h"
#include "platform/gfx/widgets.h"
#include "platform/resources.h"
#include "test_support.h"

namespace {

struct FakeCopy : RendererCopies::Entry {
    RendererCopies& pool;
    bool dropped = false;
    explicit FakeCopy(RendererCopies& p) : pool(p) {}
    void Draw(size_t bytes) { Drawn(pool, bytes), dropped = false; }
    void DropRendererCopy() override { dropped = true; }
};

// Over budget, the copies idle for long enough go, least recently drawn first, and only until the
// pool is within its budget; a copy drawn again or destroyed keeps the books right.
TEST(RendererCopiesTest, OverBudgetTheLeastRecentlyDrawnIdleCopiesGo) {
    RendererCopies pool(250, 2);
    FakeCopy a(pool), b(pool), c(pool);
    a.Draw(100);
    b.Draw(100);
    pool.EndFrame();
    c.Draw(100);
    EXPECT_EQ(pool.heldBytes(), 300u);
    pool.EndFrame();
    EXPECT_FALSE(a.dropped) << "over budget, but drawn a frame ago";
    a.Draw(100);  // a is the newest now: b is the oldest
    pool.EndFrame();
    pool.EndFrame();
    EXPECT_TRUE(b.dropped);
    EXPECT_FALSE(a.dropped);
    EXPECT_FALSE(c.dropped) << "within budget once b went";
    EXPECT_EQ(pool.heldBytes(), 200u);

    c.Draw(400);  // grown: counted at its new size
    EXPECT_EQ(pool.heldBytes(), 500u);
    {
        FakeCopy d(pool);
        d.Draw(50);
        EXPECT_EQ(pool.heldBytes(), 550u);
    }
    EXPECT_EQ(pool.heldBytes(), 500u);
    for (int i = 0; i < 3; ++i) pool.EndFrame();
    EXPECT_TRUE(a.dropped);
    EXPECT_TRUE(c.dropped);
    EXPECT_EQ(pool.heldBytes(), 0u);
    c.Draw(0);  // nothing held: stays out
    EXPECT_EQ(pool.heldBytes(), 0u);
}

// Through the real display: a text and a picture not drawn for a while, over a budget of nothing,
// let go of their renderer copies, and look the same when shown again; the text is painted again
// from its kept glyphs, not rasterised again.
TEST(RendererCopiesTest, TextsAndPicturesNotShownLetGoAndComeBackTheSame) {
    auto engine = MakeTestEngine();
    TempDir dir;
    auto display = OpenOffscreenDisplay();
    ASSERT_TRUE(display);
    struct Kept {
        RendererCopies& pool;
        size_t budget = pool.budget();
        unsigned long idle = pool.idleFrames();
        ~Kept() { pool.SetBudget(budget, idle); }
    } texts{Text::rendererCopies()}, pictures{Texture2D::rendererCopies()};
    Text::rendererCopies().SetBudget(0, 2);
    Texture2D::rendererCopies().SetBudget(0, 2);

    ViewObject* shown = Widgets::Create("Shown", nullptr, {1920, 1080});
    auto picture = Texture2D::Generate(32, 32, [](int x, int) {
        return x < 16 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
    });
    Image* image = Widgets::Create("Picture", shown, {400, 400}, {-400, 0})->AddComponent<Image>();
    image->texture = picture;
    Text* text = Widgets::Create("Text", shown, {800, 200}, {300, 0})->AddComponent<Text>();
    text->text = "Olá!";
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;
    auto frame = [&] { return DrawAndReadBack(*display, dir / "frame.png"); };
    auto before = frame();
    ASSERT_TRUE(before);
    EXPECT_TRUE(picture->onRenderer());
    EXPECT_GT(Text::rendererCopies().heldBytes(), 0u);

    shown->SetActive(false);
    for (int i = 0; i < 4; ++i) display->Render();
    EXPECT_FALSE(picture->onRenderer());
    EXPECT_EQ(Text::rendererCopies().heldBytes(), 0u);
    EXPECT_EQ(Texture2D::rendererCopies().heldBytes(), 0u);

    shown->SetActive(true);
    auto after = frame();
    ASSERT_TRUE(after);
    EXPECT_EQ(text->rasterCount(), 1);
    EXPECT_EQ(text->paintCount(), 2);
    int differing = 0;
    for (int y = 0; y < 1080; y += 3)
        for (int x = 0; x < 1920; x += 3) {
            Color p = before->GetPixel(x, y), q = after->GetPixel(x, y);
            differing += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.01f;
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
