/*
 * Plays whole memory boards in the solo, team and versus forms and checks cards, colours, scores
 * and waiting panels. Wait builds the game data and stops on the waiting screen, Ask goes on until
 * the cards are turned up, and Close ends the game so a test can start another on the same
 * fixture. Stage 0 is memorising; team and versus then pass through stage 3, where a player picks
 * the target, while solo goes straight to stage 2, finding the twin. Screen 4 reveals the answer.
 * The cards' animator "State" follows this: 0 memorising, 3 choosing, 2 finding, 1 answer.
 */
#include "minigames/memory_game/gui_mini_game_memory.h"

#include <gtest/gtest.h>

#include <set>

#include "minigame_fixture.h"
#include "screens/gui_data.h"

namespace {

using M = MiniGamesMode;

// White marks a card without a pair colour. Exact comparison is enough, as none of the colours the
// fixture sets up has all channels at 1.
bool IsWhite(Color c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }

class Memory : public MiniGameTest {
protected:
    // The largest board used here has six pictures and needs all twelve cards; smaller ones leave
    // spare cards that must be hidden.
    static constexpr int kCards = 12;  // six pairs

    Memory() {
        auto* table = ViewObject::Create("Characters")->AddComponent<GuiData>();
        for (int id = 1; id <= 4; ++id)
            table->players.push_back(GuiPlayerData{
                id, Texture2D::Solid(2, 2, Color::White()), Texture2D::Solid(3, 3, Color::White()), {}, "", "", {}});
        // The length of this list caps how many pairs get a colour: with four entries, a board of
        // six pairs has four coloured and two plain ones. The table is kept in characters so that
        // a test can shorten the list.
        table->answerColor = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
        characters = table;

        memory = AddMiniGame<GuiMiniGameMemory>("Memory");
        ViewObject* o = memory->viewObject();
        // The static controller is built once and shared by every card in all tests, so the "Flip"
        // parameter is added a single time. Its default of 1 makes a card start on its back, while
        // each Animator holds its own current value.
        static auto flipping = [] {
            auto c = KeepingController();
            c->AddParameter("Flip", AnimatorParameterType::Bool, 1);
            return c;
        }();
        for (int i = 0; i < kCards; ++i) {
            GuiMemoryAnswer card;
            auto* root = Widgets::Create("Card" + std::to_string(i), o, {100, 120});
            card.anim = root->AddComponent<Animator>();
            card.anim->SetController(flipping);
            root->AddComponent<Canvas>();
            auto* frame = Widgets::Create("Frame", root, {100, 120});
            card.background = frame->AddComponent<Image>();
            // The button has to sit on the same object as the background image, because that is
            // where the mini-game finds it when it fills selectButton. The card leaves
            // selectButton and canvas unset here.
            frame->AddComponent<Button>();
            card.image =
                Widgets::Create("Picture", Widgets::Create("Front", root, {90, 110}), {90, 110})->AddComponent<Image>();
            card.backImage = Widgets::Create("Back", root, {90, 110})->AddComponent<Image>();
            memory->questionAnswer.push_back(card);
        }
        // The position in this list selects the form: 0 for solo, 1 for versus, 2 for team. All
        // start hidden, so a panel seen active later was turned on by the mini-game.
        for (int panel = 0; panel < 3; ++panel) {
            GuiMemoryTeamWaiting waiting;
            waiting.screen = ViewObject::Create("Panel" + std::to_string(panel), o);
            waiting.screen->SetActive(false);
            for (int slot = 0; slot < 2; ++slot)
                waiting.players.push_back(
                    PlayerGui{Widgets::Create("Name", waiting.screen.Get(), {200, 50})->AddComponent<Text>(),
                              Widgets::Create("Icon", waiting.screen.Get(), {80, 80})->AddComponent<Image>()});
            memory->waitingScreens.push_back(waiting);
        }
        Begin();
    }

