/*
 * Checks that Resources finds files under the application's Resources folder by a name without
 * extension, both at once and in the background. The folder layout is built in temporary
 * directories and Application::Configure must point to it before the first lookup.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/application.h"
#include "test_support.h"

namespace {

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(Resources, FoundByNameWithoutExtensionAtOnceOrWithoutBlocking) {
    TempDir app, data;
    Write(app.path() / "Resources" / "image" / "cat.png", "png bytes");
    Write(app.path() / "Resources" / "InternalGameData.json", "{\"data\":{}}");
    Application::Configure({data.str(), app.str(), false});

    EXPECT_EQ(Resources::LoadText("image/cat"), "png bytes");
    // The extensions are candidates: cat.jpg does not exist, so cat.png is the one returned. With
    // .jpg alone nothing is found.
    EXPECT_EQ(Resources::Find("image/cat", {".jpg", ".png"}), (app.path() / "Resources/image/cat.png").string());
    EXPECT_FALSE(Resources::Find("image/cat", {".jpg"}));
    EXPECT_FALSE(Resources::LoadText("image/dog"));
    EXPECT_FALSE(Resources::LoadText("../outside"));
    // This names the same file that was found above, so the refusal comes from the form of the
    // path and not from a missing file.
    EXPECT_FALSE(Resources::LoadText((app.path() / "Resources/image/cat").string()));  // absolute

    // The wait loop only yields and runs no engine frames, so the load has to finish without them.
    auto request = Resources::LoadAsync("InternalGameData");
    while (!request->isDone()) std::this_thread::yield();
    EXPECT_EQ(request->text(), "{\"data\":{}}");
    auto missing = Resources::LoadAsync("Nothing");
    while (!missing->isDone()) std::this_thread::yield();
    // A missing resource still ends, with progress 1; only the empty bytes tell that it failed.
    EXPECT_FALSE(missing->bytes());
    EXPECT_FLOAT_EQ(missing->progress(), 1.0f);
}

}  // namespace
