#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "offscreen_display.h"
#include "platform/console.h"
#include "platform/gfx/layered_picture.h"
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

    std::unique_ptr<Display> display = OpenOffscreenDisplay();

    std::shared_ptr<Texture2D> Frame(int w = 1920, int h = 1080) {
        std::string path = dir / "frame.png";
        if (display->width() != w || display->height() != h) display->Resize(w, h);
        auto frame = DrawAndReadBack(*display, path);
        EXPECT_TRUE(frame);
        return frame;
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

// A frame is not cleared under an opaque background that covers it, but the bars around a
// letterboxed canvas are: nothing of an earlier frame stays in them.
TEST_F(RenderTest, LetterboxBarsAreClearedUnderAnOpaqueBackground) {
    Camera::main()->backgroundColor = {0, 0, 1, 1};
    Box(nullptr, {2400, 1400}, {0, 0}, {1, 0, 0, 1});  // over the bars too
    auto f = Frame(1920, 1200);
    ASSERT_TRUE(f);
    // Drawing stops at the canvas: the bars (60 pixels above and below) still need the clear.
    ExpectColor(f->GetPixel(10, 10), {0, 0, 1});
    ExpectColor(f->GetPixel(10, 1190), {0, 0, 1});
    ExpectColor(f->GetPixel(960, 600), {1, 0, 0});
    Frame(1920, 1080);  // the background covers it all: no clear needed
    f = Frame(1920, 1200);
    ExpectColor(f->GetPixel(10, 10), {0, 0, 1});
    ExpectColor(f->GetPixel(10, 70), {1, 0, 0});
    Camera::main()->backgroundColor = Color::Black();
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

// Released, a text holds nothing and its next drawing makes the same picture again.
TEST_F(RenderTest, AReleasedTextDrawsAgainAsBefore) {
    Text* t = Widgets::Create("Text", nullptr, {800, 200})->AddComponent<Text>();
    t->text = "Ação É";
    t->fontSize = 80;
    t->color = {0.9f, 0.8f, 0.1f, 1};
    t->viewObject()->AddComponent<Outline>()->effectColor = {0, 0, 1, 1};
    auto before = Frame();
    t->ReleaseCaches();
    EXPECT_FALSE(t->holdsGlyphs());
    auto after = Frame();
    EXPECT_TRUE(t->holdsGlyphs());
    EXPECT_EQ(t->rasterCount(), 2);
    ASSERT_TRUE(before && after);
    int differ = 0;
    for (int y = 400; y < 680; ++y)
        for (int x = 500; x < 1420; ++x) {
            Color a = before->GetPixel(x, y), b = after->GetPixel(x, y);
            differ += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differ, 0);
}

// Under an opaque picture over the whole frame nothing shows: nothing under it is drawn, and the
// frame is not cleared first. A see-through one, or one that leaves the bars, hides nothing.
TEST_F(RenderTest, NothingUnderAnOpaqueFullScreenPictureIsDrawn) {
    Box(nullptr, {1920, 1080}, {0, 0}, {1, 0, 0, 1});
    Box(nullptr, {300, 300}, {-500, 0}, {0, 1, 0, 1});
    Image* picture = Box(nullptr, {1920, 1080}, {0, 0}, Color::White());
    picture->texture = Texture2D::Solid(16, 9, {0, 0, 1, 1});
    Box(nullptr, {200, 200}, {500, 0}, {1, 1, 0, 1});
    std::vector<RecordedCall> calls;
    auto drawn = [&] {
        calls.clear();
        display->context().recorder = &calls;
        display->Render();
        display->context().recorder = nullptr;
        std::vector<RecordedCall::Kind> kinds;
        for (const RecordedCall& c : calls)
            if (c.kind != RecordedCall::Clip) kinds.push_back(c.kind);
        return kinds;
    };
    using K = RecordedCall::Kind;
    EXPECT_EQ(drawn(), (std::vector<K>{K::Copy, K::Fill}));  // the picture, then the small box on it
    auto f = Frame();
    ExpectColor(At(*f, -500, 0), {0, 0, 1});
    ExpectColor(At(*f, 500, 0), {1, 1, 0});

    picture->color.a = 0.5f;  // see-through: the red box under it covers the frame instead
    EXPECT_EQ(drawn(), (std::vector<K>{K::Fill, K::Fill, K::Copy, K::Fill}));
    picture->color.a = 1;
    picture->rectTransform()->sizeDelta = {1900, 1080};
    EXPECT_EQ(drawn(), (std::vector<K>{K::Fill, K::Fill, K::Copy, K::Fill}));
}

// Layers fading into one another look as the same pictures stretched and blended one by one; the
// blended picture is held only while more than one layer shows.
TEST_F(RenderTest, LayeredPicturesLookAsThePicturesDrawnOneByOne) {
    auto picture = [](Color left, Color right) {
        auto t = Texture2D::Generate(16, 9, [=](int x, int) { return x < 8 ? left : right; });
        t->filterMode = Texture2D::FilterMode::Point;
        return t;
    };
    const auto base = picture({0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.9f, 0.2f, 1});
    const auto over = picture({0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.3f, 1});
    const auto top = picture({1, 1, 1, 1}, {0, 0, 0, 1});
    ViewObject* layered = Widgets::Create("Layered", nullptr, {1920, 1080});
    auto* stack = layered->AddComponent<LayeredPicture>();
    stack->layers = {{base, 1}, {over, 0}, {top, 0}};
    ViewObject* apart = Widgets::Create("Apart", nullptr, {1920, 1080});
    std::vector<Image*> images;
    for (const auto& t : {base, over, top}) {
        Image* image = Box(apart, {1920, 1080}, {0, 0}, Color::White());
        image->texture = t;
        images.push_back(image);
    }
    struct Case {
        float over, top;
        bool blends;
    };
    for (Case c : {Case{0.35f, 0, true}, Case{0.6f, 0.25f, true}, Case{1, 0.5f, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.over) + " / " + std::to_string(c.top));
        stack->layers[1].alpha = images[1]->color.a = c.over;
        stack->layers[2].alpha = images[2]->color.a = c.top;
        layered->SetActive(true), apart->SetActive(false);
        auto a = Frame();
        EXPECT_EQ(stack->blending(), c.blends);
        layered->SetActive(false), apart->SetActive(true);
        auto b = Frame();
        ASSERT_TRUE(a && b);
        for (Vec2 at : {Vec2{-700, 300}, Vec2{700, 300}, Vec2{-100, -200}, Vec2{100, -200}})
            ExpectColor(At(*a, at.x, at.y), At(*b, at.x, at.y));
    }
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
    t->color = {1, 0, 0, 1};  // a colour change costs no rasterising, one painting
    Frame();
    EXPECT_EQ(t->rasterCount(), 1);
    EXPECT_EQ(t->paintCount(), 2);
    t->color = Color::White();  // a colour it had is kept
    Frame();
    EXPECT_EQ(t->paintCount(), 2);
    t->color = {1, 0, 0, 1};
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

// Texts of several sizes share one open font a style, set to each text's size when it is used:
// measuring and drawing them in turn gives each its own size.
TEST_F(RenderTest, TextsOfSeveralSizesEachKeepTheirOwnSize) {
    auto make = [](Vec2 at, int size) {
        Text* t = Widgets::Create("Text", nullptr, {1800, 300}, at)->AddComponent<Text>();
        t->text = "Hello";
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    };
    Text* small = make({0, 350}, 40);
    Text* big = make({0, -100}, 160);
    Text* again = make({0, -400}, 40);
    const Vec2 s = small->PreferredSize(), b = big->PreferredSize(), a = again->PreferredSize();
    EXPECT_NEAR(b.x / s.x, 4, 0.3);
    EXPECT_EQ(a.x, s.x);
    EXPECT_EQ(a.y, s.y);
    auto f = Frame();
    // The lit rows of each band: the glyphs' height there.
    auto litRows = [&](int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y) {
            bool lit = false;
            for (int x = 0; x < 1920 && !lit; x += 2) lit = f->GetPixel(x, y).r > 0.5f;
            rows += lit;
        }
        return rows;
    };
    const int smallRows = litRows(40, 340), bigRows = litRows(490, 790), againRows = litRows(790, 1080);
    EXPECT_GT(smallRows, 15);
    EXPECT_NEAR(static_cast<double>(bigRows) / smallRows, 4, 0.5);
    EXPECT_NEAR(againRows, smallRows, 1);
}

// An outline or shadow baked into the text's texture looks as its shifted copies (four around,
// or one) in the effect's colour under the text in its colour did, at full and at a scaled window
// size and on a scaled object.
TEST_F(RenderTest, OutlinedOrShadowedTextLooksAsItsCopiesDrawnApart) {
    const Vec2 d{6, -3};  // whole pixels at both window sizes: the copies land where the effect does
    const Color ink{0.98f, 0.6f, 0.2f, 1}, line{0.1f, 0.1f, 0.4f, 0.6f};
    auto caption = [&](ViewObject* parent, Vec2 at, Color c) {
        Text* t = Widgets::Create("Text", parent, {900, 200}, at)->AddComponent<Text>();
        t->text = "Olá, Quizroom!";
        t->fontSize = 90;
        t->fontStyle = FontStyle::Bold;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = c;
        return t;
    };
    for (bool outline : {true, false}) {
        SCOPED_TRACE(outline ? "outline" : "shadow");
        ViewObject* scene = Widgets::Create("Scene", nullptr, {1920, 1080});
        Box(scene, {1920, 1080}, {0, 0}, {0.36f, 0.7f, 0.93f, 1});
        ViewObject* left = Widgets::Create("Baked", scene, {900, 1080}, {-480, 0});
        ViewObject* right = Widgets::Create("Apart", scene, {900, 1080}, {480, 0});
        Text* baked = caption(left, {0, 0}, ink);
        Shadow* effect =
            outline ? baked->viewObject()->AddComponent<Outline>() : baked->viewObject()->AddComponent<Shadow>();
        effect->effectColor = line;
        effect->effectDistance = d;
        const std::vector<Vec2> offsets =
            outline ? std::vector<Vec2>{{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}} : std::vector<Vec2>{d};
        std::vector<Text*> copies;
        for (Vec2 o : offsets) copies.push_back(caption(right, o, line));
        caption(right, {0, 0}, ink);

        struct Case {
            int w, h;
            float objectScale;
        };
        for (Case c : {Case{1920, 1080, 1}, Case{1280, 720, 1}, Case{1920, 1080, 0.5f}}) {
            SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + ", scale " +
                         std::to_string(c.objectScale));
            left->localScale = right->localScale = {c.objectScale, c.objectScale, 1};
            // The effect's offset is in canvas units whatever the object's scale.
            for (size_t i = 0; i < copies.size(); ++i)
                copies[i]->viewObject()->localPosition = {offsets[i].x / c.objectScale, offsets[i].y / c.objectScale,
                                                          0};
            auto f = Frame(c.w, c.h);
            ASSERT_TRUE(f);
            // The two halves side by side, pixel by pixel.
            const int half = c.w / 4;
            float sum = 0;
            int inked = 0, off = 0;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w / 2; ++x) {
                    Color a = f->GetPixel(x, y), b = f->GetPixel(x + c.w / 2, y);
                    float diff = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
                    off += diff > 0.13f;
                    sum += diff;
                    inked += std::fabs(a.b - 0.93f) > 0.1f;
                }
            EXPECT_GT(inked, 2000 * c.objectScale * c.objectScale * c.w / 1920);  // the text is there
            EXPECT_LT(off * 200, inked) << "at most an antialiased edge pixel here and there";
            EXPECT_LT(sum / (half * 2 * c.h), 0.001f);
        }
        scene->SetActive(false);
    }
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

uint32_t Crc32(const unsigned char* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void PutBe(std::vector<unsigned char>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * (bytes - 1 - i)));
}

