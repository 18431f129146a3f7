/*
 * Opens a headless display, builds the gallery scene and works it by clicking at canvas points,
 * then reads the outcome from the components rather than from pixels. A click only starts a change
 * of the panel, so frames are run before its animator state and alpha are compared.
 */
#include "app/gallery.h"

#include <gtest/gtest.h>

#include "platform/gfx/widgets.h"
#include "test_support.h"

namespace {

// The gallery as a user drives it: its buttons move the animated panel, and every frame draws.
TEST(GalleryTest, ShowAndHideButtonsDriveTheAnimatedPanel) {
    auto engine = MakeTestEngine(0.05);
    DisplaySettings settings;
    settings.backend = DisplayBackend::Headless;
    auto display = Display::Open(settings, nullptr);
    ASSERT_TRUE(display);
    display->Attach(*engine);
    BuildGallery();
    engine->Run(2);
    ViewObject* panel = engine->SceneRoot().FindChild("Gallery")->FindChild("Stage")->FindChild("Panel");
    ASSERT_TRUE(panel);
    auto group = panel->GetComponent<CanvasGroup>();
    auto anim = panel->GetComponent<Animator>();
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(group->alpha, 1);

    display->events().Click({110, -300});  // "Hide"
    engine->Run(10);
    EXPECT_EQ(anim->currentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(group->alpha, 0);
    display->events().Click({-110, -300});  // "Show"
    engine->Run(10);
    EXPECT_EQ(anim->currentStateName(), "Shown");
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // The language radio buttons: one on at a time.
    ViewObject* languages = engine->SceneRoot().FindChild("Gallery")->FindChild("Controls")->FindChild("Language");
    ASSERT_TRUE(languages);
    auto* english = languages->FindChild("English")->GetComponent<Toggle>();
    auto* portuguese = languages->FindChild("Português")->GetComponent<Toggle>();
    EXPECT_TRUE(english->isOn());
    // No frame runs between this click and the checks, so switching "Português" on has to switch
    // "English" off within the click itself, unlike the panel above, which gets ten frames.
    display->events().Click({-515, 115});  // "Português"
    EXPECT_TRUE(portuguese->isOn());
    EXPECT_FALSE(english->isOn());
}

}  // namespace
