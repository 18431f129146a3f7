#include <gtest/gtest.h>

#include <algorithm>

#include "platform/console.h"
#include "platform/gfx/render_context.h"
#include "platform/gfx/widgets.h"
#include "platform/resources.h"
#include "test_support.h"

namespace {

// Draws the current scene offscreen and reads the frame back through a real PNG file.
class RenderTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = MakeTestEngine();
    TempDir dir;

    std::unique_ptr<Display> display = [] {
        DisplaySettings s;
        s.backend = DisplayBackend::Headless;
        return Display::Open(s, nullptr);
    }();

    std::shared_ptr<Texture2D> Frame(int w = 1920, int h = 1080) {
        std::string path = dir / "frame.png";
        if (display->width() != w || display->height() != h) display->Resize(w, h);
        display->Render();
        EXPECT_TRUE(display->SavePng(path));
        auto bytes = Resources::ReadFile(path);
        return bytes ? Texture2D::Decode(*bytes) : nullptr;
    }
    // A pixel at a canvas point of a 1920 x 1080 frame.
    static Color At(const Texture2D& t, float x, float y) {
        return t.GetPixel(static_cast<int>(x + 960), static_cast<int>(540 - y));
    }
    static Image* Box(ViewObject* parent, Vec2 size, Vec2 at, Color c) {
        Image* im = Widgets::Create("Box", parent, size, at)->AddComponent<Image>();
        im->color = c;
        return im;
    }
};

void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 0.02);
    EXPECT_NEAR(got.g, want.g, 0.02);
    EXPECT_NEAR(got.b, want.b, 0.02);
}

TEST_F(RenderTest, ImageColourAndFillAmount) {
    Box(nullptr, {400, 200}, {0, 0}, {1, 0, 0, 1});
    Image* half = Box(nullptr, {400, 200}, {0, -300}, {0, 0, 1, 1});
    half->type = Image::Type::Filled;
    half->fillAmount = 0.5f;
    Image* faded = Box(nullptr, {100, 100}, {600, 0}, {1, 1, 1, 0.5f});
    (void)faded;
    auto f = Frame();
    ASSERT_TRUE(f);
    ExpectColor(At(*f, 0, 0), {1, 0, 0});
    ExpectColor(At(*f, 300, 0), {0, 0, 0});
    ExpectColor(At(*f, -150, -300), {0, 0, 1});  // filled from the left
    ExpectColor(At(*f, 150, -300), {0, 0, 0});
    ExpectColor(At(*f, 600, 0), {0.5f, 0.5f, 0.5f});  // half white over black

    half->fillMethod = Image::FillMethod::Radial360;
    half->fillOrigin = Image::Origin360Top;
    half->fillAmount = 0.25f;  // clockwise from the top: the upper right quarter
    f = Frame();
    ExpectColor(At(*f, 100, -250), {0, 0, 1});
    ExpectColor(At(*f, -100, -250), {0, 0, 0});
    ExpectColor(At(*f, 100, -350), {0, 0, 0});
}

TEST_F(RenderTest, CanvasIsLetterboxedOntoTheWindow) {
    Box(nullptr, {1920, 1080}, {0, 0}, {0, 1, 0, 1});
    Box(nullptr, {10, 10}, {-955, 535}, {1, 0, 0, 1});  // the canvas's upper-left corner
    auto f = Frame(1280, 720);                          // same shape: the canvas fills it, scaled by 2/3
    ASSERT_TRUE(f);
    ExpectColor(f->GetPixel(2, 2), {1, 0, 0});
    ExpectColor(f->GetPixel(8, 8), {0, 1, 0});
    ExpectColor(f->GetPixel(1279, 719), {0, 1, 0});
    f = Frame(1280, 1000);  // taller: bars above and below
    ExpectColor(f->GetPixel(640, 10), {0, 0, 0});
    ExpectColor(f->GetPixel(640, 500), {0, 1, 0});
    ExpectColor(f->GetPixel(2, 142), {1, 0, 0});
}

