#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "offscreen_display.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/gfx/render_context.h"
#include "platform/gfx/widgets.h"
#include "platform/resources.h"
#include "test_support.h"

namespace {

// Pictures drawn offscreen and read back through a real PNG file, as the game's frames are.
class TextureTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = MakeTestEngine();
    TempDir dir;
    std::unique_ptr<Display> display = OpenOffscreenDisplay();

    std::shared_ptr<Texture2D> Frame() {
        std::string path = dir / "frame.png";
        auto frame = DrawAndReadBack(*display, path);
        EXPECT_TRUE(frame);
        return frame;
    }
    // A PNG of 64 x 36 pixels: blue on the left half, yellow on the right.
    std::vector<unsigned char> TwoColourPng() {
        ViewObject* left = Widgets::Create("Left", nullptr, {960, 1080}, {-480, 0});
        left->AddComponent<Image>()->color = {0, 0, 1, 1};
        ViewObject* right = Widgets::Create("Right", nullptr, {960, 1080}, {480, 0});
        right->AddComponent<Image>()->color = {1, 1, 0, 1};
        std::string path = dir / "two.png";
        EXPECT_TRUE(RenderSceneToPng(path, 64, 36));
        left->Destroy();
        right->Destroy();
        engine->Frame();
        return *Resources::ReadFile(path);
    }
    static Image* Picture(std::shared_ptr<Texture2D> texture, Vec2 size = {1920, 1080}, Vec2 at = {0, 0}) {
        Image* image = Widgets::Create("Picture", nullptr, size, at)->AddComponent<Image>();
        image->texture = std::move(texture);
        return image;
    }
};

void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 0.02);
    EXPECT_NEAR(got.g, want.g, 0.02);
    EXPECT_NEAR(got.b, want.b, 0.02);
}

// The renderer's copy is the only one kept; the bytes give the pixels back to a new renderer
// (a resized offscreen display makes one) and to GetPixel.
TEST_F(TextureTest, DecodedPictureLetsGoOfItsPixelsAndIsDecodedAgainWhenNeeded) {
    auto picture = Texture2D::Decode(TwoColourPng());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->holdsPixels());
    EXPECT_TRUE(picture->opaque());
    Picture(picture);
    auto f = Frame();
    EXPECT_FALSE(picture->holdsPixels());
    ExpectColor(f->GetPixel(100, 540), {0, 0, 1});
    ExpectColor(f->GetPixel(1800, 540), {1, 1, 0});

    display->Resize(1280, 720);
    f = Frame();
    ExpectColor(f->GetPixel(100, 360), {0, 0, 1});
    ExpectColor(f->GetPixel(1200, 360), {1, 1, 0});
    EXPECT_EQ(picture->width(), 64);
    ExpectColor(picture->GetPixel(60, 10), {1, 1, 0});

    // Pixels set are the picture's own from then on: kept, and what every renderer gets.
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 32; ++x) picture->SetPixel(x, y, {1, 0, 0, 1});
    picture->Apply();
    f = Frame();
    EXPECT_TRUE(picture->holdsPixels());
    ExpectColor(f->GetPixel(100, 360), {1, 0, 0});
    display->Resize(1920, 1080);
    ExpectColor(Frame()->GetPixel(100, 540), {1, 0, 0});
}

