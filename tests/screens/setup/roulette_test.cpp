#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/texture.h"
#include "platform/random.h"
#include "screens/setup/gui_screen_roulette.h"
#include "setup_fixture.h"

namespace {

using B = SoundControllerBehaviour;

// A wheel on its own: the spin and the segments.
class Wheel : public ::testing::Test {
protected:
    void SetUp() override {
        ViewObject* root = ViewObject::Create("Roulette");
        roulette = root->AddComponent<GuiScreenRoulette>();
        roulette->roulettePivot = RectTransform::Of(ViewObject::Create("Pivot", root));
        roulette->waitingTimeAfterRotate = 0.5f;
        SoundController::callWatch = [this](B verb, const std::string& id) {
            if (verb == B::PlayOneShot && id == "24.1") ++ticks;
        };
    }
    void TearDown() override {
        SoundController::callWatch = nullptr;
        engine->DestroyEverything();
    }
    // Frames until the spin reports (or `limit` seconds pass); the reported angle.
    std::optional<float> SpinToEnd(float limit = 60) {
        std::optional<float> result;
        if (!roulette->SpinAction([&](float a) { result = a; })) return std::nullopt;
        for (int i = 0; i < static_cast<int>(limit * 60) && !result; ++i) engine->Frame();
        return result;
    }
    std::unique_ptr<Engine> engine = MakeTestEngine(1.0 / 60.0);
    GuiScreenRoulette* roulette = nullptr;
    int ticks = 0;
};

TEST_F(Wheel, AnglesFallIntoTheirSegments) {
    struct Case {
        bool mid;
        float angle;
        int part;
    };
    const Case cases[] = {{false, 0, 0},    {false, 44.9f, 0}, {false, 45, 1}, {false, 359.9f, 7},
                          {false, -10, 7},  {false, 725, 0},   {true, 350, 0}, {true, 22.4f, 0},
                          {true, 22.6f, 1}, {true, 337.4f, 7}, {true, -22, 0}};
    for (const Case& c : cases) {
        roulette->midRoulette = c.mid;
        EXPECT_EQ(roulette->GetPartFromAngle(c.angle, 8), c.part) << c.angle << (c.mid ? " centred" : "");
    }
    EXPECT_EQ(roulette->GetPartFromAngle(100, 0), 0);  // no segments: no division by zero
}

TEST_F(Wheel, ASpinSlowsDownStopsAndTicksAtEverySegment) {
    Random::InitState(7);
    roulette->minRouletteForce = roulette->maxRouletteForce = 720;
    auto angle = SpinToEnd();
    ASSERT_TRUE(angle.has_value());
    EXPECT_FALSE(roulette->onSpin);
    EXPECT_GE(*angle, 0);
    EXPECT_LT(*angle, 360);
    EXPECT_FLOAT_EQ(roulette->Angle(), *angle);
    // 720 °/s decaying with a 1.2 s time constant turns the wheel about 860° before it stops:
    // some 19 segment changes of 45°.
    EXPECT_GE(ticks, 15);
    EXPECT_LE(ticks, 22);
    // A second request while one runs is refused; one after it ends starts again.
    ASSERT_TRUE(roulette->SpinAction({}));
    EXPECT_FALSE(roulette->SpinAction({}));
}

TEST_F(Wheel, ASpinAlreadySlowEnoughDoesNotMove) {
    roulette->roulettePivot->viewObject()->localRotation = 400;  // reported within one turn
    roulette->minRouletteForce = roulette->maxRouletteForce = 5;
    roulette->forceToStoped = 12;
    const long before = Time::frameCount();
    auto angle = SpinToEnd();
    ASSERT_TRUE(angle.has_value());
    EXPECT_NEAR(*angle, 40, 1e-3);
    EXPECT_EQ(ticks, 0);
    EXPECT_GE(Time::frameCount() - before, 29);  // after the waiting time
}

TEST_F(Wheel, EverySpinEndsWhateverTheSceneNumbers) {
    struct Case {
        float resistance, stopAt;
    };
    // A resistance of 0 or below never slowed the wheel; a stopping speed of 0 was never reached.
    for (const Case& c : {Case{0, 12}, Case{-1, 12}, Case{1.2f, 0}, Case{1.2f, -3}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.resistance) + " " + std::to_string(c.stopAt));
        roulette->resistence = c.resistance;
        roulette->forceToStoped = c.stopAt;
        EXPECT_TRUE(SpinToEnd(120).has_value());
    }
    roulette->roulettePartCount = 0;
    EXPECT_FALSE(roulette->SpinAction({}));  // a wheel without segments does not spin
    EXPECT_FALSE(roulette->onSpin);
}

