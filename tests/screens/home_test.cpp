/*
 * Covers the home screen's edition labels and the way from the introduction to the home screen.
 * The first test switches the version on GameManager and shows the screen again to see the labels
 * follow. The second builds a small manager with two real screens and runs frames of 0.1 s until
 * the introduction has had time to lead home.
 */
#include <gtest/gtest.h>

#include "catalogue/game_manager.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "screens/gui_screen_home.h"
#include "screens/gui_screen_introduction.h"
#include "screens/gui_screen_manager.h"
#include "test_support.h"

namespace {

class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Configure({dir.str(), dir.str(), false});
        Prefs::Open(dir / "prefs.db");
    }
    void TearDown() override {
        engine->DestroyEverything();
        Prefs::Close();
    }
    TempDir dir;
    std::unique_ptr<Engine> engine = MakeTestEngine(0.1);
};

TEST_F(HomeTest, EditionLabels) {
    auto* game = ViewObject::Create("GameManager")->AddComponent<GameManager>();
    ViewObject* root = ViewObject::Create("Home");
    auto* home = root->AddComponent<GuiScreenHome>();
    home->scene = root;
    ViewObject* school = ViewObject::Create("School", root);
    ViewObject* family = ViewObject::Create("Family", root);
    home->versionLabel = {school, family};
    for (GameVersion version : {GameVersion::HOME, GameVersion::SCHOOL}) {
        game->version = version;
        // The labels are chosen when the screen is shown, so a new version appears only after
        // another SetActive(true).
        home->SetActive(true);
        EXPECT_EQ(school->activeSelf(), version == GameVersion::SCHOOL);
        EXPECT_EQ(family->activeSelf(), version == GameVersion::HOME);
    }
    home->versionLabel = {school};  // a scene with one label only: no crash
    home->SetActive(true);
}

TEST_F(HomeTest, HidingTheIntroductionDoesNotStopTheWayHome) {
    ViewObject* canvas = ViewObject::Create("Canvas");
    canvas->SetActive(false);
    auto* manager = canvas->AddComponent<GuiScreenManager>();
    manager->startScreen = -1;
    ViewObject* homeRoot = ViewObject::Create("Home", canvas);
    auto* home = homeRoot->AddComponent<GuiScreenHome>();
    home->scene = homeRoot;
    ViewObject* introRoot = ViewObject::Create("Intro", canvas);
    auto* intro = introRoot->AddComponent<GuiScreenIntroduction>();
    intro->scene = introRoot;
    intro->openTime = 1;
    // The null entries keep the positions right: home must sit at 0 and the introduction at 8 to
    // match ScreenIndex.
    manager->screens = {home, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, intro};
    canvas->SetActive(true);
    manager->SetScreen(ScreenIndex::Introduction);
    for (int i = 0; i < 3; ++i) engine->Frame();
    // Hidden 0.3 s into an openTime of 1 s, directly and not through the manager. Ten more frames
    // make 1.3 s, and the change to home must still come although the introduction's own object is
    // now inactive.
    intro->SetActive(false);
    EXPECT_FALSE(introRoot->activeSelf());
    for (int i = 0; i < 10; ++i) engine->Frame();
    EXPECT_EQ(manager->currentScreen, ScreenIndex::Home);
    EXPECT_TRUE(homeRoot->activeSelf());
}

}  // namespace
