// The loading scene's download manager: the question, the user's answer, the download screen and
// the load of the game scene, in a small scene of its own.

#include "content/sync/check_network.h"
#include "content/sync/download_ui_manager.h"
#include "platform/gfx/image.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/scene_manager.h"
#include "screens/popup_confirmation.h"
#include "sync_fixture.h"

namespace {

// Each test publishes content, builds the loading scene and runs frames, which start the manager
// and its check. It then answers through the buttons and waits for the game scene. Loading the
// game scene removes the loading scene, so the references to its widgets may be followed only
// before that.
class SyncLoading : public SyncFixture {
protected:
    void SetUp() override {
        SyncFixture::SetUp();
        // Scene 1 is only a callback that counts its loads, so a test can see the game scene being
        // loaded without building one.
        SceneManager::Register(1, [this] { gameScenes++; });
    }
    void TearDown() override {
        // The registered callback captures this fixture, so it is dropped before the base class
        // takes the rest down.
        SceneManager::ClearRegistry();
        SyncFixture::TearDown();
    }

    template <typename T>
    static T* Widget(const std::string& name, ViewObject* parent) {
        return ViewObject::Create(name, parent)->AddComponent<T>();
    }

    // The scene: the manager, its popup with the two buttons, and the two screens.
    DownloadManager* BuildScene(bool withPopup = true) {
        ViewObject* root = ViewObject::Create("loading");
        ViewObject* popupObject = ViewObject::Create("popup", root);
        // The popup starts hidden, so finding it active later means that the manager has opened
        // it.
        popupObject->SetActive(false);
        popup = popupObject->AddComponent<PopupConfirmation>();
        download = Widget<Button>("download", popupObject);
        skip = Widget<Button>("skip", popupObject);
        ui = ViewObject::Create("ui", root)->AddComponent<DownloadUIManager>();
        ui->loadScreen = ViewObject::Create("load screen", ui->viewObject());
        ui->downloadScreen = ViewObject::Create("download screen", ui->viewObject());
        ui->fileProgressText = Widget<Text>("files", ui->downloadScreen.Get());
        ui->downloadProgressText = Widget<Text>("percent", ui->downloadScreen.Get());
        ui->downloadLabelText = Widget<Text>("label", ui->downloadScreen.Get());
        ui->downloadProgressBar = Widget<Image>("bar", ui->downloadScreen.Get());
        auto* manager = ViewObject::Create("manager", root)->AddComponent<DownloadManager>();
        // Without a popup only this link is left out. The popup object still stands in the scene,
        // so a test can check that it was never opened.
        if (withPopup) manager->userQueryPopup = popup;
        manager->toDownloadButton = download;
        manager->skipDownloadButton = skip;
        manager->uiManager = ui;
        return manager;
    }

    // Follows the popup reference without testing it, so call it only while the loading scene
    // still exists.
    bool PopupShown() const { return popup->view && popup->viewObject()->activeSelf(); }

    // Runs until the game scene has loaded (the loading scene is gone then); notes whether the
    // popup ever showed.
    bool RunToGame() {
        return RunUntil([&] {
            // Latches: once the popup has been seen, the flag stays set until a test clears it.
            // The reference is tested first because this also runs after the load, when the popup
            // is gone.
            asked |= popup && popup->view;
            return gameScenes > 0;
        });
    }

    int gameScenes = 0;
    bool asked = false;
    Ref<PopupConfirmation> popup;
    Ref<Button> download, skip;
    Ref<DownloadUIManager> ui;
};

TEST_F(SyncLoading, NewItemsAskThenDownloadWithProgressThenLoadTheGame) {
    Publish(Document(Json::array({QuizItem("q1"), QuizItem("q2")})));
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }));
    EXPECT_FALSE(ui->downloadScreen->activeSelf());
    // Two Quiz items of 15 files each make 30.
    EXPECT_TRUE(HasLine("Not has Log instance => msg: [Has 30 files to downloading]"));
    EXPECT_TRUE(HasLine("Not has Log instance => msg: [Loadind Data result: UserChoice]"));

    download->onClick.Invoke();
    std::vector<std::string> files;
    std::string percent;
    ASSERT_TRUE(RunUntil([&] {
        // This has to come before the widgets are read, since they go away with the loading scene.
        // The last texts kept are therefore those from the final pass before the load.
        if (gameScenes > 0) return true;
        const std::string& text = ui->fileProgressText->text;
        // Keeps a text only when it differs from the one before, so the strict comparison below is
        // not upset by frames in which no file arrived.
        if (!text.empty() && (files.empty() || files.back() != text)) files.push_back(text);
        percent = ui->downloadProgressText->text;
        return false;
    }));
    // Several files may come in one frame; what a frame shows only counts up.
    ASSERT_FALSE(files.empty());
    // The conversion stops at the slash, so "7/30" is read as 7.
    for (size_t i = 1; i < files.size(); ++i) EXPECT_LT(std::stoi(files[i - 1]), std::stoi(files[i]));
    EXPECT_EQ(files.back(), "30/30");
    EXPECT_EQ(percent, "100.0%");
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"Animals/q1", "Animals/q2"}));
    EXPECT_TRUE(HasLine("Not has Log instance => msg: [Loading game scene]"));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
}