TEST_F(RenderTest, SortingOrderLiftsAnElementAboveItsSiblings) {
    Image* first = Box(nullptr, {200, 200}, {0, 0}, {1, 0, 0, 1});
    Box(nullptr, {200, 200}, {50, 0}, {0, 0, 1, 1});
    auto f = Frame();
    ExpectColor(At(*f, 20, 0), {0, 0, 1});  // tree order: the later sibling on top
    first->viewObject()->AddComponent<Canvas>()->sortingOrder = 1;
    f = Frame();
    ExpectColor(At(*f, 20, 0), {1, 0, 0});
    // Hit testing follows the drawing order.
    EventSystem events;
    EXPECT_EQ(events.RaycastTopmost({20, 0}), first);
    // A character part carries its own order, placed by its transform alone.
    ViewObject* part = ViewObject::Create("Part");
    part->localPosition = {20, 0, 0};
    part->AddComponent<SpriteRenderer>()->sprite = Texture2D::Solid(10, 10, {0, 1, 0, 1});
    f = Frame();
    ExpectColor(At(*f, 20, 0), {1, 0, 0});
    part->GetComponent<SpriteRenderer>()->sortingOrder = 2;
    f = Frame();
    ExpectColor(At(*f, 20, 0), {0, 1, 0});
}

TEST_F(RenderTest, SortingOrdersNestAsCanvasesNest) {
    // A screen (order 0) whose character part asks for order 30, and a popup (order 1) before it
    // in the tree, over the same spot.
    Image* popup = Box(nullptr, {200, 200}, {0, 0}, {1, 0, 0, 1});
    popup->viewObject()->AddComponent<Canvas>()->sortingOrder = 1;
    Image* screen = Box(nullptr, {400, 400}, {0, 0}, {0, 0, 1, 1});
    screen->viewObject()->AddComponent<Canvas>()->sortingOrder = 0;
    ViewObject* part = ViewObject::Create("Part", screen->viewObject());
    part->AddComponent<SpriteRenderer>()->sprite = Texture2D::Solid(300, 300, {0, 1, 0, 1});
    part->GetComponent<SpriteRenderer>()->sortingOrder = 30;
    Box(screen->viewObject(), {100, 100}, {0, 0}, {1, 1, 1, 1});  // a later sibling of the part
    auto f = Frame();
    ExpectColor(At(*f, 0, 0), {1, 0, 0});    // the popup stays on top of the whole screen
    ExpectColor(At(*f, 120, 0), {0, 1, 0});  // within its screen the part is above its siblings
    EventSystem events;
    EXPECT_EQ(events.RaycastTopmost({0, 0}), popup);

    // Without the screen's canvas the part's order counts at the top, above the popup.
    screen->viewObject()->GetComponent<Canvas>()->overrideSorting = false;
    f = Frame();
    ExpectColor(At(*f, 0, 0), {0, 1, 0});
}

TEST_F(RenderTest, FadeGroupsAndClippingApplyToTheSubtree) {
    ViewObject* group = Widgets::Create("Group", nullptr, {400, 400});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box(group, {100, 100}, {0, 0}, {1, 1, 1, 1});
    ViewObject* clip = Widgets::Create("Clip", nullptr, {100, 100}, {500, 0});
    clip->AddComponent<RectMask2D>();
    Box(clip, {300, 100}, {0, 0}, {0, 1, 0, 1});
    auto f = Frame();
    ExpectColor(At(*f, 0, 0), {0.5f, 0.5f, 0.5f});
    ExpectColor(At(*f, 500, 0), {0, 1, 0});
    ExpectColor(At(*f, 580, 0), {0, 0, 0});  // outside the mask
    ScreenFilter::SetBrightness(-0.5f);
    f = Frame();
    ScreenFilter::SetBrightness(0);
    ExpectColor(At(*f, 500, 0), {0, 0.5f, 0});
}

