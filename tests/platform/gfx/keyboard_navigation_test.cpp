/*
 * Sends named keys to a small screen of widgets and checks where focus lands, what a press changes
 * and where the focus ring is drawn. Keys go through KeyDownByName together with the fixture's
 * EventSystem, which also supplies typed text and pointer input. The expected moves follow from
 * the positions given in SetUp, where y grows upward, so moving a control there can change the
 * results of several tests. Focus and the escape event are static and outlive a test unless
 * TearDown clears them.
 */
#include "platform/gfx/keyboard_navigation.h"

#include <gtest/gtest.h>

#include "platform/gfx/ui_builder.h"
#include "platform/gfx/ui_probe.h"
#include "platform/gfx/widgets.h"
#include "test_support.h"

namespace {

class KeyboardNavigationTest : public ::testing::Test {
protected:
    // Initialized before SetUp runs, so the engine exists by the time the widgets are created.
    std::unique_ptr<Engine> engine = MakeTestEngine();
    EventSystem events;
    std::vector<std::string> pressed;

    void SetUp() override {
        // Home: three buttons in a row, a toggle, a slider and a name input below them.
        for (const char* name : {"Play", "Settings", "Quit"})
            buttons.push_back(Ui(nullptr, name)
                                  .Size(200, 100)
                                  .Pos(-300 + 300 * static_cast<float>(buttons.size()), 200)
                                  .Color({0, 1, 0, 1})
                                  .Button([this, name] { pressed.push_back(name); })
                                  .button());
        toggle = Ui(nullptr, "Music").Size(100, 100).Pos(-300, 0).Color({1, 1, 1, 1}).object()->AddComponent<Toggle>();
        slider = Ui(nullptr, "Volume").Size(400, 60).Pos(200, 0).Color({1, 1, 1, 1}).object()->AddComponent<Slider>();
        slider->SetValue(0.5f);
        field = Ui(nullptr, "Name").Size(400, 80).Pos(0, -200).Color({1, 1, 1, 1}).object()->AddComponent<InputField>();
    }
    void TearDown() override {
        KeyboardNavigation::Focus(nullptr);
        // A listener may capture a test's local by reference, and that local is gone by now, so it
        // must not stay in the static event.
        KeyboardNavigation::onEscape.RemoveAllListeners();
        engine->DestroyEverything();
    }
    // A failed ASSERT here marks the test as failed but returns only from this helper; the test
    // body carries on.
    void Key(const char* name, bool shift = false) {
        ASSERT_TRUE(KeyboardNavigation::KeyDownByName(events, name, shift)) << name;
    }
    // Gives an empty string when nothing has focus, so a comparison fails cleanly instead of
    // dereferencing null.
    std::string Focused() const {
        Selectable* s = KeyboardNavigation::focused();
        return s ? s->viewObject()->name : "";
    }

    std::vector<Button*> buttons;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
};

TEST_F(KeyboardNavigationTest, TabAndArrowsVisitEveryControlAndEnterOrSpacePressesIt) {
    std::vector<std::string> tabbed;
    // Seven presses for six controls: the last one shows the wrap back to Play. Creation order and
    // reading order are the same here, so this list does not tell them apart.
    for (int i = 0; i < 7; ++i) {
        Key("Tab");
        tabbed.push_back(Focused());
    }
    EXPECT_EQ(tabbed, (std::vector<std::string>{"Play", "Settings", "Quit", "Music", "Volume", "Name", "Play"}));
    Key("Tab", true);
    EXPECT_EQ(Focused(), "Name") << "Shift+Tab goes back, round the end";

    Key("Up");
    EXPECT_EQ(Focused(), "Volume");
    // From Volume at x 200, Quit at 300 is closer than Settings at 0.
    Key("Up");
    EXPECT_EQ(Focused(), "Quit") << "the nearest control above";
    Key("Left");
    EXPECT_EQ(Focused(), "Settings");
    Key("Return");
    Key("Left");
    Key("Space");
    EXPECT_EQ(pressed, (std::vector<std::string>{"Settings", "Play"}));

    Key("Down");
    EXPECT_EQ(Focused(), "Music");
    Key("Space");
    EXPECT_TRUE(toggle->isOn());

    // On a slider, Left and Right change the value; Enter does not jump it.
    KeyboardNavigation::Focus(slider);
    Key("Right");
    Key("Right");
    Key("Return");
    // Two steps of 0.1 from 0.5 give 0.7, and Return in between adds nothing.
    EXPECT_NEAR(slider->value(), 0.7f, 1e-5);
    Key("Left");
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5);
}

// A scroll bar (the credits' one) moves along its own direction; the cross keys still navigate.
TEST_F(KeyboardNavigationTest, ArrowsMoveAFocusedScrollBarAlongItsDirection) {
    auto* bar = Ui(nullptr, "Bar").Size(30, 300).Pos(700, 0).Color({1, 1, 1, 1}).object()->AddComponent<Scrollbar>();
    bar->SetValue(1);  // the top
    KeyboardNavigation::Focus(bar);
    // With the default direction the top is 1, so Down lowers the value: two steps of 0.1 lead to
    // 0.8.
    Key("Down");
    Key("Down");
    EXPECT_EQ(Focused(), "Bar");
    EXPECT_NEAR(bar->value(), 0.8f, 1e-5);
    Key("Up");
    EXPECT_NEAR(bar->value(), 0.9f, 1e-5);
    // Reversing the direction makes Down raise the value, here from 0.9 to 1.
    bar->direction = SliderDirection::TopToBottom;
    Key("Down");
    EXPECT_NEAR(bar->value(), 1.0f, 1e-5);
    Key("Left");
    EXPECT_EQ(Focused(), "Volume") << "a vertical bar leaves Left and Right to navigation";
    EXPECT_NEAR(bar->value(), 1.0f, 1e-5);
}