TEST(RouletteButtons, ABoundButtonShowsAndAnUnboundOneHides) {
    auto engine = MakeTestEngine();
    auto* button = ViewObject::Create("Button")->AddComponent<Button>();
    int pressed = 0;
    GuiScreenRoulette::SetButton(button, [&] { ++pressed; });
    GuiScreenRoulette::SetButton(button, [&] { pressed += 10; });  // replaces, not adds
    EXPECT_TRUE(button->viewObject()->activeSelf());
    button->onClick.Invoke();
    EXPECT_EQ(pressed, 10);
    GuiScreenRoulette::SetButton(button, {});
    EXPECT_FALSE(button->viewObject()->activeSelf());
    EXPECT_EQ(button->onClick.Count(), 0u);
    engine->DestroyEverything();
}

// The roulette in the real game: a game of one mini-game for two or four players with the
// roulette on, whose standings are reached with a streak.
class RouletteGameTest : public SetupSceneTest {
protected:
    void StartGame(int players, bool roulette = true) {
        auto& config = GameManager::config();
        config.years = {static_cast<int>(AgeMode::Blue)};
        config.totalTime = 30;
        config.hasRoulette = roulette;
        config.themes = {"Zoo", "Sea", "Zoology", "art"};
        config.miniGames = {MiniGamesMode::Quiz_Solo};
        config.players.clear();
        for (int i = 0; i < players; ++i) {
            auto p = std::make_shared<PlayerData>();
            p->name = std::string("P").append(std::to_string(i));
            p->character = i;
            config.players.push_back(p);
        }
        scene.manager->SetScreen(ScreenIndex::MiniGame);
        ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
        play = GuiScreenMiniGame::instance;
        ASSERT_NE(play, nullptr);
    }
    // Straight to the standings of the current question with these streaks.
    void ToStandings(const std::vector<int>& streaks) {
        play->SetScreen(5);
        drive->Seconds(0.5);
        const auto& players = GameManager::config().players;
        for (size_t i = 0; i < streaks.size() && i < players.size(); ++i) players[i]->scoreSequence = streaks[i];
    }
    Player P(int i) { return GameManager::config().players[static_cast<size_t>(i)]; }
    GuiScreenMiniGame* play = nullptr;
};

TEST_F(RouletteGameTest, OneRuleOpensTheRouletteAndGrantsTheSpins) {
    StartGame(2);
    auto miniGame = GameplayManager::GetQueueMiniGame();
    ASSERT_TRUE(miniGame);
    struct Case {
        std::vector<int> streaks;
        bool due;
    };
    for (const Case& c : {Case{{0, 0}, false}, Case{{1, 1}, false}, Case{{2, 0}, true}, Case{{0, 3}, true}}) {
        for (size_t i = 0; i < c.streaks.size(); ++i) P(static_cast<int>(i))->scoreSequence = c.streaks[i];
        bool anyTeam = false;
        for (const PlayerList& team : miniGame->teams) anyTeam = anyTeam || GuiScreenRoulette::EarnedSpin(team);
        EXPECT_EQ(GuiScreenMiniGame::RouletteDue(), c.due);
        EXPECT_EQ(anyTeam, c.due);
    }
}