// What lies wholly outside a clip (rows scrolled away) is not drawn at all; what reaches into it is.
TEST_F(RenderTest, GraphicsOutsideTheirClipAreSkipped) {
    ViewObject* clip = Widgets::Create("Clip", nullptr, {200, 200});
    clip->AddComponent<RectMask2D>();
    Image* inside = Box(clip, {40, 40}, {0, -80}, {1, 0, 0, 1});
    Image* away = Box(clip, {200, 100}, {0, 400}, {0, 1, 0, 1});
    Image* edge = Box(clip, {100, 100}, {-140, 80}, {0, 0, 1, 1});  // half inside
    // A one-line text whose rectangle is outside but whose glyphs run into the clip.
    Text* overflow = Widgets::Create("Long", clip, {20, 60}, {-150, 0})->AddComponent<Text>();
    overflow->text = "WWWWWWWW";
    overflow->fontSize = 60;
    overflow->wrap = false;
    overflow->alignment = TextAnchor::MiddleLeft;
    for (int i = 0; i < 2; ++i) {  // the second time with the text's measured extent
        auto f = Frame();
        int lit = 0;
        for (int x = -100; x < 100; ++x) lit += At(*f, x, 0).r > 0.5f;
        EXPECT_GT(lit, 20);
        ExpectColor(At(*f, 0, -80), {1, 0, 0});
        ExpectColor(At(*f, -95, 80), {0, 0, 1});
    }
    SceneWalk walk;
    walk.Collect(false);
    auto drawn = [&](Graphic* g) {
        return std::any_of(walk.items.begin(), walk.items.end(), [g](const DrawItem& d) { return d.graphic == g; });
    };
    EXPECT_TRUE(drawn(inside));
    EXPECT_TRUE(drawn(edge));
    EXPECT_TRUE(drawn(overflow));
    EXPECT_FALSE(drawn(away));
    clip->GetComponent<RectTransform>()->sizeDelta = {200, 1000};  // the clip grows: it is back
    walk.Collect(false);
    EXPECT_TRUE(drawn(away));
}

TEST_F(RenderTest, TextDrawsGlyphsAndIsRasterisedOnce) {
    ViewObject* o = Widgets::Create("Text", nullptr, {800, 200});
    Text* t = o->AddComponent<Text>();
    t->text = "Ação É";
    t->fontSize = 100;
    t->alignment = TextAnchor::MiddleCenter;
    auto count = [&](const Texture2D& f) {
        int lit = 0;
        for (int y = 440; y < 640; ++y)
            for (int x = 560; x < 1360; ++x) lit += f.GetPixel(x, y).r > 0.5f;
        return lit;
    };
    auto f = Frame();
    EXPECT_GT(count(*f), 2000);
    EXPECT_EQ(t->rasterCount(), 1);
    t->color = {1, 0, 0, 1};  // a colour change costs no rasterising
    Frame();
    EXPECT_EQ(t->rasterCount(), 1);
    for (float scale : {0.96f, 1.04f, 1.0f}) {  // close to full size: the same glyphs
        o->localScale = {scale, scale, 1};
        Frame();
    }
    EXPECT_EQ(t->rasterCount(), 1);
    o->localScale = {0.5f, 0.5f, 1};
    Frame();
    EXPECT_EQ(t->rasterCount(), 2);
    t->text = "";
    f = Frame();
    EXPECT_EQ(count(*f), 0);
}

