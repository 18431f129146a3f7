#include "platform/gfx/ui_builder.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/gfx/widgets.h"
#include "test_support.h"

namespace {

// The world rectangle of an object, as [x, y, w, h] (no rotation in these cases).
Rect WorldRect(ViewObject* o) {
    Vec2 c[4];
    o->GetComponent<RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

class UiBuilderTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = MakeTestEngine();
    // A 1000 x 600 panel off the canvas centre, so that anchoring is measured against it.
    ViewObject* panel = Widgets::Create("Panel", nullptr, {1000, 600}, {100, 50});
};

TEST_F(UiBuilderTest, PresetsPlaceWidgetsAgainstTheParentsEdgesWhateverTheCallOrder) {
    struct Case {
        AnchorPreset preset;
        Rect expected;  // world rectangle; the panel spans x -400..600, y -250..350
    } cases[] = {
        {AnchorPreset::Center, {50, 70, 100, 60}},        // Pos(0, 50) from the centre (100, 50)
        {AnchorPreset::TopLeft, {-390, 270, 100, 60}},    // 10 in from the left, 20 down from the top
        {AnchorPreset::TopRight, {490, 270, 100, 60}},    // 10 in from the right
        {AnchorPreset::Bottom, {50, -230, 100, 60}},      // 20 up from the bottom
        {AnchorPreset::Stretch, {-390, -230, 980, 560}},  // insets on every side
        {AnchorPreset::StretchTop, {-390, 270, 980, 60}}, {AnchorPreset::StretchLeft, {-390, -230, 100, 560}},
    };
    for (const Case& c : cases) {
        // Size, insets and anchor in two different orders give the same rectangle.
        Ui a = Ui(panel, "A").Size(100, 60).Inset(10, 10, 20, 20).Anchor(c.preset);
        Ui b = Ui(panel, "B").Anchor(c.preset).Inset(10, 10, 20, 20).Size(100, 60);
        if (c.preset == AnchorPreset::Center) a.Pos(0, 50), b.Pos(0, 50);
        EXPECT_EQ(WorldRect(a), c.expected) << static_cast<int>(c.preset);
        EXPECT_EQ(WorldRect(b), c.expected) << static_cast<int>(c.preset);
    }

    // An explicit pivot moves the rectangle around its anchor point.
    Ui p = Ui(panel, "P").Anchor(AnchorPreset::Center).Size(100, 100).Pivot(0, 0);
    EXPECT_EQ(WorldRect(p), (Rect{100, 50, 100, 100}));
}

TEST_F(UiBuilderTest, ACentredChildSitsAtItsParentsCentreWhateverThePivot) {
    const Vec2 pivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}};
    for (Vec2 pivot : pivots) {
        SCOPED_TRACE(std::to_string(pivot.x) + ", " + std::to_string(pivot.y));
        Ui parent =
            Ui(panel, "Parent").Anchor(AnchorPreset::TopLeft).Pivot(pivot.x, pivot.y).Size(400, 200).Pos(30, -30);
        const Vec2 centre = WorldRect(parent).center();
        EXPECT_EQ(WorldRect(Ui(parent, "Bare")).center(), centre);
        EXPECT_EQ(WorldRect(Ui(parent, "Sized").Size(100, 60)), (Rect{centre.x - 50, centre.y - 30, 100, 60}));
        EXPECT_EQ(WorldRect(Ui(parent, "Moved").Size(100, 60).Pos(10, -20)).center(), (centre + Vec2{10, -20}));
        EXPECT_EQ(WorldRect(Ui(parent, "Stretched").Anchor(AnchorPreset::Stretch).Inset(20)),
                  (Rect{centre.x - 180, centre.y - 80, 360, 160}));
        // A child of a corner-pivoted child of it: still centred in its own parent.
        Ui corner = Ui(parent, "Corner").Anchor(AnchorPreset::BottomLeft).Size(200, 100);
        EXPECT_EQ(WorldRect(Ui(corner, "Inner").Size(50, 50)).center(), WorldRect(corner).center());
    }
}

TEST_F(UiBuilderTest, LookPartsComeFromTheSameChain) {
    int clicks = 0;
    Ui b = Ui(panel, "Ok").Size(200, 80).Color({0, 1, 0, 1}).Label("OK", 40).Button([&] { ++clicks; });
    ASSERT_NE(b.image(), nullptr);
    EXPECT_EQ(b.image()->color, (Color{0, 1, 0, 1}));
    ASSERT_NE(b.label(), nullptr);
    EXPECT_EQ(b.label()->text, "OK");
    EXPECT_EQ(b.label()->fontSize, 40);
    EXPECT_EQ(b.label()->viewObject()->parent(), b.object());
    b.button()->onClick.Invoke();
    EXPECT_EQ(clicks, 1);

    // Relabelling through On() changes the same label, and a text object takes its colour.
    Ui::On(b).Label("Yes");
    EXPECT_EQ(b.object()->childCount(), 1);
    EXPECT_EQ(b.label()->text, "Yes");
    Ui t = Ui(panel, "Title").Text("Hi", 30).Color({1, 0, 0, 1});
    EXPECT_EQ(t.text()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(t.object()->GetComponent<Image>(), nullptr);

    // A button without a picture gets an invisible hit area, and a missing picture leaves a rectangle.
    Ui bare = Ui(panel, "Bare").Button();
    ASSERT_NE(bare.image(), nullptr);
    EXPECT_EQ(bare.image()->color.a, 0);
    Console::SetEchoToStderr(false);
    Ui missing = Ui(panel, "Missing").Picture("image/ui/no_such_picture");
    Console::SetEchoToStderr(true);
    EXPECT_EQ(missing.image()->texture, nullptr);

    // Placement read back by On() is kept when only the look changes.
    Ui placed = Ui(panel, "Placed").Anchor(AnchorPreset::TopLeft).Size(50, 50).Pos(5, -5);
    Rect before = WorldRect(placed);
    Ui::On(placed).Color({0, 0, 1, 1}).Group(0.5f);
    EXPECT_EQ(WorldRect(placed), before);
    EXPECT_FLOAT_EQ(placed.group()->alpha, 0.5f);
}

}  // namespace
