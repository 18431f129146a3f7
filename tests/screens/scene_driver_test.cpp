// The scene test driver and the widget-tree probe it stands on.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include "platform/build.h"
#include "platform/console.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"

namespace {

// A screen with a layout row of two buttons, an input, an animator and a popup that may cover it.
struct Fixture {
    ViewObject* root;
    ViewObject* popup;
    std::shared_ptr<int> plays = std::make_shared<int>(0), settings = std::make_shared<int>(0);
};

Fixture BuildFixture() {
    Fixture f;
    f.root = Build(nullptr, "Scene", [&](ViewObject* root) {
        Ui::On(root).Size(1920, 1080);
        ViewObject* row = Ui(root, "Row").Size(800, 200).Pos(0, 200);
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 40;
        // Laid out by the row: their positions are only right once layout has run.
        Ui(row, "Play").Size(300, 150).Color({0, 1, 0, 1}).Label("Jogar").Button([n = f.plays] { ++*n; });
        Ui(row, "Settings").Size(300, 150).Color({0, 0, 1, 1}).Button([n = f.settings] { ++*n; });
        Ui(root, "Off").Size(100, 100).Pos(2000, 0).Button();
        Ui(root, "Locked").Size(100, 100).Pos(-600, -300).Button().button()->interactable = false;
        ViewObject* input = Ui(root, "Name").Size(400, 80).Pos(0, -200).Color({1, 1, 1, 1});
        input->AddComponent<InputField>();
        auto* anim = root->AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Show", AnimatorParameterType::Trigger);
        controller->AddState("Idle");
        anim->SetController(controller);
        f.popup = Ui(root, "Popup").Anchor(AnchorPreset::Stretch).Color({0, 0, 0, 0.5f}).Active(false);
    });
    return f;
}

TEST(SceneDriver, ClicksOnlyWhatAPointerCouldPress) {
    SceneDriver drive;
    Fixture f = BuildFixture();
    drive.Frames(1);

    // Found by path, clicked where layout put it (the row moved it from the centre).
    EXPECT_TRUE(drive.Click("Scene/Row/Settings"));
    EXPECT_TRUE(drive.Click("Scene/Row/Play"));
    EXPECT_EQ(*f.plays, 1);
    EXPECT_EQ(*f.settings, 1);

    struct Case {
        const char* path;
        const char* problem;
    } refused[] = {
        {"Scene/Nowhere", "no object at Scene/Nowhere"},
        {"Scene/Off", "off the canvas"},
        {"Scene/Locked", "not interactable"},
        {"Scene/Row", "not a control"},
    };
    for (const Case& c : refused) {
        auto r = drive.Click(c.path);
        EXPECT_FALSE(r) << c.path;
        EXPECT_NE(std::string(r.message()).find(c.problem), std::string::npos) << r.message();
    }

    // Covered by the popup's shade, then hidden with its row.
    f.popup->SetActive(true);
    auto covered = drive.Click("Scene/Row/Play");
    EXPECT_FALSE(covered);
    EXPECT_NE(std::string(covered.message()).find("covered by Scene/Popup"), std::string::npos) << covered.message();
    f.popup->SetActive(false);
    f.root->FindChild("Row")->SetActive(false);
    auto hidden = drive.Click("Scene/Row/Play");
    EXPECT_NE(std::string(hidden.message()).find("hidden: Scene/Row is inactive"), std::string::npos);
    EXPECT_EQ(*f.plays, 1);
}

TEST(SceneDriver, TypesStepsTimeAndRecordsParametersAndSounds) {
    SceneDriver drive;
    Fixture f = BuildFixture();
    ASSERT_TRUE(drive.Type("Scene/Name", "Ana"));
    EXPECT_EQ(drive.Get<InputField>("Scene/Name")->text(), "Ana");
    ASSERT_TRUE(drive.Key("Shift+Tab"));  // the input ends editing; focus goes back to Settings
    ASSERT_TRUE(drive.Key("Return"));
    EXPECT_EQ(*f.settings, 1);
    EXPECT_FALSE(drive.Key("Flying"));

    float start = Time::time();
    drive.Seconds(0.5);
    EXPECT_NEAR(Time::time() - start, 0.5, 1e-4);
    int frames = 0;
    EXPECT_TRUE(drive.RunUntil([&] { return ++frames > 3; }));
    EXPECT_FALSE(drive.RunUntil([] { return false; }, 0.1));

    auto* anim = f.root->GetComponent<Animator>();
    Console::SetEchoToStderr(false);
    anim->SetTrigger("Show");
    anim->SetTrigger("Shwo");
    Console::SetEchoToStderr(true);
    EXPECT_TRUE(drive.WasSet("Scene", "Show"));
    EXPECT_FALSE(drive.WasSet("cene", "Show")) << "a path tail is whole names";
    EXPECT_EQ(drive.UnknownParameters(), (std::vector<std::string>{"Scene: Shwo"}));

    // Every call is seen, whether or not a sound manager knows the id.
    SoundController::CallSound(SoundControllerBehaviour::Play, "8");
    SoundController::CallSound(SoundControllerBehaviour::PlayLoop, "0");
    EXPECT_EQ(drive.SoundIds(), (std::vector<std::string>{"8", "0"}));
    EXPECT_EQ(drive.SoundIds(SoundControllerBehaviour::PlayLoop), (std::vector<std::string>{"0"}));
    SoundController::CallSound(SoundControllerBehaviour::Stop, "0");
    EXPECT_EQ(drive.PlayedIds(), (std::vector<std::string>{"8", "0"}));
}

TEST(UiProbe, FindsControlsByNameOrLabelAndDescribesTheTree) {
    SceneDriver drive;
    BuildFixture();
    ASSERT_EQ(UiProbe::FindControls("Jogar").size(), 1u);  // by its label's text
    EXPECT_EQ(UiProbe::FindControls("Jogar")[0]->viewObject()->name, "Play");
    EXPECT_EQ(UiProbe::FindControls("Settings").size(), 1u);
    EXPECT_TRUE(UiProbe::FindControls("Locked").empty()) << "not interactable";

    // Reading order: the row (left to right), then the input; covered and hidden ones left out.
    std::vector<std::string> names;
    for (Selectable* s : UiProbe::ReachableControls()) names.push_back(s->viewObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Settings", "Name"}));

    Json tree = UiProbe::Tree();
    ASSERT_EQ(tree.size(), 1u);
    const Json& row = tree[0]["children"][0];
    EXPECT_EQ(row["path"], "Scene/Row");
    const Json& play = row["children"][0];
    EXPECT_EQ(play["name"], "Play");
    EXPECT_EQ(play["interactable"], true);
    EXPECT_EQ(play["rect"], Json::parse("[-400, 150, 300, 150]"));  // laid out at the row's upper left
    EXPECT_EQ(play["children"][0]["text"], "Jogar");
    EXPECT_EQ(tree[0]["children"].back()["active"], false);  // the popup
}

}  // namespace