std::vector<unsigned char> Encoded(SDL_Surface* s, bool jpeg, const std::string& work) {
    SDL_RWops* rw = SDL_RWFromFile(work.c_str(), "w+b");
    std::vector<unsigned char> out;
    if (!rw) return out;
    int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : SDL_SaveBMP_RW(s, rw, 0);
    Sint64 size = SDL_RWsize(rw);
    if (rc == 0 && size > 0) {
        out.resize(static_cast<size_t>(size));
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        SDL_RWread(rw, out.data(), 1, out.size());
    }
    SDL_RWclose(rw);
    return out;
}

// Only PNG and JPEG, told by their signature, and only sizes a picture of ours can have: the
// header is believed only after the bound, so a small file cannot ask for gigabytes.
TEST_F(RenderTest, OnlyPngAndJpegOfASaneSizeAreDecoded) {
    Texture2D small(8, 4);
    auto jpeg = Encoded(small.surface(), true, dir / "p.jpg"), bmp = Encoded(small.surface(), false, dir / "p.bmp");
    ASSERT_FALSE(jpeg.empty());
    ASSERT_FALSE(bmp.empty());
    Texture2D t(2, 2);
    ASSERT_TRUE(t.LoadImage(jpeg));
    EXPECT_EQ(t.width(), 8);

    // A PNG whose header (with a valid checksum) claims 20000 x 20000, and a JPEG frame header
    // claiming the same.
    ASSERT_TRUE(RenderSceneToPng(dir / "p.png", 16, 16));
    auto hugePng = *Resources::ReadFile(dir / "p.png");
    PutBe(hugePng, 16, 20000, 4);
    PutBe(hugePng, 20, 20000, 4);
    PutBe(hugePng, 29, Crc32(&hugePng[12], 17), 4);
    auto wide = hugePng;
    PutBe(wide, 16, 9000, 4);
    PutBe(wide, 20, 10, 4);
    PutBe(wide, 29, Crc32(&wide[12], 17), 4);
    auto hugeJpeg = jpeg;
    for (size_t i = 2; i + 9 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && (hugeJpeg[i + 1] == 0xC0 || hugeJpeg[i + 1] == 0xC2)) {
            PutBe(hugeJpeg, i + 5, 20000, 2);
            PutBe(hugeJpeg, i + 7, 20000, 2);
            break;
        }
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>";
    std::string xcf = "gimp xcf v011" + std::string(64, '\0');
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    } cases[] = {
        {"bmp", bmp, "not a PNG or JPEG"},
        {"svg", {svg.begin(), svg.end()}, "not a PNG or JPEG"},
        {"xcf", {xcf.begin(), xcf.end()}, "not a PNG or JPEG"},
        {"huge png", hugePng, "20000 × 20000"},
        {"too wide png", wide, "9000 × 10"},
        {"huge jpeg", hugeJpeg, "20000 × 20000"},
        {"jpeg without a frame", {0xFF, 0xD8, 0xFF, 0xD9}, "no picture size"},
    };
    for (auto& c : cases) {
        std::vector<std::string> lines;
        int sink = Console::AddSink([&](Console::Level, const std::string& l) { lines.push_back(l); });
        Console::SetEchoToStderr(false);
        EXPECT_FALSE(t.LoadImage(c.bytes, c.what)) << c.what;
        Console::RemoveSink(sink);
        Console::SetEchoToStderr(true);
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_EQ(t.width(), 8) << c.what;  // unchanged
    }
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
