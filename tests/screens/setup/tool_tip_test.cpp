#include "screens/setup/tool_tip.h"

#include <gtest/gtest.h>

#include "platform/gfx/rect_transform.h"
#include "platform/gfx/text.h"
#include "screens/setup/gui_screen_game_config.h"
#include "setup_fixture.h"

namespace {

using M = MiniGamesMode;

class ToolTipTest : public SetupSceneTest {
protected:
    void SetUp() override {
        SetupSceneTest::SetUp();
        OpenGameConfig();
        tips = scene.gameConfig.tips;
        tips->delayTime = 0.5f;
    }
    ToolTipMiniGame* Tip(M mode) {
        for (auto* m : scene.gameConfig.miniGames)
            if (m->mode == mode) return m->viewObject()->GetComponent<ToolTipMiniGame>();
        return nullptr;
    }
    bool Shown() { return tips->holder->viewObject()->activeSelf(); }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& t : ToolTipManager::tips)
            if (t) out.push_back(t->GetComponent<Text>()->text);
        return out;
    }
    // The pointer moved onto a control, as the event system does it.
    void Hover(ToolTipMiniGame* tip) {
        PointerEventData e;
        e.position = UiProbe::WorldRect(tip->viewObject()).center();
        tip->OnPointerEnter(e);
    }
    ToolTipManager* tips = nullptr;
};

TEST_F(ToolTipTest, ATipShowsItsThemesAfterTheDelayInCharacterOrder) {
    // The catalogue changed after the screen was built: the lines are made when the tip opens.
    GameData data = SetupCatalogue();
    GameData::AddData(data, std::make_shared<MusicFlowData>(), "Art");
    GameManager::SetData(data);
    Hover(Tip(M::Quiz_Solo));
    drive->Seconds(0.4);
    EXPECT_FALSE(Shown());
    drive->Seconds(0.2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"- Sea", "- Zoo", "- Zoology", "- art"}));
    // It follows the pointer, above and right of it.
    const Vec2 at = tips->holder->anchoredPosition();
    EXPECT_GT(at.x, ToolTipManager::pointer.x);
    EXPECT_GT(at.y, ToolTipManager::pointer.y);
    Shot("tool_tip");

    Tip(M::Quiz_Solo)->OnPointerExit({});
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(ToolTipManager::tips.empty());

    Hover(Tip(M::MusicFlow_Solo));
    drive->Seconds(0.6);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"- Art", "- Zoo"}));
}

TEST_F(ToolTipTest, MovingOnBeforeTheDelayShowsOnlyTheSecondAfterItsOwnDelay) {
    Hover(Tip(M::Quiz_Solo));
    drive->Seconds(0.3);
    Tip(M::Quiz_Solo)->OnPointerExit({});
    Hover(Tip(M::MisteryBox_Solo));
    drive->Seconds(0.3);
    EXPECT_FALSE(Shown());  // the first never showed; the second waits its whole delay
    drive->Seconds(0.3);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Lines(), std::vector<std::string>{"- Zoo"});
    EXPECT_EQ(tips->lastRequest.Get(), Tip(M::MisteryBox_Solo));
}

TEST_F(ToolTipTest, PressAndReleaseOpenAndCloseAndTheMemoryFormsAgree) {
    PointerEventData e;
    Tip(M::MemoryGame_Team)->OnPointerDown(e);
    drive->Seconds(0.6);
    ASSERT_TRUE(Shown());
    const auto team = Lines();
    Tip(M::MemoryGame_Team)->OnPointerUp(e);
    EXPECT_FALSE(Shown());
    for (M mode : {M::MemoryGame_Solo, M::MemoryGame_Versus}) {
        Tip(mode)->OnPointerDown(e);
        drive->Seconds(0.6);
        EXPECT_EQ(Lines(), team);
        Tip(mode)->OnPointerUp(e);
    }
    EXPECT_EQ(team, std::vector<std::string>{"- Zoo"});
}

TEST_F(ToolTipTest, ATipClosesWithItsControl) {
    Hover(Tip(M::Quiz_Solo));
    drive->Seconds(0.6);
    ASSERT_TRUE(Shown());
    // Leaving the screen switches its controls off; the tip must not stay over the next one.
    Tip(M::Quiz_Solo)->viewObject()->SetActive(false);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tips->lastRequest.Get(), nullptr);
    Tip(M::Quiz_Solo)->viewObject()->SetActive(true);
    // And while it waits: a destroyed control's tip never opens.
    Hover(Tip(M::MisteryBox_Solo));
    Tip(M::MisteryBox_Solo)->viewObject()->Destroy();
    drive->Seconds(0.6);
    EXPECT_FALSE(Shown());
}

}  // namespace
