#include "scenes/loading_scene.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "catalogue/game_manager.h"
#include "content/sync/download_manager.h"
#include "content/sync/download_ui_manager.h"
#include "net_test_server.h"
#include "platform/application.h"
#include "platform/console.h"
// Not widgets.h: its UI namespace meets OpenSSL's UI type, which httplib brings in.
#include "platform/gfx/display.h"
#include "platform/gfx/event_system.h"
#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/gfx/texture.h"
#include "platform/json.h"
#include "platform/net/transfer_budget.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "scenes/game_scene.h"
#include "screens/popup_confirmation.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Quiz questions over every theme of a catalogue.
int QuizCount(const GameData& data) {
    int n = 0;
    for (const ThemeData& theme : data.themes) n += theme.quiz ? static_cast<int>(theme.quiz->size()) : 0;
    return n;
}

// A Quiz item of the server's document with `files` pictures (0 to 5) under images/<id>/.
Json QuizItem(const std::string& id, int files) {
    Json item = {{"id", id},
                 {"update_at", "2026-12-01 10:00:00"},
                 {"category", "yellow"},
                 {"unit", "Animals"},
                 {"correct_answer", "a"},
                 {"deploy_state", "1"},
                 {"question_label", "Which one is the cat?"}};
    const char* letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        item[std::string("answer_") + letters[i] + "_label"] = std::string("Animal ") + letters[i];
    if (files > 0) item["question_image"] = "images/" + id + "/question.png";
    // The question picture takes the first of the count and the answers take the rest: 5 gives the
    // question and A to D, 2 gives the question and A, and 0 or 1 gives no answer picture. More
    // than 5 would read past the letters.
    for (int i = 0; i + 1 < files; ++i)
        item[std::string("answer_") + letters[i] + "_image"] = "images/" + id + "/" + letters[i] + ".png";
    return item;
}

// The loading scene and the game scene on a fixed clock, against a loopback content server; the
// popup is answered through its buttons as a user's click would.
class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Our own application data folder: no packaged catalogue, the shipped fonts.
        fs::create_symlink(fs::path(QUIZROOM_ASSETS_DIR) / "fonts", app.path() / "fonts");
        Application::Configure({data.str(), app.str(), true});
        Prefs::Open(data / "settings.sqlite");
        Console::SetEchoToStderr(std::getenv("QUIZROOM_VERBOSE") != nullptr);
        engine = MakeTestEngine(1.0 / 30);
        // The registry is static, so entries left from elsewhere are dropped first. Indices 0 and
        // 1 are the ones LoadScene and InGameScene use.
        SceneManager::ClearRegistry();
        SceneManager::Register(0, BuildLoadingScene);
        SceneManager::Register(1, BuildGameScene);
        // Without this variable the path stays empty and Screenshot returns before rendering
        // anything.
        if (const char* dir = std::getenv("QUIZROOM_SCREENSHOTS")) shots = dir;
    }
    void TearDown() override {
        // Objects go while Prefs is still open and the registry still filled, so their teardown
        // can use both.
        engine->DestroyEverything();
        SceneManager::ClearRegistry();
        Prefs::Close();
        Console::SetEchoToStderr(true);
    }

    // A document of `items` Quiz items served with their pictures.
    void Publish(const std::vector<Json>& items) {
        Json document = {{"quizList", items}};
        server.Serve("/download", document.dump(), "application/json");
        for (auto& item : items)
            for (auto& [key, value] : item.items())
                if (key.ends_with("_image")) {
                    // The document's relative path serves as both disk path and URL path:
                    // images/1/A.png is written under the folder that is mounted at the server's
                    // root.
                    fs::path file = files.path() / value.get<std::string>();
                    fs::create_directories(file.parent_path());
                    auto picture = Texture2D::Solid(64, 48, {0.9f, 0.5f, 0.2f, 1});
                    // A failed ASSERT leaves only this helper, before the server URL is set; the
                    // calling test carries on.
                    ASSERT_EQ(IMG_SavePNG(picture->surface(), file.c_str()), 0);
                }
        server.Mount("/", files.str());
        DownloadManager::SetServerUrl(server.BaseUrl());
    }

    // Frames until `done` holds; false after 10 s of real time (the network is real).
    bool RunUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the clock, so one that already holds runs no frame and
        // cannot time out.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine->Frame();
            // Gives the network some real time between frames; engine time still advances by 1/30
            // s per frame however long this takes.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // The scene index alone is not enough, because the tests go on to read GameManager's data.
    bool InGameScene() { return SceneManager::activeSceneIndex() == 1 && GameManager::Instance(); }
    // This and Screens use the instance without a test, so call them only while the loading scene
    // is alive.
    PopupConfirmation* Popup() { return DownloadManager::Instance()->userQueryPopup.Get(); }
    DownloadUIManager* Screens() { return DownloadManager::Instance()->uiManager.Get(); }

    // Clicks a button where it is drawn, as the pointer would.
    void ClickOn(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        events.Click(WorldPosition(*button->viewObject()).xy());
    }
    void Screenshot(const std::string& name) {
        if (shots.empty()) return;
        fs::create_directories(shots);
        EXPECT_TRUE(RenderSceneToPng(shots + "/" + name + ".png"));
    }
    int StoredQuizCount() {
        auto stored = DownloadManager::GetLocalData();
        return QuizCount(stored);
    }

    // Members are destroyed in reverse order, so the engine and then the server go before the
    // folders they read from.
    TempDir data, app, files;
    NetTestServer server;
    std::unique_ptr<Engine> engine;
    EventSystem events;
    std::string shots;
};

