/*
 * Checks how the loading scene's two screens display progress: bar fills, the file counter, the
 * percentage, the download label and which screen is visible. The fixture builds a component with
 * its screens and widgets inside a test engine; the tests call its setters and read the widgets
 * straight back. Most are tables of inputs and expected texts, so a new rule is best added as a
 * row. The last test uses a component with nothing attached.
 */
#include "content/sync/download_ui_manager.h"

#include <gtest/gtest.h>

#include "platform/gfx/image.h"
#include "platform/gfx/text.h"
#include "test_support.h"

namespace {

// The two screens with every widget, as the loading scene has them.
class DownloadUIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = MakeTestEngine();
        ui = ViewObject::Create("UI")->AddComponent<DownloadUIManager>();
        ui->loadScreen = ViewObject::Create("Load", ui->viewObject());
        ui->loadingProgressbar = Widget<Image>(ui->loadScreen.Get());
        ui->downloadScreen = ViewObject::Create("Download", ui->viewObject());
        ui->fileProgressBar = Widget<Image>(ui->downloadScreen.Get());
        ui->fileProgressText = Widget<Text>(ui->downloadScreen.Get());
        ui->downloadProgressBar = Widget<Image>(ui->downloadScreen.Get());
        ui->downloadProgressText = Widget<Text>(ui->downloadScreen.Get());
        ui->downloadLabelText = Widget<Text>(ui->downloadScreen.Get());
    }
    // Gives each widget a view object of its own below the screen, as the bars and texts are
    // separate objects.
    template <typename T>
    static T* Widget(ViewObject* parent) {
        return ViewObject::Create("Widget", parent)->AddComponent<T>();
    }
    std::unique_ptr<Engine> engine;
    // A plain pointer to a component that belongs to its view object; the fixture does not free
    // it.
    DownloadUIManager* ui = nullptr;
};

TEST_F(DownloadUIManagerTest, ProgressSetsBarsAndTexts) {
    struct Case {
        float file;
        int current, total;
        const char* files;
        float overall;
        const char* percent;
    };
    // The overall bar is current / total and ignores the file's own progress: 1 of 3 gives 33.3%
    // even with the file half done. Percentages have one decimal with halves rounded up, so 1/16 =
    // 6.25% reads 6.3%. A total of 0 does not divide: 5/0 counts as full and 0/0 as empty.
    const Case cases[] = {
        {0, 0, 15, "0/15", 0, "0.0%"},
        {0.5f, 1, 3, "1/3", 1.0f / 3, "33.3%"},
        {0.2f, 7, 15, "7/15", 7.0f / 15, "46.7%"},
        {1, 15, 15, "15/15", 1, "100.0%"},
        {0, 1, 8, "1/8", 0.125f, "12.5%"},
        {0, 1, 16, "1/16", 0.0625f, "6.3%"},
        {0, 2, 3, "2/3", 2.0f / 3, "66.7%"},
        {0, 5, 0, "5/0", 1, "100.0%"},
        {0, 0, 0, "0/0", 0, "0.0%"},
    };
    for (const Case& c : cases) {
        ui->SetDownloadProgress(c.file, c.current, c.total);
        EXPECT_FLOAT_EQ(ui->fileProgressBar->fillAmount, c.file) << c.files;
        EXPECT_EQ(ui->fileProgressText->text, c.files);
        EXPECT_NEAR(ui->downloadProgressBar->fillAmount, c.overall, 1e-6) << c.files;
        EXPECT_EQ(ui->downloadProgressText->text, c.percent) << c.files;
    }
    // Every step of a 15-file run reads "n/15".
    for (int n = 0; n <= 15; ++n) {
        ui->SetDownloadProgress(0, n, 15);
        EXPECT_EQ(ui->fileProgressText->text, std::to_string(n) + "/15");
    }
}