TEST_F(RouletteGameTest, AStreakSpinsOnceAndPlayGoesOnAtTheFlag) {
    StartGame(2);
    const int questionsBefore = GameplayManager::GetQueueMiniGame()->queue;
    ToStandings({3, 1});
    // The first player's team in the mini-game's order.
    drive->ClearRecords();
    play->ButtonNext();
    play->ButtonNext();  // pressed twice while the popup opens: nothing more
    ASSERT_TRUE(drive->RunUntil(
        [&] { return scene.manager->currentPopup == ScreenIndex::Roulette && scene.manager->canTransition; }, 5));
    drive->Seconds(0.5);
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 5);  // the sub-screen stays
    GuiScreenRoulette* roulette = scene.roulette.screen;
    ASSERT_EQ(roulette->teams.size(), 2u);
    ASSERT_EQ(roulette->holderEnableTeams.size(), 1u);
    EXPECT_EQ(roulette->holderEnableTeams[0]->playersCache, PlayerList{P(0)});
    EXPECT_EQ(P(0)->scoreSequence, 0);
    EXPECT_EQ(P(1)->scoreSequence, 1);
    EXPECT_EQ(drive->SoundIds(B::PlayLoop), std::vector<std::string>{"25"});
    Shot("roulette_teams");

    // Overview → wheel: only the spin button; next comes back with the result.
    ASSERT_TRUE(drive->Click(scene.roulette.next));
    drive->Frames(2);
    EXPECT_EQ(roulette->subScreen, 1);
    EXPECT_FALSE(scene.roulette.next->viewObject()->activeInHierarchy());
    ASSERT_TRUE(drive->Click(scene.roulette.spin));
    EXPECT_TRUE(roulette->onSpin);
    EXPECT_FALSE(scene.roulette.spin->viewObject()->activeInHierarchy());
    drive->Seconds(1);
    Shot("roulette_spin");
    ASSERT_TRUE(drive->RunUntil([&] { return !roulette->onSpin; }, 30));
    EXPECT_FALSE(drive->SoundIds(B::PlayOneShot).empty());
    ASSERT_TRUE(drive->Click(scene.roulette.next));
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
    drive->Seconds(0.5);
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 1);  // the same mini-game goes on at its flag
    EXPECT_EQ(GameplayManager::GetQueueMiniGame()->queue, questionsBefore + 1);
    EXPECT_TRUE(drive->WasSet("Roulette", "Hide"));
    // The streaks are spent: next on the standings goes straight on from now on.
    EXPECT_FALSE(GuiScreenMiniGame::RouletteDue());
}

// Escape takes the popup's own way out, so play goes on at the flag, whichever step the roulette
// is at; while the wheel turns it does nothing.
TEST_F(RouletteGameTest, EscapeClosesTheRouletteItsOwnWayButNotWhileTheWheelTurns) {
    StartGame(2);
    GuiScreenRoulette* roulette = scene.roulette.screen;
    enum Step { Overview, Wheel, Result };
    for (Step step : {Overview, Wheel, Result}) {
        SCOPED_TRACE(step);
        ToStandings({3, 1});
        play->ButtonNext();
        ASSERT_TRUE(drive->RunUntil(
            [&] { return scene.manager->currentPopup == ScreenIndex::Roulette && scene.manager->canTransition; }, 5));
        drive->Seconds(0.5);
        if (step != Overview) {
            ASSERT_TRUE(drive->Click(scene.roulette.next));
            drive->Frames(2);
            ASSERT_EQ(roulette->subScreen, 1);
        }
        if (step == Result) {
            ASSERT_TRUE(drive->Click(scene.roulette.spin));
            drive->Seconds(0.3);
            ASSERT_TRUE(roulette->onSpin);
            ASSERT_TRUE(drive->Key("Escape"));
            drive->Seconds(0.5);
            EXPECT_EQ(scene.manager->currentPopup, ScreenIndex::Roulette) << "Escape while the wheel turns";
            ASSERT_TRUE(drive->RunUntil([&] { return !roulette->onSpin; }, 30));
        }
        ASSERT_TRUE(drive->Key("Escape"));
        ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
        drive->Seconds(0.5);
        EXPECT_EQ(GuiScreenMiniGame::screenIndex, 1) << "play goes on at the flag";
        EXPECT_TRUE(drive->WasSet("Roulette", "Hide"));
        drive->ClearRecords();
    }
}