TEST_F(SyncLoading, SkippingLoadsTheGameHalfASecondLaterAndKeepsTheRemovals) {
    Publish(Document(Json::array({QuizItem("q1")})));
    Sync();
    Json gone = QuizItem("q1");
    gone["deploy_state"] = "0";
    Publish(Document(Json::array({gone, QuizItem("q2")})));
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }));
    // The check itself applies the removals: q1 and its picture are gone while the question is
    // still open, so the answer cannot bring them back.
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_FALSE(HasStored("images/quiz/q1.png"));

    skip->onClick.Invoke();
    engine->Frame();  // 0.1 s of the 0.5 s wait
    EXPECT_FALSE(ui->loadScreen->activeSelf());
    // Six more frames of 0.1 s bring the clock to 0.7 s at most, past the 0.5 s wait, so a longer
    // delay fails here.
    ASSERT_TRUE(RunUntil([&] { return ui->loadScreen->activeSelf(); }, 6));
    EXPECT_FALSE(ui->downloadScreen->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return gameScenes > 0; }, 10));
    EXPECT_EQ(server.Requests("/images/quiz/q2.png"), 0);
    EXPECT_TRUE(StoredIds().empty());
}

TEST_F(SyncLoading, OnlyTheFirstClickCounts) {
    Publish(Document(Json::array({QuizItem("q1")})));
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }));
    download->onClick.Invoke();
    skip->onClick.Invoke();
    download->onClick.Invoke();
    // After the clicks neither button has a listener left, so the later ones could start neither a
    // skip nor a second download. The single request for the picture below confirms it.
    EXPECT_EQ(download->onClick.Count(), 0u);
    EXPECT_EQ(skip->onClick.Count(), 0u);
    ASSERT_TRUE(RunUntil([&] { return gameScenes > 0; }));
    EXPECT_EQ(server.Requests("/images/quiz/q1.png"), 1);
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"Animals/q1"});
}

TEST_F(SyncLoading, WithoutAPopupTheContentIsDownloadedWithoutAsking) {
    Publish(Document(Json::array({QuizItem("q1")})));
    BuildScene(false);
    ASSERT_TRUE(RunToGame());
    EXPECT_FALSE(asked);
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"Animals/q1"});
}

TEST_F(SyncLoading, AChangeWithoutFilesStillAsks) {
    Json item = QuizItem("q1");
    for (auto& [key, value] : item.items())
        if (IsMediaKey(key)) value = "";
    Publish(Document(Json::array({item})));
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }));
    // With every media path blank there is nothing to fetch, but the record itself is new, and
    // that is enough to ask.
    EXPECT_TRUE(HasLine("Not has Log instance => msg: [Has 0 files to downloading]"));
    download->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return gameScenes > 0; }));
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"Animals/q1"});
}

TEST_F(SyncLoading, NothingToOfferOrNoServerLoadsTheGameAtOnce) {
    // The reachable round goes first because the refused address set in the second one is not put
    // back inside the loop.
    for (bool reachable : {true, false}) {
        SCOPED_TRACE(reachable ? "nothing new" : "no server");
        Publish(Document());
        if (!reachable) DownloadManager::SetServerUrl(NetTestServer::RefusedUrl(""));
        gameScenes = 0;
        // Both rounds expect the same console line, so the first round's copy must not be left to
        // satisfy the second.
        lines.clear();
        asked = false;
        BuildScene();  // the first round's scene has given way to the game scene
        ASSERT_TRUE(RunToGame());
        EXPECT_FALSE(asked);
        EXPECT_TRUE(HasLine("Not has Log instance => msg: [Loadind Data result: IgnoreDownload]"));
    }
}

TEST_F(SyncLoading, AFalseFlagEmptiesThatListAndRemovesWhatWasStoredOfIt) {
    Publish(Document(Json::array({QuizItem("q1")}), Json::array({MisteryBoxItem("b1")})));
    Sync();
    ASSERT_EQ(StoredIds().size(), 2u);
    DownloadManager* manager = BuildScene();
    // Set before any frame has run, so the manager's check already sees the flag.
    manager->downloadQuiz = false;
    ASSERT_TRUE(RunToGame());
    // The emptied quiz list makes the stored q1 count as withdrawn, while b1 is unchanged on the
    // server and stays.
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"Animals/b1"});
    EXPECT_FALSE(HasStored("images/quiz/q1.png"));
    EXPECT_FALSE(asked);  // nothing left to offer
}

TEST_F(SyncLoading, CheckNetworkWritesWhatItSawLastFrame) {
    auto* check = ViewObject::Create("check")->AddComponent<CheckNetwork>();
    engine->Frame();
    // The first frame writes the text while it is still empty and then sets it. The second frame
    // writes what the first one found.
    EXPECT_TRUE(HasLine("Internet : "));
    const std::vector<std::string> texts{"Not Reachable.", "Reachable via carrier data network.",
                                         "Reachable via Local Area Network."};
    // Any of the three texts will do, since the answer depends on the network of the machine
    // running the test.
    EXPECT_NE(std::find(texts.begin(), texts.end(), check->m_ReachabilityText), texts.end());
    engine->Frame();
    EXPECT_TRUE(HasLine("Internet : " + check->m_ReachabilityText));
}

}  // namespace