TEST_F(LoadingSceneTest, UnreachableServerGoesStraightToTheGame) {
    DownloadManager::SetServerUrl(NetTestServer::RefusedUrl(""));
    SceneManager::LoadScene(0);
    engine->Frame();
    engine->Frame();
    ASSERT_TRUE(DownloadManager::Instance());
    // Both screens start hidden, so a load screen seen later was opened by the check itself.
    EXPECT_FALSE(Screens()->loadScreen->activeSelf());
    EXPECT_FALSE(Screens()->downloadScreen->activeSelf());
    bool loadScreenShown = false, popupShown = false, loadScreenShot = false;
    ASSERT_TRUE(RunUntil([&] {
        if (DownloadManager::Instance()) {
            // The flags latch because the screens live only for part of the wait; by the time it
            // ends they are gone with their scene.
            loadScreenShown |= Screens()->loadScreen->activeSelf();
            popupShown |= Popup()->view;
            if (!loadScreenShot && Screens()->loadScreen->activeSelf()) {
                Screenshot("load_screen");
                loadScreenShot = true;
            }
        }
        return InGameScene();
    }));
    EXPECT_TRUE(loadScreenShown);
    EXPECT_FALSE(popupShown);
    EXPECT_FALSE(DownloadManager::Instance()) << "the loading scene is gone";
}

TEST_F(LoadingSceneTest, DownloadShowsProgressAndTheGameHasTheNewQuestions) {
    // Three items of five pictures: fifteen files. Without a transfer budget each file takes a
    // frame of its own, so every step shows (a fast server otherwise gives several per frame).
    TransferBudget::SetSeconds(0);
    Publish({QuizItem("1", 5), QuizItem("2", 5), QuizItem("3", 5)});
    SceneManager::LoadScene(0);
    engine->Frame();
    engine->Frame();
    if (!Popup()->view) Screenshot("checking");
    ASSERT_TRUE(RunUntil([&] { return DownloadManager::Instance() && Popup()->view; }));
    ASSERT_TRUE(RunUntil([&] { return Popup()->viewObject()->FindChild("Content")->activeSelf(); }));
    for (int i = 0; i < 15; ++i) engine->Frame();  // let the popup finish growing
    Screenshot("download_popup");

    ClickOn(DownloadManager::Instance()->toDownloadButton);
    ClickOn(DownloadManager::Instance()->skipDownloadButton);  // too late: the first click decided
    ASSERT_TRUE(RunUntil([&] { return Screens()->downloadScreen->activeSelf(); }));
    EXPECT_FALSE(Popup()->view);

    std::vector<std::string> seen;
    ASSERT_TRUE(RunUntil([&] {
        if (!DownloadManager::Instance()) return InGameScene();
        const std::string& text = Screens()->fileProgressText->text;
        if (seen.empty() || seen.back() != text) {
            seen.push_back(text);
            if (text == "7/15") Screenshot("download_screen_7_of_15");
        }
        return InGameScene();
    }));
    EXPECT_NE(std::find(seen.begin(), seen.end(), "7/15"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "15/15"), seen.end());
    TransferBudget::SetSeconds(TransferBudget::kDefaultSeconds);
    EXPECT_EQ(StoredQuizCount(), 3);
    // The game scene's start-up load merges the stored catalogue a few frames later.
    EXPECT_TRUE(RunUntil([] { return QuizCount(GameManager::data()) == 3; }));
    engine->Frame();
    Screenshot("game_scene");
}

TEST_F(LoadingSceneTest, PlayOfflineLeavesAServerThatDoesNotAnswerAtOnce) {
    // Connects never complete, and the time-out is far beyond RunUntil's 10 s: reaching the game
    // is the button's doing.
    HangingPort silent;
    WebRequest::SetDefaultTimeouts({.connectSeconds = 120});
    DownloadManager::SetServerUrl(silent.Url(""));
    SceneManager::LoadScene(0);
    for (int i = 0; i < 3; ++i) engine->Frame();
    ViewObject* button = Screens()->viewObject()->parent()->FindChild("Checking")->FindChild("PlayOfflineButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    Screenshot("checking");
    ClickOn(Ref<Button>(button->GetComponent<Button>()));
    bool popupShown = false;
    EXPECT_TRUE(RunUntil([&] {
        if (DownloadManager::Instance()) popupShown |= Popup()->view;
        return InGameScene();
    }));
    WebRequest::SetDefaultTimeouts({});
    EXPECT_FALSE(popupShown);
}

TEST_F(LoadingSceneTest, SkipGoesToTheGameWithoutDownloading) {
    Publish({QuizItem("1", 0)});  // changed text only: no files, still asked
    SceneManager::LoadScene(0);
    ASSERT_TRUE(RunUntil([&] { return DownloadManager::Instance() && Popup()->view; }));
    engine->Frame();
    // Taken before the click, while the manager is sure to be there; the Ref is used again
    // afterwards.
    Ref<Button> download = DownloadManager::Instance()->toDownloadButton;
    ClickOn(DownloadManager::Instance()->skipDownloadButton);
    // Raises the event directly, without the pointer, so the second answer reaches the listeners
    // wherever the button is by then.
    download->onClick.Invoke();  // a later click on the other button does nothing
    bool downloadShown = false;
    ASSERT_TRUE(RunUntil([&] {
        if (DownloadManager::Instance()) downloadShown |= Screens()->downloadScreen->activeSelf();
        return InGameScene();
    }));
    EXPECT_FALSE(downloadShown);
    // The server did offer one Quiz item, so zero shows that skipping stored nothing.
    EXPECT_EQ(StoredQuizCount(), 0);
}

}  // namespace