TEST_F(KeyboardNavigationTest, TextInputKeepsItsKeysUntilTabAndEscapeIsTheScreensToUse) {
    int escapes = 0;
    KeyboardNavigation::onEscape.AddListener([&] { ++escapes; });
    Key("Escape");
    EXPECT_EQ(escapes, 1);

    KeyboardNavigation::Focus(field);
    Key("Return");  // starts editing
    ASSERT_TRUE(field->isFocused());
    events.TypeText("Ana");
    // The caret goes from the end of "Ana" to before the last letter, so Backspace removes the "n"
    // and leaves "Aa".
    Key("Left");  // the caret moves; focus stays
    Key("Backspace");
    EXPECT_EQ(field->text(), "Aa");
    Key("Escape");
    EXPECT_EQ(escapes, 1) << "Escape ends the editing, it does not go back";
    EXPECT_FALSE(field->isFocused());
    // This works only because Escape left the focus on the field. Tab then ends the editing and
    // moves on from the last control, round to Play.
    Key("Return");
    Key("Tab");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Focused(), "Play");
}

// The ring's four bars hug the focused control's rectangle: a wide one, and one inside a
// corner-pivoted, scaled parent.
TEST_F(KeyboardNavigationTest, TheRingsBarsLieAlongTheFocusedControlsEdges) {
    ViewObject* popup = Ui(nullptr, "Popup").Anchor(AnchorPreset::Stretch).Color({0, 0, 0, 0.5f});
    Button* wide = Ui(popup, "Wide").Size(900, 100).Pos(-100, 300).Color({1, 0, 0, 1}).Button().button();
    ViewObject* corner = Ui(popup, "Corner").Anchor(AnchorPreset::BottomLeft).Size(600, 300).Pos(100, 100);
    corner->localScale = {1.5f, 1.5f, 1};
    Button* inner = Ui(corner, "Inner").Size(500, 80).Color({1, 0, 0, 1}).Button().button();
    // Both are world units and do not scale with the control: Inner's 500 by 80 becomes 750 by 120
    // under the 1.5 scale, yet the gap stays 14 and the bars 8 thick.
    const float pad = 14, t = 8;  // the gap and the bar's thickness
    for (Button* control : {wide, inner}) {
        SCOPED_TRACE(control->viewObject()->name);
        KeyboardNavigation::Focus(control);
        // The ring is measured only after a frame has run with the new focus.
        engine->Frame();
        const Rect c = UiProbe::WorldRect(control->viewObject());
        auto bar = [](const char* name) {
            return UiProbe::WorldRect(UiProbe::Find(std::string("FocusRing/Ring/") + name));
        };
        // The bars lie just inside the rectangle grown by pad, so they cover the strip from 6 to
        // 14 units outside the control. Each runs the full grown length, so neighbours overlap at
        // the corners.
        EXPECT_EQ(bar("Left"), (Rect{c.x - pad, c.y - pad, t, c.height + 2 * pad}));
        EXPECT_EQ(bar("Right"), (Rect{c.xMax() + pad - t, c.y - pad, t, c.height + 2 * pad}));
        EXPECT_EQ(bar("Top"), (Rect{c.x - pad, c.yMax() + pad - t, c.width + 2 * pad, t}));
        EXPECT_EQ(bar("Bottom"), (Rect{c.x - pad, c.y - pad, c.width + 2 * pad, t}));
    }
}

TEST_F(KeyboardNavigationTest, APopupKeepsFocusToItsControlsAndTheRingFollowsFocus) {
    ViewObject* popup = Ui(nullptr, "Popup").Anchor(AnchorPreset::Stretch).Color({0, 0, 0, 0.5f});
    Ui(popup, "Close").Size(120, 120).Pos(300, 300).Color({1, 0, 0, 1}).Button();
    Ui(popup, "Credits").Size(300, 100).Pos(0, 0).Color({1, 0, 0, 1}).Button();
    std::vector<std::string> tabbed;
    // The third press wraps to Close, so none of the six controls behind the popup is reached.
    for (int i = 0; i < 3; ++i) {
        Key("Tab");
        tabbed.push_back(Focused());
    }
    EXPECT_EQ(tabbed, (std::vector<std::string>{"Close", "Credits", "Close"}));

    engine->Frame();
    ViewObject* ring = UiProbe::Find("FocusRing/Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    Rect r = UiProbe::WorldRect(ring);
    // Focus ended on Close, 120 wide, so with the gap on both sides the ring is 148 wide and
    // shares its centre.
    EXPECT_FLOAT_EQ(r.width, 120 + 2 * 14);
    EXPECT_EQ(r.center(), (Vec2{300, 300}));

    // The pointer takes over: the ring goes until the next navigation key.
    events.PointerMove({-900, -500});
    // The pointer is over none of the buttons, so the press clears focus without clicking a
    // control.
    events.PointerDown();
    engine->Frame();
    events.PointerUp();
    EXPECT_EQ(KeyboardNavigation::focused(), nullptr);
    EXPECT_FALSE(ring->activeInHierarchy());

    // With the popup gone the screen's controls come back.
    popup->SetActive(false);
    // Nothing has focus at this point, so Tab starts from the first control.
    Key("Tab");
    EXPECT_EQ(Focused(), "Play");
    // Called directly because Key asserts that the key was handled, and an unknown name returns
    // false.
    EXPECT_FALSE(KeyboardNavigation::KeyDownByName(events, "NoSuchKey"));
}

}  // namespace
