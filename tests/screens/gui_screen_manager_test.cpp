/*
 * Checks how screens are looked up by class and how a screen shows or hides itself. The manager
 * searches its list for an exact class match and ignores dead entries, while a screen switches its
 * root object directly unless it has an animator, in which case it only sets triggers.
 */
#include "screens/gui_screen_manager.h"

#include <gtest/gtest.h>

#include "platform/view_object.h"
#include "test_support.h"

namespace {

class HomeScreen : public GuiScreen {};
class SpecialHomeScreen : public HomeScreen {};

TEST(GuiScreenManager, FindsAScreenByItsExactClass) {
    auto engine = MakeTestEngine();
    auto* canvas = ViewObject::Create("canvas");
    auto* manager = canvas->AddComponent<GuiScreenManager>();
    EXPECT_EQ(GuiScreenManager::instance, manager);
    auto* special = ViewObject::Create("special", canvas)->AddComponent<SpecialHomeScreen>();
    auto* home = ViewObject::Create("home", canvas)->AddComponent<HomeScreen>();
    // The null entry comes first, so the search must step over it. The derived screen stands
    // before its base, so a match that accepted derived classes would return it for HomeScreen.
    manager->screens = {nullptr, special, home};
    EXPECT_EQ(manager->GetScreenType<HomeScreen>(), home);  // the derived screen does not match
    EXPECT_EQ(manager->GetScreenType<SpecialHomeScreen>(), special);
    EXPECT_EQ(manager->GetScreenType<GuiScreen>(), nullptr);

    home->viewObject()->Destroy();
    // Destroy is deferred; the list entry goes dead only once this frame has run.
    engine->Frame();
    EXPECT_EQ(manager->GetScreenType<HomeScreen>(), nullptr);  // a destroyed screen is not found

    canvas->Destroy();
    engine->Frame();
    EXPECT_EQ(GuiScreenManager::instance, nullptr);
}

TEST(GuiScreen, ShowsAndHidesThroughItsAnimatorOrElseItsRoot) {
    auto engine = MakeTestEngine();
    auto* root = ViewObject::Create("home");
    auto* screen = root->AddComponent<HomeScreen>();
    screen->scene = root;
    screen->closedDelay = 0.5f;
    screen->SetActive(false);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(screen->ClosedDelay(), 0);  // nothing to wait for without an animator
    screen->SetView(true);
    EXPECT_TRUE(root->activeSelf());

    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Show", AnimatorParameterType::Trigger)
        .AddParameter("Hide", AnimatorParameterType::Trigger);
    // Idle has no transition that could use up a trigger, so the checks below can still read it.
    controller->AddState("Idle");
    screen->anim = root->AddComponent<Animator>();
    screen->anim->SetController(controller);
    screen->SetActive(false);
    EXPECT_TRUE(root->activeSelf());  // the animation hides it
    EXPECT_TRUE(screen->anim->IsTriggerSet("Hide"));
    EXPECT_FALSE(screen->anim->IsTriggerSet("Show"));
    EXPECT_EQ(screen->ClosedDelay(), 0.5f);
}

}  // namespace
