/*
 * Drives small visual components on a test engine and compares the resulting colors, positions,
 * sorting orders and animator parameters with values worked out by hand. Several tests build their
 * objects under an inactive parent and then activate it, because the components gather children or
 * read settings when they wake. Effects that work over time are advanced with explicit engine
 * frames. The fixture opens a preference store in a temporary folder for each test and destroys
 * the objects before closing it.
 */
#include <gtest/gtest.h>

#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/quality_settings.h"
#include "platform/gfx/slider.h"
#include "platform/gfx/widgets.h"
#include "platform/prefs.h"
#include "support/anim_helpers.h"
#include "support/brightness_effect.h"
#include "support/gui_effect.h"
#include "test_support.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Open(dir / "prefs.db"); }
    void TearDown() override {
        // The objects go first, so that a component which uses the preferences while it is
        // destroyed still finds the store open.
        engine->DestroyEverything();
        Prefs::Close();
    }
    Image* Picture(const char* name, ViewObject* parent, Color color) {
        auto* image = Widgets::Create(name, parent, {10, 10})->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // Declared before the engine and so destroyed after it: the folder with the store outlives the
    // engine.
    TempDir dir;
    std::unique_ptr<Engine> engine = MakeTestEngine();
};

TEST_F(EffectsTest, EffectsFollowTheirNumberAndRespectIgnoreMarkers) {
    ViewObject* panel = ViewObject::Create("Panel");
    // Inactive while it is built, so that GuiAlpha wakes only when the whole tree and its markers
    // are in place.
    panel->SetActive(false);
    Image* own = Picture("own", panel, {1, 0, 0, 0.8f});
    Image* chained = Picture("chain", panel, {0, 1, 0, 1});
    // A `chain` marker takes out its own graphic and those below it, so belowChain keeps its
    // opacity too.
    chained->viewObject()->AddComponent<GuiEffectIgnore>()->type = GuiEffectIgnoreType::chain;
    Image* belowChain = Picture("belowChain", chained->viewObject(), {0, 0, 1, 1});
    Image* unit = Picture("unit", panel, {0.2f, 0.2f, 0.2f, 1});
    // A `unit` marker takes out its own graphic only; belowUnit is still faded.
    unit->viewObject()->AddComponent<GuiEffectIgnore>()->type = GuiEffectIgnoreType::unit;
    Image* belowUnit = Picture("belowUnit", unit->viewObject(), {0.5f, 0.25f, 0, 1});
    auto* alpha = panel->AddComponent<GuiAlpha>();
    panel->SetActive(true);
    EXPECT_EQ(alpha->references.size(), 2u);  // own and belowUnit

    alpha->alpha = 0.5f;
    engine->Frame();
    engine->Frame();  // every frame from the stored opacity, not compounding
    // 0.8 * 0.5 = 0.4. Working from the current opacity would give 0.2 after the second frame.
    EXPECT_FLOAT_EQ(own->color.a, 0.4f);
    EXPECT_FLOAT_EQ(belowUnit->color.a, 0.5f);
    EXPECT_FLOAT_EQ(chained->color.a, 1);
    EXPECT_FLOAT_EQ(belowChain->color.a, 1);
    EXPECT_FLOAT_EQ(unit->color.a, 1);

    // The reference carries the color to start from. The image itself is at opacity 0.4 by now,
    // yet the result has the 0.8 given here.
    const GraphicReference red{own, {1, 0, 0, 0.8f}};
    GuiEffect::SetGrayscale(red, 1);
    EXPECT_EQ(own->color, (Color{1, 1, 1, 0.8f}));  // the largest channel, not the luminance
    GuiEffect::SetBrightness({belowUnit, {0.5f, 0.25f, 0, 1}}, 0.6f);
    // The level is added to each color channel and cut off at 1: 0.5 + 0.6 gives 1, 0.25 + 0.6
    // gives 0.85 and 0 + 0.6 gives 0.6. Opacity is left out of the sum.
    EXPECT_EQ(belowUnit->color, (Color{1, 0.85f, 0.6f, 1}));

    // `alpha` gathered this image when it woke, so the next frames meet a reference to a destroyed
    // graphic.
    own->viewObject()->Destroy();
    engine->Frame();
    engine->Frame();  // a destroyed graphic is skipped
}