TEST_F(RouletteGameTest, TheSchoolEditionShowsTheStreakButDoesNotSpin) {
    GameManager::Instance()->version = GameVersion::SCHOOL;
    StartGame(2);
    ToStandings({2, 2});
    play->ButtonNext();
    ASSERT_TRUE(drive->RunUntil(
        [&] { return scene.manager->currentPopup == ScreenIndex::Roulette && scene.manager->canTransition; }, 5));
    drive->Seconds(0.5);
    GuiScreenRoulette* roulette = scene.roulette.screen;
    EXPECT_EQ(roulette->holderEnableTeams.size(), 2u);
    EXPECT_EQ(P(0)->scoreSequence, 0);
    EXPECT_EQ(P(1)->scoreSequence, 0);
    ASSERT_TRUE(drive->Click(scene.roulette.next));
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
    EXPECT_EQ(roulette->subScreen, 0);  // the wheel never showed
    EXPECT_FALSE(roulette->onSpin);
}

TEST_F(RouletteGameTest, FourPlayersTakeTheirTurnsOneAfterTheOther) {
    StartGame(4);
    ToStandings({2, 0, 5, 0});
    play->ButtonNext();
    ASSERT_TRUE(drive->RunUntil(
        [&] { return scene.manager->currentPopup == ScreenIndex::Roulette && scene.manager->canTransition; }, 5));
    drive->Seconds(0.5);
    GuiScreenRoulette* roulette = scene.roulette.screen;
    ASSERT_EQ(roulette->holderEnableTeams.size(), 2u);
    roulette->ToRoullet();
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(roulette->rouletteTeam->playersCache == roulette->holderEnableTeams[0]->playersCache);
        ASSERT_TRUE(drive->Click(scene.roulette.spin));
        ASSERT_TRUE(drive->RunUntil([&] { return !roulette->onSpin; }, 30));
        ASSERT_TRUE(drive->Click(scene.roulette.next));
        drive->Frames(2);
    }
    ASSERT_TRUE(drive->RunUntil([&] { return Settled(ScreenIndex::MiniGame); }, 5));
    EXPECT_TRUE(roulette->holderEnableTeams.empty());
    // Opened again (as the next streak would), it starts at rest on the overview.
    roulette->SpinAction({});
    roulette->SetActive(true);
    EXPECT_FALSE(roulette->onSpin);
    EXPECT_EQ(roulette->subScreen, 0);
}

}  // namespace

// The face is painted upright as the wheel turns: whatever the turn (or its equivalent a few turns
// on), the colour under the pointer is the one the segment brought there showed at rest.
TEST_F(SetupSceneTest, TheWheelFaceShowsUnderThePointerTheSegmentTurnedThere) {
    scene.manager->SetPopup(ScreenIndex::Roulette);
    ASSERT_TRUE(drive->RunUntil(
        [&] { return scene.manager->currentPopup == ScreenIndex::Roulette && scene.manager->canTransition; }, 5));
    scene.roulette.screen->SetSubScreen(1);
    ViewObject* pivot = scene.roulette.wheel->viewObject();
    ViewObject* discObject = pivot->parent()->FindChild("WheelDisc");
    ASSERT_NE(discObject, nullptr);
    auto* disc = discObject->GetComponent<Image>();
    auto turnTo = [&](float angle) {
        pivot->localRotation = angle;
        drive->Frames(1);
        EXPECT_TRUE(discObject->activeInHierarchy());
        EXPECT_EQ(disc->viewObject()->localRotation, 0);  // drawn upright
        return disc->texture;
    };
    // A point 100 texels from the centre, `clockwise` degrees from the top.
    auto at = [](const std::shared_ptr<Texture2D>& t, float clockwise) {
        const float a = clockwise * 3.14159265f / 180.0f, c = t->width() / 2.0f;
        return t->GetPixel(static_cast<int>(c + 100 * std::sin(a)), static_cast<int>(c - 100 * std::cos(a)));
    };
    auto rest = turnTo(0);
    ASSERT_NE(rest, nullptr);
    std::vector<Color> segments;
    for (int k = 0; k < 8; ++k) segments.push_back(at(rest, 45.0f * static_cast<float>(k)));
    EXPECT_NE(segments[0], segments[1]);
    for (float extra : {0.0f, 720.0f, -1080.0f})
        for (int k = 0; k < 8; ++k) {
            auto turned = turnTo(45.0f * static_cast<float>(k) + 10.0f + extra);
            EXPECT_EQ(at(turned, 0), segments[static_cast<size_t>(k)]) << k << " " << extra;
            EXPECT_EQ(at(turned, 180), segments[static_cast<size_t>((k + 4) % 8)]) << k << " " << extra;
        }
}
