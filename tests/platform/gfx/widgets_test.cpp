/*
 * Drives buttons, fade groups, toggles, input fields, sliders, layout groups, scroll areas, the
 * camera and rect transforms, and checks the events and positions that come out. Pointer and
 * keyboard input goes through the fixture's EventSystem, while the test engine advances frames by
 * hand. A widget is built first, its listeners write to locals of the test, and the recorded list
 * is then compared whole, so a missing, extra or misplaced event shows. Positions are canvas units
 * with the origin at the centre and y upwards. Destruction, a toggle group's default choice and
 * the glide of a scroll area are checked after frames have run.
 */
#include "platform/gfx/widgets.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Holds the engine and the input source that the tests share. GoogleTest builds a new fixture for
// each test, so no widget or focus carries over. Members are built in declaration order and
// destroyed in reverse, so the engine exists before the event system and outlives it.
class WidgetsTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = MakeTestEngine();
    EventSystem events;

    // A button of `size` at `at` whose clicks are counted.
    Button* CountingButton(ViewObject* parent, Vec2 at, int* clicks, Vec2 size = {100, 100}) {
        ViewObject* o = Widgets::Create("Button", parent, size, at);
        // The image is what the pointer can hit; the button takes its clicks through it.
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        // The listener keeps the pointer, not the count, so the counter must outlive any click
        // sent to this button.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(WidgetsTest, TopmostHitWinsAndInactiveObjectsAreIgnored) {
    int under = 0, over = 0;
    // Both buttons cover -50..50 on each axis, so a click at (10, 10) lies inside both, and the
    // one created later is on top.
    CountingButton(nullptr, {0, 0}, &under);
    Button* top = CountingButton(nullptr, {0, 0}, &over);
    events.Click({10, 10});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    // With the top button inactive the same click reaches the one below, and the count of the top
    // one stays at 1.
    top->viewObject()->SetActive(false);
    events.Click({10, 10});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
    events.Click({500, 500});  // nothing there
    EXPECT_EQ(under, 1);
}

TEST_F(WidgetsTest, FadeGroupsBlockOrLetThePointerThrough) {
    int under = 0, inside = 0;
    CountingButton(nullptr, {0, 0}, &under);
    // The overlay has no image of its own; what covers the lower button is the button inside the
    // overlay, at the same place.
    ViewObject* overlay = Widgets::Create("Overlay", nullptr, {400, 400});
    auto group = overlay->AddComponent<CanvasGroup>();
    CountingButton(overlay, {0, 0}, &inside);

    events.Click({0, 0});
    EXPECT_EQ(inside, 1);
    group->interactable = false;  // still blocks, but its controls do nothing
    events.Click({0, 0});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(under, 0);
    group->blocksRaycasts = false;  // the pointer passes through to what lies below
    events.Click({0, 0});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(inside, 1);
}