    // A game of `count` boards of `pictures` pictures each (names "<board>_<picture>"), `players`
    // players, on the waiting sub-screen.
    void Wait(M mode, int pictures, int players = 4, int count = 2,
              std::function<std::string(int, int)> name = nullptr) {
        // Starts from empty data, so boards from an earlier round of the same test are not planned
        // again.
        GameManager::SetData(GameData());
        auto quiz = std::make_shared<QuizData>();  // the planning keeps a theme for its age groups
        quiz->type = AgeMode::Blue;
        GameData::AddData(GameManager::data(), quiz, "A");
        for (int b = 0; b < count; ++b) {
            auto board = std::make_shared<MemoryGameData>();
            // Without a naming function, board 1 and picture 2 give "1_2", so each pair has its
            // own picture and distinct textures can be counted. A custom function returns the path
            // itself, which lets a test pass one that does not exist.
            for (int p = 0; p < pictures; ++p)
                board->questionImage.push_back(name ? name(b, p)
                                                    : Picture(std::to_string(b) + "_" + std::to_string(p)));
            GameData::AddData(GameManager::data(), board, "A");
        }
        Players(players);
        Choose(20, {mode}, {"A"});
        controller->SetActive(true);
        ASSERT_TRUE(GameplayManager::inGame);
        controller->SetScreen(1);
        controller->SetScreen(2);
    }
    // On to the question, past the moment the cards lie on their backs.
    void Ask(M mode, int pictures, int players = 4) {
        Wait(mode, pictures, players);
        controller->SetScreen(3);
        // Seven frames outlast the preparing delay; before that the face graphics are off and the
        // cards lie on their backs.
        Frames(7);
    }
    void Close() { controller->SetActive(false); }

    // The pointers lead into memory->questionAnswer, so they hold only while that vector is not
    // resized.
    std::vector<GuiMemoryAnswer*> Shown() {
        std::vector<GuiMemoryAnswer*> cards;
        for (auto& card : memory->questionAnswer)
            if (card.Root()->activeSelf()) cards.push_back(&card);
        return cards;
    }
    static bool Flipped(const GuiMemoryAnswer& card) { return card.anim->GetBool("Flip"); }
    static int State(const GuiMemoryAnswer& card) { return card.anim->GetInteger("State"); }
    // Comparing this set with a single value proves that all shown cards share that state; one
    // card out of step adds a second element.
    std::set<int> States() {
        std::set<int> states;
        for (auto* card : Shown()) states.insert(State(*card));
        return states;
    }
    // The find stage's choices: cards on a coloured back.
    std::vector<GuiMemoryAnswer*> Choices() {
        std::vector<GuiMemoryAnswer*> out;
        for (auto* card : Shown())
            if (Flipped(*card) && !IsWhite(card->backImage->color)) out.push_back(card);
        return out;
    }
    // Goes through hidden cards too, so a spare card left clickable would be caught. The null
    // check covers the time before the buttons have been looked up.
    std::vector<GuiMemoryAnswer*> Pickable() {
        std::vector<GuiMemoryAnswer*> out;
        for (auto& card : memory->questionAnswer)
            if (card.selectButton && card.selectButton->interactable) out.push_back(&card);
        return out;
    }
    // Checks the find stage: the target's first card face up, exactly `choices` coloured backs,
    // the target's twin one of them.
    void ExpectFindStage(int choices) {
        // On a full board, twelve cards are shown: one face up, eleven on their backs, and four of
        // those coloured, one being the twin. It needs at least one coloured pair, since the twin
        // must be found among the coloured backs.
        EXPECT_EQ(States(), (std::set<int>{2}));
        auto found = Choices();
        EXPECT_EQ(static_cast<int>(found.size()), choices);
        int twins = 0, faceUp = 0;
        for (auto* card : found) twins += card->isTrue;
        for (auto* card : Shown()) faceUp += !Flipped(*card);
        EXPECT_EQ(twins, 1);
        EXPECT_EQ(faceUp, 1);
        EXPECT_TRUE(SkipShown());
        EXPECT_EQ(timer->number->text, "10 SEC");
    }