TEST_F(EffectsTest, BrightnessSliderKeepsTheStoredLevel) {
    Prefs::SetFloat("Settings_Brightness", 0.3f);
    ViewObject* screen = ViewObject::Create("Canvas");
    screen->SetActive(false);
    auto* effect = screen->AddComponent<BrightnessEffect>();
    ViewObject* s = Widgets::Create("Brightness", screen, {400, 40});
    auto* slider = s->AddComponent<Slider>();
    // The range must contain both the stored 0.3 and the -0.25 set further down.
    slider->minValue = -0.5f;
    slider->maxValue = 0.5f;
    auto* controller = s->AddComponent<BrightnessController>();
    controller->slider = slider;
    // Connected before the screen is activated, so a change the slider reports while waking
    // already reaches ChangeValue. The stored 0.3 has to come through that unchanged.
    slider->onValueChanged.AddListener([controller](float v) { controller->ChangeValue(v); });
    screen->SetActive(true);  // the controller wakes before the filter has read the store
    engine->Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_FLOAT_EQ(effect->brightness, 0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Settings_Brightness"), 0.3f);
    EXPECT_FLOAT_EQ(ScreenFilter::brightness(), 0.3f);

    slider->SetValue(-0.25f);
    engine->Frame();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Settings_Brightness"), -0.25f);
    EXPECT_FLOAT_EQ(ScreenFilter::brightness(), -0.25f);
    effect->SetEnabled(false);  // off: the frame is drawn as it is
    EXPECT_FLOAT_EQ(ScreenFilter::brightness(), 0);
}

TEST_F(EffectsTest, AlignSpreadsChildrenAndSkipsDyingOnes) {
    ViewObject* row = ViewObject::Create("Row");
    row->SetActive(false);
    auto* align = row->AddComponent<AlignViewObject>();
    align->dimension = {4, 2};
    // The odd starting position makes it visible which axes are written: x must change, while y
    // and z must keep 7 and 3.
    for (const char* n : {"a", "b", "c"}) ViewObject::Create(n, row)->localPosition = {9, 7, 3};
    row->SetActive(true);
    // Three children split the width of 4 into four steps of 1, which puts them at -1, 0 and 1
    // around the centre.
    EXPECT_FLOAT_EQ(row->GetChild(0)->localPosition.x, -1);
    EXPECT_FLOAT_EQ(row->GetChild(1)->localPosition.x, 0);
    EXPECT_FLOAT_EQ(row->GetChild(2)->localPosition.x, 1);
    EXPECT_FLOAT_EQ(row->GetChild(2)->localPosition.y, 7);  // the vertical axis is off
    EXPECT_FLOAT_EQ(row->GetChild(2)->localPosition.z, 3);
    // Destruction waits for the end of the frame and no frame runs here, so the dying child still
    // sits at index 0. That is why b, now the first to be placed, is read at index 1.
    row->GetChild(0)->Destroy();
    ViewObject::Create("d", row);
    align->SetContent();  // b, c, d: the dying one takes no place
    EXPECT_EQ(align->contents.size(), 3u);
    EXPECT_FLOAT_EQ(row->GetChild(1)->localPosition.x, -1);
}

TEST_F(EffectsTest, OrderInLayerText) {
    struct Case {
        const char* piece;
        bool valid;
        const char* name;
        const char* value;
    };
    // Brackets and blanks around the parts are dropped. A piece without "=" is invalid and leaves
    // both texts empty; one whose value is not a number is invalid too but keeps its name and
    // value.
    for (const Case& c : {Case{"[ arm = 3 ]", true, "arm", "3"}, Case{"leg=-2", true, "leg", "-2"},
                          Case{"head", false, "", ""}, Case{"tail=x", false, "tail", "x"}}) {
        LinkValor link(c.piece);
        EXPECT_EQ(link.valid, c.valid) << c.piece;
        EXPECT_EQ(link.localization, c.name) << c.piece;
        EXPECT_EQ(link.value, c.value) << c.piece;
    }
    ViewObject* figure = ViewObject::Create("Figure");
    figure->SetActive(false);
    ViewObject* mesh = ViewObject::Create("BodyMesh", figure);
    auto* arm = ViewObject::Create("arm_left", mesh)->AddComponent<SpriteRenderer>();
    auto* leg = ViewObject::Create("leg", mesh)->AddComponent<SpriteRenderer>();
    // Lies beside BodyMesh, not below it, and must not be among the two renderers collected.
    ViewObject::Create("other", figure)->AddComponent<SpriteRenderer>();
    auto* link = figure->AddComponent<CharacterAnimationLink>();
    figure->SetActive(true);
    EXPECT_EQ(link->meshs.size(), 2u);
    // "arm" has to reach the renderer named arm_left, so the names need not be equal. The piece
    // "head" has no value and must not stop the one after it from being applied.
    link->SetOrderInLayer("[arm=4], head, [leg = -1]");
    EXPECT_EQ(arm->sortingOrder, 4);
    EXPECT_EQ(leg->sortingOrder, -1);
}

TEST_F(EffectsTest, AnimLinkChangesScreenOncePerMode) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Screen", AnimatorParameterType::Int)
        .AddParameter("ChangeScreen", AnimatorParameterType::Trigger)
        .AddParameter("Pull", AnimatorParameterType::Float);
    controller->AddState("Idle");
    ViewObject* scene = ViewObject::Create("Standings");
    auto* a = ViewObject::Create("A", scene)->AddComponent<Animator>();
    auto* b = ViewObject::Create("B", scene)->AddComponent<Animator>();
    a->SetController(controller);
    b->SetController(controller);
    auto* link = scene->AddComponent<AnimLink>();
    link->pullRopeAnims_A = {a};
    // The empty entry checks that Step passes over a null animator.
    link->pullRopeAnims_B = {b, nullptr};
    link->pullRopeKey = "Pull";
    link->pullRopeValue = 0.25f;
    link->pullRopeRopes = ViewObject::Create("Ropes", scene);
    link->crossLakeRope = ViewObject::Create("Rope", scene);
    link->gameMode = 1;
    link->Step();
    EXPECT_TRUE(a->IsTriggerSet("ChangeScreen"));
    EXPECT_EQ(a->GetInteger("Screen"), 1);
    // Cleared by hand, so that a trigger found after the second Step could only have been set by
    // that Step. The mode has not changed, so none is expected.
    a->ResetTrigger("ChangeScreen");
    link->Step();
    EXPECT_FALSE(a->IsTriggerSet("ChangeScreen"));
    EXPECT_FLOAT_EQ(a->GetFloat("Pull"), 0.25f);
    // Side B gets the rest of the pull: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(b->GetFloat("Pull"), 0.75f);
    EXPECT_TRUE(link->pullRopeRopes->activeSelf());
    EXPECT_FALSE(link->crossLakeRope->activeSelf());
    EXPECT_TRUE(link->enablePullRope);
}

TEST_F(EffectsTest, RandomChildrenKeepsOneAndToleratesNone) {
    ViewObject* empty = ViewObject::Create("Empty");
    // With no children there is nothing to pick from, and adding the component must simply do
    // nothing.
    empty->AddComponent<RandomChildren>();
    ViewObject* some = ViewObject::Create("Some");
    // The children are added while the parent is inactive, so the choice is made among all four.
    some->SetActive(false);
    for (int i = 0; i < 4; ++i) ViewObject::Create("c", some);
    some->AddComponent<RandomChildren>();
    some->SetActive(true);
    // Which child stays is random, so only the number of active ones is checked.
    int active = 0;
    for (int i = 0; i < 4; ++i) active += some->GetChild(i)->activeSelf();
    EXPECT_EQ(active, 1);
}

}  // namespace