TEST_F(WidgetsTest, PressThatLeavesBeforeReleaseDoesNotClick) {
    int clicks = 0;
    Button* b = CountingButton(nullptr, {0, 0}, &clicks);
    events.PointerMove({0, 0});
    EXPECT_TRUE(b->isPointerInside());
    // PointerDown and PointerUp take no position: they act where the last PointerMove left the
    // pointer.
    events.PointerDown();
    events.PointerMove({300, 0});
    EXPECT_FALSE(b->isPointerInside());
    events.PointerUp();
    EXPECT_EQ(clicks, 0);

    EventTrigger* trigger = b->viewObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // The first element is written as std::pair because the list takes its type from it; the bare
    // braces after it then convert. The name is copied into the listener under a new name, since a
    // structured binding cannot be captured directly before C++20.
    for (auto [ev, name] : {std::pair{&trigger->onPointerEnter, "enter"},
                            {&trigger->onPointerExit, "exit"},
                            {&trigger->onPointerDown, "down"},
                            {&trigger->onPointerUp, "up"},
                            {&trigger->onPointerClick, "click"}})
        ev->AddListener([&seen, n = name] { seen.push_back(n); });
    // The pointer still rests at (300, 0) outside the button, so this click first produces an
    // enter, and the move after it the exit.
    events.Click({0, 0});
    events.PointerMove({300, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ToggleReportsChangesOnly) {
    ViewObject* o = Widgets::Create("Toggle", nullptr, {100, 100});
    o->AddComponent<Image>();
    Toggle* t = o->AddComponent<Toggle>();
    std::vector<bool> values;
    t->onValueChanged.AddListener([&](bool v) { values.push_back(v); });
    // The toggle starts off, so this click reports true. The silent switch off below leaves no
    // false in the list, and the next click reports true again.
    events.Click({0, 0});
    t->SetIsOn(true);  // already on: no event
    t->SetIsOnWithoutNotify(false);
    events.Click({0, 0});
    // A click on a toggle that is not interactable neither changes it nor reports anything, so it
    // ends on.
    t->interactable = false;
    events.Click({0, 0});
    EXPECT_EQ(values, (std::vector<bool>{true, true}));
    EXPECT_TRUE(t->isOn());
}

TEST_F(WidgetsTest, ToggleGroupKeepsAtMostOneOn) {
    ViewObject* row = Widgets::Create("Row", nullptr, {300, 100});
    ToggleGroup* group = row->AddComponent<ToggleGroup>();
    std::vector<std::string> seen;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // Centres are at x -100, 0 and 100, so the clicks at (100, 0) below hit the third toggle.
        ViewObject* o = Widgets::Create("T" + std::to_string(i), row, {100, 100}, {-100.0f + 100 * i, 0});
        o->AddComponent<Image>();
        Toggle* t = o->AddComponent<Toggle>();
        t->SetGroup(group);
        t->onValueChanged.AddListener([&seen, i](bool v) { seen.push_back(std::to_string(i) + (v ? "+" : "-")); });
        toggles.push_back(t);
    }
    engine->Frame();  // none on and none allowed: the first one turns on
    EXPECT_EQ(group->ActiveToggle(), toggles[0]);
    events.Click({100, 0});
    events.Click({100, 0});  // the one that is on stays on
    // Refused without an event, because the group does not yet allow having none on.
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    // The toggle that loses its place reports before the one that takes it: "0-" comes ahead of
    // "2+".
    EXPECT_EQ(seen, (std::vector<std::string>{"0+", "0-", "2+"}));

    group->allowSwitchOff = true;
    events.Click({100, 0});  // now it may go off
    EXPECT_FALSE(group->AnyTogglesOn());
    // Turned on silently and then destroyed, it must leave the group's list and not linger as the
    // active one. The pointer toggles[1] must not be used after the frame below.
    toggles[1]->SetIsOnWithoutNotify(true);
    toggles[1]->viewObject()->Destroy();
    engine->Frame();
    EXPECT_EQ(group->toggles().size(), 2u);
    EXPECT_EQ(group->ActiveToggle(), nullptr);
    toggles[0]->SetIsOn(true);
    group->allowSwitchOff = false;
    // The false asks for no notification, which is why the list below ends with "0+" and has no
    // "0-" after it.
    group->SetAllTogglesOff(false);  // a reset may clear even a group that allows none
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(seen, (std::vector<std::string>{"0+", "0-", "2+", "2-", "0+"}));
}

TEST_F(WidgetsTest, InputFieldEditsAndReportsEachChange) {
    ViewObject* o = Widgets::Create("Input", nullptr, {400, 60});
    o->AddComponent<Image>();
    InputField* f = o->AddComponent<InputField>();
    std::vector<std::string> changes, ends, starts;
    f->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    f->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
    f->onSelect.AddListener([&](std::string s) { starts.push_back(s); });
    // Setting text from code reports a change even though the field has no focus yet.
    f->SetText("Ana");
    f->SetText("Ana");  // the same text: no event
    events.Click({0, 0});
    // Stops the test here if the click gave no focus, since the typing below goes to the focused
    // field.
    ASSERT_TRUE(f->isFocused());
    // Puts the caret behind the last letter, so that the "s" makes "Anas" and Backspace takes it
    // off again.
    events.PressKey(Key::End);
    events.TypeText("s");
    events.PressKey(Key::Backspace);
    events.setClipboard("Rui");
    events.PressKey(Key::SelectAll);
    events.PressKey(Key::Paste);  // a text of the same length replaces the selection
    // Three letters typed in one call make one change event, from "Rui" straight to "Ruição".
    events.TypeText("ção");
    events.Click({500, 500});  // elsewhere: editing ends
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"Ana", "Anas", "Ana", "Rui", "Ruição"}));
    EXPECT_EQ(starts, (std::vector<std::string>{"Ana"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Ruição"}));
    // "Ruição" is 6 code points but 8 bytes in UTF-8, as ç and ã take two each.
    EXPECT_EQ(f->caretPosition(), 6);  // code points, not bytes
}

TEST_F(WidgetsTest, IntegerInputKeepsDigitsAndALeadingMinus) {
    ViewObject* o = Widgets::Create("Input", nullptr, {400, 60});
    o->AddComponent<Image>();
    InputField* f = o->AddComponent<InputField>();
    f->contentType = InputField::ContentType::IntegerNumber;
    f->ActivateInputField();
    // The letter, the space and the second minus are dropped; a minus counts only at the start, so
    // what remains is "-123".
    for (const char* typed : {"-", "1", "a", "2", "-", " ", "3"}) events.TypeText(typed);
    EXPECT_EQ(f->text(), "-123");
    // Text set from code passes through the same filter as typed text.
    f->SetText("4x5");
    EXPECT_EQ(f->text(), "45");
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndDrivesItsParts) {
    ViewObject* o = Widgets::Create("Slider", nullptr, {400, 40});
    o->AddComponent<Image>();
    ViewObject* fill = Widgets::Create("Fill", o, {0, 0});
    Slider* s = o->AddComponent<Slider>();
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The slider spans x -200..200, so 100 gives (100 + 200) / 400 = 0.75 of the maximum of 10.
    events.Click({100, 0});  // three quarters along: 7.5, rounded
    // Pressed again at the same spot, the value is still 8 and no event follows; the drag beyond
    // the left end then gives 0.
    events.PointerDown();
    events.PointerMove({-300, 0});  // dragged past the start
    events.PointerUp();
    s->SetValue(0);  // the same value: no event
    // Limited to the maximum, so 10 is reported and the fill takes the slider's full width of 400.
    s->SetValue(42);
    EXPECT_EQ(values, (std::vector<float>{8, 0, 10}));
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->rect().width, 400);
}

// One arrangement to check: setup adds a layout group to an empty parent, and centres lists where
// its three children must end up, measured from the parent's centre in child order.
struct LayoutCase {
    const char* name;
    std::function<void(ViewObject*)> setup;
    std::vector<Vec2> centres;
};

TEST_F(WidgetsTest, LayoutGroupsPlaceChildren) {
    // A 400 x 300 parent; children of 100 x 50 (grid cells of 100 x 100).
    std::vector<LayoutCase> cases = {
        {"vertical",
         [](ViewObject* o) {
             // The parent's left edge is at -200 and its top at 150. With 20 of padding on the
             // left and 30 at the top, the first centre is (-200 + 20 + 50, 150 - 30 - 25) =
             // (-130, 95), and each further child sits 50 + 10 lower.
             auto g = o->AddComponent<VerticalLayoutGroup>();
             g->spacing = 10;
             g->padding = {20, 0, 30, 0};
         },
         {{-130, 95}, {-130, 35}, {-130, -25}}},
        {"horizontal centred",
         [](ViewObject* o) {
             // The row is 3 * 100 + 2 * 20 = 340 wide, so centred it starts at -170 and the first
             // centre is at -120; the step is 120.
             auto g = o->AddComponent<HorizontalLayoutGroup>();
             g->spacing = 20;
             g->childAlignment = TextAnchor::MiddleCenter;
         },
         {{-120, 0}, {0, 0}, {120, 0}}},
        {"grid",
         [](ViewObject* o) {
             // Cells replace the children's own size: the first centre is (-200 + 50, 150 - 50),
             // the second 110 to its right, and the third wraps to the next row, 110 lower.
             auto g = o->AddComponent<GridLayoutGroup>();
             g->cellSize = {100, 100};
             g->spacing = {10, 10};
             g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g->constraintCount = 2;
         },
         {{-150, 100}, {-40, 100}, {-150, -10}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewObject* parent = Widgets::Create("Parent", nullptr, {400, 300});
        c.setup(parent);
        // A child waiting to be destroyed (a list being rebuilt) takes no place.
        Widgets::Create("Dying", parent, {100, 50})->Destroy();
        for (int i = 0; i < 3; ++i) Widgets::Create("Child", parent, {100, 50});
        Widgets::Create("Hidden", parent, {100, 50})->SetActive(false);
        // Laid out at once and without a frame, so the dying child is still in the parent's list
        // when the group has to skip it.
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent->GetComponent<RectTransform>());
        for (int i = 0; i < 3; ++i) {
            // Index 0 is the dying child, hence the + 1.
            Vec3 p = parent->GetChild(i + 1)->localPosition;
            EXPECT_NEAR(p.x, c.centres[i].x, 0.01f) << "child " << i;
            EXPECT_NEAR(p.y, c.centres[i].y, 0.01f) << "child " << i;
        }
        parent->Destroy();
        // Finishes the destruction before the next case builds its own parent.
        engine->Frame();
    }
}

TEST_F(WidgetsTest, ScrollAreaStaysWithinItsContent) {
    ViewObject* area = Widgets::Create("Area", nullptr, {200, 200});
    area->AddComponent<Image>();
    ViewObject* content = Widgets::Create("Content", area, {200, 600});
    auto crt = content->GetComponent<RectTransform>();
    ScrollRect* s = area->AddComponent<ScrollRect>();
    s->content = crt;
    // The content is 400 taller than the area, so y runs from -200 at position 1 (100 - 300, top
    // edges together) to 200 at position 0.
    s->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->localPosition.y, -200);  // top edges meet
    // The wheel acts on what lies under the pointer, so the pointer is put over the area first.
    events.PointerMove({0, 0});
    events.Scroll({0, -2});  // wheel down: content moves up
    EXPECT_FLOAT_EQ(content->localPosition.y, -200 + 2 * s->scrollSensitivity);
    // Far more than the 400 units of travel; the content stops at its bottom end.
    events.Scroll({0, -100});
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(content->localPosition.y, 200);
}

// A 200 x 200 area over a 200 x 600 list, its top at the area's top (content y -200).
class ScrollDragTest : public WidgetsTest {
protected:
    ViewObject* area = Widgets::Create("Area", nullptr, {200, 200});
    ViewObject* content = Widgets::Create("Content", area, {200, 600}, {0, -200});
    // Runs while the fixture is being built and uses area and content, so it must stay declared
    // after both.
    ScrollRect* scroll = [this] {
        area->AddComponent<Image>();
        ScrollRect* s = area->AddComponent<ScrollRect>();
        s->content = content->GetComponent<RectTransform>();
        return s;
    }();
    float y() const { return content->localPosition.y; }
    // Presses, moves the pointer by `step` on each of `frames` frames, and releases.
    void Drag(Vec2 step, int frames) {
        engine->Frame();
        events.PointerMove({0, 0});
        events.PointerDown();
        for (int i = 1; i <= frames; ++i) {
            // PointerMove takes a position, not a distance, so the step is multiplied by the frame
            // number. The frame after each move gives the scroll area a time over which to measure
            // its speed.
            events.PointerMove({step.x * i, step.y * i});
            engine->Frame();
        }
        // No frame follows the release, so a test reads the position and speed as they were when
        // let go.
        events.PointerUp();
    }
};

TEST_F(ScrollDragTest, AReleasedDragGlidesOnAndSlowsDown) {
    Drag({0, 20}, 5);  // 200 units a second upwards
    float released = y();
    EXPECT_NEAR(released, -200 + 100, 0.01f);  // the pointer's whole way
    EXPECT_NEAR(scroll->velocity().y, 200, 1);
    std::vector<float> steps;
    for (int i = 0; i < 40; ++i) {
        float before = y();
        engine->Frame();
        steps.push_back(y() - before);
    }
    // At 200 units a second, 20 a frame, an unslowed glide would cover 20; slowing may take less
    // than half of that in the first frame.
    EXPECT_GT(steps[0], 10);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4f);  // slowing down
    // Compared exactly: the speed must reach zero within the 40 frames, not merely become small.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_GT(y(), released + 60);  // it went on a good way after the release
    events.Scroll({0, 1});          // the wheel stops a glide at once
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollDragTest, PastAnEndItStretchesAndSpringsBackOrStops) {
    // Pulled 150 units down past the top: it shows less than that, and springs back when let go.
    Drag({0, -30}, 6);
    // Rest is at -200, so a negative value is the distance pulled down. The pointer went 6 * 30 =
    // 180 units, and the list may follow by more than 20 but less than 100 of them.
    float stretched = y() - -200;
    EXPECT_LT(stretched, -20);
    EXPECT_GT(stretched, -100);
    for (int i = 0; i < 20; ++i) {
        engine->Frame();
        EXPECT_LE(y(), -200 + 1e-3f);  // back without overshooting the end
    }
    EXPECT_FLOAT_EQ(y(), -200);
    EXPECT_EQ(scroll->velocity().y, 0);

    // With clamping the same pull does not move the list at all.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({0, -30}, 6);
    EXPECT_FLOAT_EQ(y(), -200);
    // The pointer travels 750 units, more than the 400 the list can move, and the speed left at
    // release must not carry it beyond 200.
    Drag({0, 150}, 5);  // flung hard towards the bottom: the glide stops at the end
    for (int i = 0; i < 30; ++i) engine->Frame();
    EXPECT_FLOAT_EQ(y(), 200);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(WidgetsTest, ScrollAreaDrivesAndFollowsAHorizontalScrollbar) {
    ViewObject* area = Widgets::Create("Area", nullptr, {200, 100});
    area->AddComponent<Image>();
    // With 800 of content in a 200 area, x may run from 300 (left edges together) to -300, so 500
    // is out of range and the first frame must pull it back.
    ViewObject* content = Widgets::Create("Content", area, {800, 100}, {500, 0});  // past its left end
    ViewObject* barObject = Widgets::Create("Bar", nullptr, {200, 20}, {0, -200});
    barObject->AddComponent<Image>();
    Scrollbar* bar = barObject->AddComponent<Scrollbar>();
    bar->direction = SliderDirection::LeftToRight;
    ScrollRect* s = area->AddComponent<ScrollRect>();
    s->horizontal = true;
    s->vertical = false;
    s->content = content->GetComponent<RectTransform>();
    s->horizontalScrollbar = bar;
    engine->Frame();
    // The handle shows the visible share of the content, 200 / 800.
    EXPECT_FLOAT_EQ(bar->size(), 0.25f);
    EXPECT_FLOAT_EQ(s->horizontalNormalizedPosition(), 0);  // placed at its left end at once
    EXPECT_FLOAT_EQ(content->localPosition.x, 300);
    // Moving the bar shifts the content at once, without a frame: halfway between 300 and -300 is
    // 0. The other way round, the bar is read after a frame.
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(content->localPosition.x, 0);
    s->SetHorizontalNormalizedPosition(1);
    engine->Frame();
    EXPECT_FLOAT_EQ(bar->value(), 1);
}

TEST_F(WidgetsTest, CameraConversionsRoundTrip) {
    Camera cam;
    // The first two sizes have the canvas's 16:9 shape; the square one makes the conversions
    // account for bars as well.
    for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {1000, 1000}}) {
        cam.SetScreenSize(w, h);
        for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-960, -540, 0}, Vec3{300, -200, 5}}) {
            Vec3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world));
            EXPECT_NEAR(back.x, world.x, 1e-3);
            EXPECT_NEAR(back.y, world.y, 1e-3);
            Vec3 v = cam.WorldToViewportPoint(world);
            Vec3 viaScreen = cam.ScreenToViewportPoint(cam.ViewportToScreenPoint(v));
            EXPECT_NEAR(viaScreen.x, v.x, 1e-5);
            EXPECT_NEAR(cam.ViewportToWorldPoint(v).y, world.y, 1e-3);
        }
    }
    cam.SetScreenSize(1000, 1000);  // a square window: bars above and below the canvas
    Vec3 corner = cam.WorldToScreenPoint({-960, -540, 0});
    EXPECT_NEAR(corner.x, 0, 1e-3);
    // The 1920 units of width fit into 1000 pixels, so the canvas is 562.5 pixels high and its
    // lower edge lies (1000 - 562.5) / 2 = 218.75 above the window's bottom.
    EXPECT_NEAR(corner.y, (1000 - 1000 * 1080 / 1920.0) / 2, 1e-2);
}

