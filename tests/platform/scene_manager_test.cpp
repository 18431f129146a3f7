/*
 * Checks that an asynchronous scene load spans several frames with rising progress, replaces the
 * objects of the old scene and spares those marked as kept. Scenes are registered as functions
 * that create their objects, and the registry is shared by the process, so the test clears it at
 * both ends.
 */
#include "platform/scene_manager.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace {

TEST(SceneManager, AsyncLoadReportsProgressAndKeepsOnlyKeptObjects) {
    auto engine = MakeTestEngine();
    SceneManager::ClearRegistry();
    SceneManager::Register(0, [] { ViewObject::Create("loading"); });
    SceneManager::Register(1, [] { ViewObject::Create("game"); });
    SceneManager::LoadScene(0);
    engine->Frame();
    ASSERT_EQ(engine->SceneRoot().childCount(), 1);
    auto kept = ViewObject::Create("app");
    kept->DontDestroyOnLoad();

    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // The limit of 10 entries ends the loop if the load gets stuck.
    while (!op->isDone() && progress.size() < 10) {
        progress.push_back(op->progress());
        engine->Frame();
    }
    progress.push_back(op->progress());
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // One value is recorded before each frame and one at the end, so more than two values means at
    // least two frames.
    EXPECT_GT(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // "loading" is gone and "app" now hangs under KeptRoot, which leaves "game" as the only child
    // here.
    ASSERT_EQ(engine->SceneRoot().childCount(), 1);
    EXPECT_EQ(engine->SceneRoot().GetChild(0)->name, "game");
    EXPECT_EQ(engine->KeptRoot().GetChild(0)->name, "app");
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    // No scene is registered as 7, so no operation is returned.
    EXPECT_FALSE(SceneManager::LoadSceneAsync(7));
    SceneManager::ClearRegistry();
}

}  // namespace