TEST_F(DownloadUIManagerTest, LabelNamesWhatIsDownloaded) {
    struct Case {
        const char* minigame;
        const char* id;
        const char* content;
        const char* label;
    };
    // The id follows " - " and the content " -> ", each left out when empty. The first "@" and the
    // character after it become an answer letter, @0 to A and @3 to D. Anything else after it,
    // such as 7, a whole "é" or the end of the text, vanishes with the marker. Later markers stay
    // as they are.
    const Case cases[] = {
        {"", "", "", "Download:"},
        {"Quiz", "17", "Answer @2 Sound PT", "Download: Quiz - 17 -> Answer C Sound PT"},
        {"Quiz", "", "", "Download: Quiz"},
        {"", "4", "", "Download: - 4"},
        {"MisteryBox", "9", "Tip @0 Sound EN", "Download: MisteryBox - 9 -> Tip A Sound EN"},
        {"Quiz", "3", "Answer @3 Image", "Download: Quiz - 3 -> Answer D Image"},
        {"Quiz", "3", "Answer @7 Image", "Download: Quiz - 3 -> Answer  Image"},
        {"Quiz", "3", "only the first @1 @2", "Download: Quiz - 3 -> only the first B @2"},
        {"Quiz", "3", "ends with @", "Download: Quiz - 3 -> ends with "},
        {"Quiz", "3", "accent @é!", "Download: Quiz - 3 -> accent !"},
        {"Quiz", "3", "Question Image", "Download: Quiz - 3 -> Question Image"},
    };
    for (const Case& c : cases) {
        ui->SetDownloadLabel(c.minigame, c.id, c.content);
        EXPECT_EQ(ui->downloadLabelText->text, c.label);
    }
}

TEST_F(DownloadUIManagerTest, ScreensShowOneAtATimeAndTheDownloadScreenStartsClean) {
    ui->SetDownloadLabel("Quiz", "1", "x");
    // Leaves values behind on purpose, so that the reset done by SetScreen(1) can be seen.
    ui->SetDownloadProgress(0.7f, 3, 4);
    ui->SetScreen(1);
    EXPECT_FALSE(ui->loadScreen->activeSelf());
    EXPECT_TRUE(ui->downloadScreen->activeSelf());
    EXPECT_EQ(ui->downloadLabelText->text, "Download:");
    // The clean state counts 0 of 1, which gives an empty bar and 0.0%.
    EXPECT_EQ(ui->fileProgressText->text, "0/1");
    EXPECT_EQ(ui->downloadProgressText->text, "0.0%");
    EXPECT_FLOAT_EQ(ui->fileProgressBar->fillAmount, 0);

    ui->SetScreen(0);
    EXPECT_TRUE(ui->loadScreen->activeSelf());
    EXPECT_FALSE(ui->downloadScreen->activeSelf());
    // A number that belongs to neither screen hides both.
    ui->SetScreen(2);
    EXPECT_FALSE(ui->loadScreen->activeSelf());
    EXPECT_FALSE(ui->downloadScreen->activeSelf());
}

TEST_F(DownloadUIManagerTest, LoadBarIsFullAtNinetyPercentOfTheSceneLoad) {
    // The fill is progress / 0.9 held between 0 and 1: 0.45 gives 0.5, 1 would give 1.11 and stops
    // at 1, and -0.2 stops at 0.
    const std::pair<float, float> cases[] = {{0.9f, 1}, {0.45f, 0.5f}, {0, 0}, {1, 1}, {-0.2f, 0}};
    for (auto [progress, fill] : cases) {
        ui->SetLoadProgress(progress);
        EXPECT_NEAR(ui->loadingProgressbar->fillAmount, fill, 1e-6) << progress;
    }
}

TEST_F(DownloadUIManagerTest, MissingWidgetsAreSkipped) {
    auto* bare = ViewObject::Create("Bare")->AddComponent<DownloadUIManager>();
    bare->SetScreen(1);
    bare->SetDownloadProgress(0.5f, 1, 2);
    bare->SetDownloadLabel("Quiz", "1", "@1");
    bare->SetLoadProgress(0.3f);
    // Getting here without a crash is the whole check, as there is no widget to look at.
    SUCCEED();
}

}  // namespace