// A picture drawn by code is made when first drawn, not before, lets go of its pixels once the
// renderer has them, and makes them again for a new renderer and for GetPixel.
TEST_F(TextureTest, GeneratedPictureIsMadeWhenNeededAndLetsGoOfItsPixels) {
    int calls = 0;
    auto picture = Texture2D::Generate(64, 36, [&calls](int x, int) {
        ++calls;
        return x < 32 ? Color{0, 0, 1, 1} : Color{1, 1, 0, 1};
    });
    EXPECT_EQ(picture->width(), 64);
    EXPECT_FALSE(picture->holdsPixels());
    Image* image = Picture(picture);
    image->color = {1, 1, 1, 0};  // nothing shows: nothing is made for it
    Frame();
    EXPECT_EQ(calls, 0);

    image->color = Color::White();
    auto f = Frame();
    EXPECT_EQ(calls, 64 * 36);
    EXPECT_FALSE(picture->holdsPixels());
    ExpectColor(f->GetPixel(100, 540), {0, 0, 1});
    ExpectColor(f->GetPixel(1800, 540), {1, 1, 0});

    display->Resize(1280, 720);
    ExpectColor(Frame()->GetPixel(1200, 360), {1, 1, 0});
    ExpectColor(picture->GetPixel(10, 10), {0, 0, 1});
    EXPECT_EQ(calls, 3 * 64 * 36);
}

// An opaque picture is drawn without blending only while nothing fades it or makes it see-through.
TEST_F(TextureTest, OpaquePicturesStillFadeAndTurnSeeThroughWhenPixelsAreCleared) {
    Widgets::Create("Under", nullptr, {1920, 1080})->AddComponent<Image>()->color = {1, 0, 0, 1};
    auto picture = Texture2D::Decode(TwoColourPng());
    ASSERT_TRUE(picture);
    Image* image = Picture(picture);
    ExpectColor(Frame()->GetPixel(100, 540), {0, 0, 1});

    image->color = {1, 1, 1, 0.5f};
    ExpectColor(Frame()->GetPixel(100, 540), {0.5f, 0, 0.5f});
    image->color = Color::White();
    image->viewObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    ExpectColor(Frame()->GetPixel(100, 540), {0.5f, 0, 0.5f});
    image->viewObject()->GetComponent<CanvasGroup>()->alpha = 1;

    picture->SetPixel(0, 0, Color::Clear());
    picture->Apply();
    EXPECT_FALSE(picture->opaque());
    auto f = Frame();
    ExpectColor(f->GetPixel(10, 10), {1, 0, 0});
    ExpectColor(f->GetPixel(100, 540), {0, 0, 1});
}

// A packaged picture is decoded when it is first drawn; its header alone gives its size, and a
// body that does not decode then draws nothing and says so once.
TEST_F(TextureTest, PackagedPicturesAreDecodedWhenFirstDrawn) {
    auto png = TwoColourPng();
    std::filesystem::create_directories(dir.path() / "app" / "Resources" / "image");
    auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
        std::ofstream(dir.path() / "app" / "Resources" / "image" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("two.png", png);
    auto broken = png;
    broken.resize(60);  // the header and a little more
    write("broken.png", broken);
    Application::Configure({dir / "data", dir / "app", false});

    auto good = Texture2D::Load("image/two");
    ASSERT_TRUE(good);
    EXPECT_FALSE(good->holdsPixels());
    EXPECT_EQ(good->width(), 64);
    EXPECT_EQ(good->height(), 36);
    EXPECT_EQ(Texture2D::Load("image/two"), good);

    std::vector<std::string> lines;
    int sink = Console::AddSink([&](Console::Level, const std::string& l) { lines.push_back(l); });
    Console::SetEchoToStderr(false);
    auto bad = Texture2D::Load("image/broken");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->width(), 64);
    EXPECT_TRUE(lines.empty());

    Widgets::Create("Under", nullptr, {1920, 1080})->AddComponent<Image>()->color = {1, 0, 0, 1};
    Picture(good, {960, 1080}, {-480, 0});
    Picture(bad, {960, 1080}, {480, 0});
    auto f = Frame();
    Frame();
    Console::RemoveSink(sink);
    Console::SetEchoToStderr(true);
    ExpectColor(f->GetPixel(20, 540), {0, 0, 1});
    ExpectColor(f->GetPixel(900, 540), {1, 1, 0});
    ExpectColor(f->GetPixel(1500, 540), {1, 0, 0});  // nothing drawn over the red
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("image/broken"), std::string::npos) << lines[0];
    Texture2D::ClearCache();
    Application::Configure({dir / "data", {}, false});
}

}  // namespace