    GuiMiniGameMemory* memory = nullptr;
    GuiData* characters = nullptr;
};

TEST_F(Memory, BoardsOfOneToSixPairsUseTheirPicturesAndHideTheSpareCards) {
    // The boards grow on one fixture, so cards hidden as spare in one round have to come back in
    // the next: two shown for one picture, twelve for six.
    for (int pictures = 1; pictures <= 6; ++pictures) {
        SCOPED_TRACE(pictures);
        Ask(M::MemoryGame_Solo, pictures);
        ASSERT_EQ(memory->answerPair.size(), static_cast<size_t>(pictures));
        EXPECT_EQ(Shown().size(), static_cast<size_t>(2 * pictures));
        // Six pictures give four coloured pairs because the table has four colours; two pictures
        // give two.
        EXPECT_EQ(memory->ColouredPairs(), std::min(pictures, 4));  // never more colours than pairs
        std::set<Texture2D*> textures;
        for (auto& pair : memory->answerPair) {
            ASSERT_TRUE(pair.answerA->image->texture);
            EXPECT_EQ(pair.answerA->image->texture, pair.answerB->image->texture);
            EXPECT_EQ(pair.answerA->index, 0);
            EXPECT_EQ(pair.answerB->index, 1);
            textures.insert(pair.answerA->image->texture.get());
        }
        // The set drops duplicates, so this size also shows that no two pairs share a texture.
        EXPECT_EQ(textures.size(), static_cast<size_t>(pictures));
        EXPECT_EQ(States(), (std::set<int>{0}));
        for (auto* card : Shown()) EXPECT_FALSE(Flipped(*card));  // memorising: every picture shows
        Skip();
        ExpectFindStage(std::min(pictures, 4));
        Close();
    }
}

TEST_F(Memory, SoloDrawsTheFirstPairAsTheTargetAndGoesFromMemorisingToFindToAnswer) {
    Ask(M::MemoryGame_Solo, 6);
    EXPECT_EQ(memory->stage(), 0);
    EXPECT_EQ(timer->number->text, "10 SEC");
    Frames(30);  // time out only stops the count
    EXPECT_EQ(memory->stage(), 0);
    Skip();
    EXPECT_EQ(memory->stage(), 2);
    // Both cards of the target carry isTrue, but only the first is turned up; the second stays on
    // its coloured back as the one to find.
    EXPECT_TRUE(memory->answerPair[0].answerA->isTrue);
    EXPECT_TRUE(memory->answerPair[0].answerB->isTrue);
    EXPECT_FALSE(Flipped(*memory->answerPair[0].answerA));
    ExpectFindStage(4);
    Skip();
    EXPECT_EQ(GuiScreenMiniGame::screenIndex, 4);
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(timer->Active());
    EXPECT_EQ(States(), (std::set<int>{1}));
    EXPECT_TRUE(Fired(memory->questionAnim, "Answer"));
    for (auto* card : Shown()) {
        EXPECT_FALSE(Flipped(*card));
        EXPECT_EQ(card->background->color, card->targetColor);  // face up on the pair's colour
        EXPECT_EQ(card->anim->GetBool("Correct"), card->isTrue);
        // The higher order draws the two target cards over their neighbours.
        EXPECT_EQ(card->canvas->sortingOrder, card->isTrue ? 1 : 0);
    }
    controller->SetScreen(5);  // leaving the answer: every card on its back, white
    // Covers every card, not just the shown ones, because the next question reuses them all and
    // must not inherit a face, state or colour.
    for (auto& card : memory->questionAnswer) {
        EXPECT_TRUE(Flipped(card));
        EXPECT_EQ(State(card), 0);
        EXPECT_TRUE(IsWhite(card.background->color));
        EXPECT_TRUE(IsWhite(card.backImage->color));
    }
}

TEST_F(Memory, TeamAndVersusPickTheTargetAmongTheColouredFirstCardsOnce) {
    for (M mode : {M::MemoryGame_Team, M::MemoryGame_Versus}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Ask(mode, 6);
        Skip();
        EXPECT_EQ(memory->stage(), 3);
        EXPECT_FALSE(SkipShown());
        EXPECT_FALSE(timer->Active());
        EXPECT_EQ(States(), (std::set<int>{3}));
        auto pickable = Pickable();
        // Six pairs with four colours leave four candidates, and only the first card of each pair
        // can be picked, so the twin's place is not given away.
        ASSERT_EQ(pickable.size(), 4u);
        std::vector<Color> chooseColours;
        for (auto* card : pickable) {
            EXPECT_TRUE(card->isAnswer);
            EXPECT_EQ(card->index, 0);
            EXPECT_TRUE(Flipped(*card));
            EXPECT_EQ(card->backImage->color, card->targetColor);
            chooseColours.push_back(card->targetColor);
        }
        // The other eight cards, the four twins among them, must look alike: a coloured twin would
        // reveal itself before the pick.
        for (auto* card : Shown())
            if (std::find(pickable.begin(), pickable.end(), card) == pickable.end()) {
                EXPECT_TRUE(IsWhite(card->backImage->color));
            }

        GuiMemoryAnswer* picked = pickable[2];
        picked->selectButton->onClick.Invoke();
        EXPECT_EQ(memory->stage(), 2);
        EXPECT_TRUE(Pickable().empty());
        // Only first cards are pickable, so comparing answerA is enough to find the pair.
        const GuiMemoryAnswerPair* target = nullptr;
        for (auto& pair : memory->answerPair)
            if (pair.answerA == picked) target = &pair;
        ASSERT_TRUE(target);
        EXPECT_TRUE(target->answerA->isTrue && target->answerB->isTrue);
        EXPECT_FALSE(Flipped(*picked));
        ExpectFindStage(4);
        for (auto& pair : memory->answerPair)
            if (&pair != target) {
                EXPECT_FALSE(pair.answerA->isTrue);
            }

        // The cards are no longer interactable, but Invoke goes to the event itself, so this
        // reaches the pick handler after the stage has moved on. It must leave the target and the
        // stage alone.
        picked->selectButton->onClick.Invoke();  // a second pick changes nothing
        pickable[0]->selectButton->onClick.Invoke();
        EXPECT_EQ(memory->stage(), 2);
        Skip();
        EXPECT_EQ(GuiScreenMiniGame::screenIndex, 4);
        EXPECT_EQ(States(), (std::set<int>{1}));
        Close();
    }
}

TEST_F(Memory, ThePickRecoloursTheBoard) {
    // Over a few picks, some pair shows another colour finding than it showed choosing.
    int recoloured = 0;
    for (int round = 0; round < 4; ++round) {
        Ask(M::MemoryGame_Versus, 6);
        Skip();
        // Colours are copied by value before the pick, because the pick rewrites targetColor on
        // the same cards.
        std::map<GuiMemoryAnswer*, Color> choosing;
        for (auto* card : Pickable()) choosing[card] = card->targetColor;
        Pickable().front()->selectButton->onClick.Invoke();
        for (auto& [card, colour] : choosing)
            if (card->targetColor.r != colour.r || card->targetColor.g != colour.g || card->targetColor.b != colour.b)
                ++recoloured;
        Close();
    }
    // One pick may happen to leave the colours as they were, so only the total over the four
    // rounds has to exceed zero.
    EXPECT_GT(recoloured, 0);
}

TEST_F(Memory, ScoresGoThroughTheControllersScorePanelByForm) {
    struct Row {
        M mode;
        bool markRight;
        size_t groups;
    };
    // Solo has a score group for each of the four players, while team and versus have one for the
    // whole question. Versus appears twice, since marking the group or leaving it decides which of
    // the two players scores.
    for (const Row& row : {Row{M::MemoryGame_Solo, true, 4}, Row{M::MemoryGame_Team, true, 1},
                           Row{M::MemoryGame_Versus, false, 1}, Row{M::MemoryGame_Versus, true, 1}}) {
        SCOPED_TRACE(static_cast<int>(row.mode) * 10 + row.markRight);
        Ask(row.mode, 6);
        MatchQuestion* question = GameplayManager::GetQueueQuestion();
        ASSERT_TRUE(question);
        // Copied because the checks come after the controller has left the question; the copy
        // still leads to the same players, so their new scores can be read through it.
        TeamData team = question->team.front();
        Skip();
        // Team and versus need a pick between the two skips; solo goes from memorising to finding
        // with the first skip alone.
        if (row.mode != M::MemoryGame_Solo) Pickable().front()->selectButton->onClick.Invoke();
        Skip();
        ASSERT_EQ(GuiScreenMiniGame::screenIndex, 4);
        ASSERT_EQ(controller->scoreGroupList.size(), row.groups);
        if (row.markRight) controller->ToggleScoreGroup(0);
        // The marks turn into points on leaving the answer, so the toggle must come before this
        // call and the score checks after it.
        controller->SetScreen(5);
        if (row.mode == M::MemoryGame_Team) {  // the pair scores together
            EXPECT_EQ(team.answerCorrectPlayer.size(), 2u);
            for (auto& p : team.answerCorrectPlayer) EXPECT_EQ(p->score, 1);
        } else if (row.mode == M::MemoryGame_Versus) {  // the asking player scores when the answer fails
            EXPECT_EQ(team.answerCorrectPlayer[0]->score, row.markRight ? 1 : 0);
            EXPECT_EQ(team.questionPlayer->score, row.markRight ? 0 : 1);
        } else {
            EXPECT_EQ(team.answerCorrectPlayer[0]->score, 1);
        }
        Close();
    }
}

TEST_F(Memory, APictureThatFailsToLoadLeavesItsPairWithoutOne) {
    const std::string missing = "Assets/Resources/image/none.png";
    Wait(M::MemoryGame_Solo, 6, 2, 1, [&](int, int p) { return p == 0 ? missing : Picture(std::to_string(p)); });
    auto earlier = Texture2D::Solid(4, 4, Color{0, 0, 1, 1});  // what an earlier question showed
    // Planted after the waiting screen and before the question fills the cards. A failed load that
    // merely skipped the assignment would leave this old texture in place, so the failure has to
    // clear it.
    for (auto& card : memory->questionAnswer) card.image->texture = earlier;
    controller->SetScreen(3);
    Frames(7);
    int without = 0;
    for (auto& pair : memory->answerPair) {
        EXPECT_NE(pair.answerA->image->texture, earlier);
        // pair.data holds the picture's path, so the pair with the missing file is recognised
        // wherever it ended up on the board.
        EXPECT_EQ(pair.answerA->image->texture == nullptr, pair.data == missing) << pair.data;
        EXPECT_EQ(pair.answerB->image->texture, pair.answerA->image->texture);
        without += pair.answerA->image->texture == nullptr;
    }
    EXPECT_EQ(without, 1);
    Skip();  // the game runs on
    ExpectFindStage(4);
}

// Team and versus with one coloured pair (or no colour at all) have nothing to pick from: the
// target is drawn, as in the solo form, and the question goes on.
TEST_F(Memory, TooFewColouredPairsToPickFromPlayAsSolo) {
    struct Row {
        M mode;
        int pictures;
        size_t colours;
        int choices;
    };
    // The coloured pairs are the smaller of pictures and colours: 1 and 4 give one, 6 and 1 give
    // one, 6 and 0 give none. With fewer than two there is no choice to offer, so stage 3 is
    // skipped.
    for (const Row& row :
         {Row{M::MemoryGame_Team, 1, 4, 1}, Row{M::MemoryGame_Versus, 6, 1, 1}, Row{M::MemoryGame_Versus, 6, 0, 0}}) {
        SCOPED_TRACE(row.pictures * 10 + static_cast<int>(row.colours));
        // The rows go from 4 colours to 1 to 0, so this only keeps or shortens the list and the
        // filler colour is not used.
        characters->answerColor.resize(row.colours, Color{0.5f, 0.5f, 0.5f, 1});
        Ask(row.mode, row.pictures);
        Skip();
        EXPECT_EQ(memory->stage(), 2);
        EXPECT_TRUE(Pickable().empty());
        EXPECT_TRUE(SkipShown());
        // Counted directly rather than through ExpectFindStage, which would demand a coloured twin
        // even in the row without colours.
        EXPECT_EQ(static_cast<int>(Choices().size()), row.choices);
        Skip();
        EXPECT_EQ(GuiScreenMiniGame::screenIndex, 4);
        Close();
    }
}

TEST_F(Memory, TheFaceGraphicsOffWhilePreparingComeBackWhenTheCardsTurn) {
    Wait(M::MemoryGame_Solo, 6);
    controller->SetScreen(3);
    // No frame has run since the screen changed, so this sees the cards during preparation, with
    // only their backs drawn.
    for (auto& card : memory->questionAnswer) {
        EXPECT_FALSE(card.background->enabled());
        EXPECT_FALSE(card.image->enabled());
        EXPECT_TRUE(card.backImage->enabled());
        EXPECT_EQ(card.selectButton.Get(), card.background->viewObject()->GetComponent<Button>());
    }
    Frames(7);
    for (auto* card : Shown()) {
        EXPECT_TRUE(card->background->enabled());
        EXPECT_TRUE(card->image->enabled());
    }
}

TEST_F(Memory, TheWaitingPanelOfEachFormShowsWhoPlays) {
    for (M mode : {M::MemoryGame_Solo, M::MemoryGame_Versus, M::MemoryGame_Team}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Wait(mode, 6);
        // The forms are numbered differently from the order of the loop: versus uses panel 1 and
        // team panel 2. All three panels are checked, so one left on by the previous round would
        // fail.
        int panel = mode == M::MemoryGame_Versus ? 1 : mode == M::MemoryGame_Team ? 2 : 0;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(memory->waitingScreens[static_cast<size_t>(i)].screen->activeSelf(), i == panel);
        EXPECT_TRUE(Fired(memory->waitingAnim, "Show"));
        if (mode != M::MemoryGame_Solo) {
            const TeamData& team = GameplayManager::GetQueueQuestion()->team.front();
            // In versus the asking player takes the first slot and the answering one the second;
            // in team both slots come from the answering pair, in its order.
            Player first = mode == M::MemoryGame_Versus ? team.questionPlayer : team.answerCorrectPlayer[0];
            Player second = mode == M::MemoryGame_Versus ? team.answerCorrectPlayer[0] : team.answerCorrectPlayer[1];
            auto& slots = memory->waitingScreens[static_cast<size_t>(panel)].players;
            EXPECT_EQ(slots[0].name->text, first->name);
            EXPECT_EQ(slots[1].name->text, second->name);
            EXPECT_EQ(slots[0].icon->texture, GuiData::GetPlayer(first->character)->penalityIcon);
            EXPECT_EQ(slots[1].icon->texture, GuiData::GetPlayer(second->character)->penalityIcon);
        }
        // Moving to the question must hide every panel, whichever form was shown.
        controller->SetScreen(3);
        for (auto& waiting : memory->waitingScreens) EXPECT_FALSE(waiting.screen->activeSelf());
        Close();
    }
}

}  // namespace