// The selection is a highlight behind the glyphs; the caret a thin bar after the glyph at it.
TEST_F(RenderTest, InputFieldHighlightsTheSelectionAndBlinksACaretBar) {
    ViewObject* o = Widgets::Create("Input", nullptr, {800, 240});
    o->AddComponent<Image>()->color = Color::White();
    ViewObject* textObject = Widgets::Create("Text", o, {760, 200}, {0, 0});
    Text* text = textObject->AddComponent<Text>();
    text->fontSize = 80;
    text->color = {0, 0, 0, 1};
    text->alignment = TextAnchor::MiddleLeft;
    InputField* f = o->AddComponent<InputField>();
    f->textComponent = text;
    f->SetText("Ação");
    display->events().Click({0, 0});          // focus selects it all
    display->events().PointerMove({0, 500});  // no highlight tint on the field
    engine->Frame();
    Frame();  // drawn once, so the next placement measures at the drawn size
    engine->Frame();
    EXPECT_EQ(text->text, "Ação");  // nothing drawn into the text itself
    ASSERT_TRUE(f->selectionGraphic());
    EXPECT_FALSE(f->caretGraphic() && f->caretGraphic()->viewObject()->activeSelf());
    Rect all = text->CharacterSpan(0, 4);
    EXPECT_NEAR(all.x, -380, 1);  // from the text's left edge ...
    EXPECT_GT(all.width, 100);
    auto frame = Frame();
    Color sel = f->selectionColor;
    Color want{1 + (sel.r - 1) * sel.a, 1 + (sel.g - 1) * sel.a, 1 + (sel.b - 1) * sel.a};
    ExpectColor(At(*frame, all.x + 3, all.y + 2), want);             // behind the text, below the glyphs
    ExpectColor(At(*frame, all.xMax() + 20, all.y + 2), {1, 1, 1});  // ... to its last glyph
    EXPECT_EQ(textObject->GetSiblingIndex(), f->selectionGraphic()->viewObject()->GetSiblingIndex() + 1);

    display->events().TypeText("Rui");  // typing replaces the selection
    engine->Frame();
    EXPECT_EQ(f->text(), "Rui");
    EXPECT_FALSE(f->selectionGraphic()->viewObject()->activeSelf());
    ASSERT_TRUE(f->caretGraphic());
    Rect caret = RectTransform::Of(f->caretGraphic()->viewObject())->rect();
    Vec3 at = f->caretGraphic()->viewObject()->localPosition;
    float after = text->CharacterSpan(3, 3).x;
    EXPECT_NEAR(at.x, after, 0.01f);  // just after the "i"
    EXPECT_FLOAT_EQ(caret.width, f->caretWidth);
    frame = Frame();
    ExpectColor(At(*frame, at.x, 0), {0, 0, 0});
    ExpectColor(At(*frame, at.x + 8, 0), {1, 1, 1});  // thin
    for (int i = 0; i < 5; ++i) engine->Frame();      // half a second later it is off
    frame = Frame();
    ExpectColor(At(*frame, at.x, 0), {1, 1, 1});
    display->events().PressKey(Key::Home);  // a key shows it again at once, at the start
    engine->Frame();
    EXPECT_TRUE(f->caretGraphic()->viewObject()->activeSelf());
    EXPECT_LT(f->caretGraphic()->viewObject()->localPosition.x, after - 50);
}

TEST_F(RenderTest, PicturesDecodeOrReportWhyNot) {
    std::vector<std::string> lines;
    int sink = Console::AddSink([&](Console::Level, const std::string& l) { lines.push_back(l); });
    Console::SetEchoToStderr(false);
    // A real PNG, written by the one-frame screenshot helper.
    Box(nullptr, {1920, 1080}, {0, 0}, {0, 0, 1, 1});
    std::string path = dir / "frame.png";
    ASSERT_TRUE(RenderSceneToPng(path, 64, 36));
    Texture2D t(2, 2);
    auto bytes = Resources::ReadFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(t.LoadImage(*bytes));
    EXPECT_EQ(t.width(), 64);  // takes the picture's size
    EXPECT_EQ(t.height(), 36);
    EXPECT_FALSE(t.LoadImage({'n', 'o', 't', ' ', 'p', 'n', 'g'}, "cat.png"));
    EXPECT_EQ(t.width(), 64);  // unchanged
    EXPECT_EQ(Texture2D::Decode({1, 2, 3}), nullptr);
    EXPECT_EQ(Texture2D::Load("image/no-such-picture"), nullptr);
    Console::RemoveSink(sink);
    Console::SetEchoToStderr(true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("cat.png"), std::string::npos);
    EXPECT_NE(lines[2].find("image/no-such-picture"), std::string::npos);
}

TEST_F(RenderTest, HeadlessDisplayRendersFramesAndCapturesTheLast) {
    DisplaySettings settings;
    settings.backend = DisplayBackend::Headless;
    std::string error;
    display = Display::Open(settings, &error);
    ASSERT_TRUE(display) << error;
    EXPECT_TRUE(display->headless());
    EXPECT_EQ(Camera::main()->pixelWidth(), 1920);
    display->Attach(*engine);
    Box(nullptr, {1920, 1080}, {0, 0}, {1, 1, 0, 1});
    display->CaptureFrame(dir / "shot.png", 3);
    engine->Run(3);
    EXPECT_FALSE(display->captureFailed());
    auto bytes = Resources::ReadFile(dir / "shot.png");
    ASSERT_TRUE(bytes);
    auto shot = Texture2D::Decode(*bytes);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 1920);
    ExpectColor(shot->GetPixel(960, 540), {1, 1, 0});
}

}  // namespace