TEST_F(WidgetsTest, RectTransformAnchorsAndWorldPositions) {
    ViewObject* parent = Widgets::Create("Parent", nullptr, {400, 200}, {100, 50});
    parent->localScale = {2, 2, 1};
    ViewObject* child = Widgets::Create("Child", parent, {0, 0});
    auto rt = child->GetComponent<RectTransform>();
    rt->StretchToParent(10);
    // The rectangle is in the child's own units, so the parent's scale of 2 does not show: 400 - 2
    // * 10 by 200 - 2 * 10.
    EXPECT_EQ(rt->rect(), (Rect{-190, -90, 380, 180}));
    // With both anchors on the parent's top right corner, (200, 100) from its centre, sizeDelta is
    // the size itself, and an offset of -20 each way puts the child at (180, 80).
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->sizeDelta = {40, 40};
    rt->SetAnchoredPosition({-20, -20});
    EXPECT_FLOAT_EQ(child->localPosition.x, 180);
    Vec3 w = WorldPosition(*child);
    // The parent's scale applies to the child's offset and its position is then added: 460 and
    // 210.
    EXPECT_FLOAT_EQ(w.x, 100 + 2 * 180);
    EXPECT_FLOAT_EQ(w.y, 50 + 2 * 80);
    SetWorldPosition(*child, {100, 50, 0});
    EXPECT_FLOAT_EQ(child->localPosition.x, 0);
    // The child now sits on the parent's centre, which is (-200, -100) from the corner it is
    // anchored to; the anchored position follows the move.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-200, -100}));
}

}  // namespace
