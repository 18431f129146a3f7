/*
 * Drives a running game through its plan. Play moves on when UpdateQuestionQueue is called after a
 * question; a cursor that reaches its end hands over to the next outer one, and the Set steps pass
 * over entries with nothing in them, so one call may run through several steps. The plan belongs
 * to the live instance, while the mini-game cursor and the clock are static.
 */
#include "gameplay/gameplay_manager.h"

#include "catalogue/game_manager.h"
#include "catalogue/list_util.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/engine.h"
#include "screens/gui_screen_manager.h"
#include "standings/gui_screen_progress.h"

GameplayManager* GameplayManager::instance = nullptr;
int GameplayManager::queue = 0;
double GameplayManager::miniGameTime = 0;
bool GameplayManager::inGame = false;

void GameplayManager::Awake() { instance = this; }

void GameplayManager::OnDestroy() {
    // A newer manager may already have taken the pointer in its Awake; the older one must not
    // clear it then.
    if (instance == this) instance = nullptr;
}

MiniGame GameplayManager::GetMiniGameType(MiniGamesMode mode) {
    switch (mode) {
        case MiniGamesMode::HiddenObject_Solo: return MiniGame::HiddenObject;
        case MiniGamesMode::MisteryBox_Solo: return MiniGame::MisteryBox;
        case MiniGamesMode::MusicFlow_Solo: return MiniGame::MusicFlow;
        case MiniGamesMode::MemoryGame_Solo:
        case MiniGamesMode::MemoryGame_Team:
        case MiniGamesMode::MemoryGame_Versus: return MiniGame::MemoryGame;
        default: return MiniGame::Quiz;
    }
}

int GameplayManager::GetMiniGameMode(MiniGamesMode mode) {
    switch (mode) {
        case MiniGamesMode::MemoryGame_Team: return 1;
        case MiniGamesMode::MemoryGame_Versus: return 2;
        default: return 0;
    }
}

float GameplayManager::GetMiniGameTime(MiniGamesMode mode) {
    // Per question this gives 30 seconds for Quiz (10 + 20), 50 each for HiddenObject, MisteryBox
    // and MusicFlow, and 20 for MemoryGame.
    switch (GetMiniGameType(mode)) {
        case MiniGame::HiddenObject: return TimeData::HiddenObjectTime();
        case MiniGame::MisteryBox: return TimeData::MisteryBoxTime();
        case MiniGame::MusicFlow: return TimeData::MusicFlowTime();
        case MiniGame::MemoryGame: return TimeData::MemoryGameTime();
        default: return TimeData::QuizTime();
    }
}

std::shared_ptr<MiniGameMatch> GameplayManager::GetQueueMiniGame() {
    if (!instance || !instance->minigamesMatch) return nullptr;
    auto& plan = *instance->minigamesMatch;
    if (queue < 0 || queue >= static_cast<int>(plan.size())) return nullptr;
    return plan[static_cast<size_t>(queue)];
}

// The temporary shared pointer ends with this statement, but the plan still owns the mini-game, so
// the returned pointer stays valid.
MatchData* GameplayManager::GetQueueMatch() { return MiniGameMatch::GetQueueMatch(GetQueueMiniGame().get()); }

MatchQuestion* GameplayManager::GetQueueQuestion() { return MatchData::GetQueueQuestion(GetQueueMatch()); }

namespace {

// Solo and versus: one group per player. Team (played with four players): the 1st and 2nd and the
// 3rd and 4th of the shuffled players; fewer players fill what they can instead of reading past the
// list.
std::vector<PlayerList> MakeGroups(const MiniGameMatch& miniGame, const PlayerList& players) {
    std::vector<PlayerList> groups;
    if (miniGame.mode != 1) {
        for (auto& p : players) groups.push_back({p});
        return groups;
    }
    PlayerList shuffled = ListUtil::Shuffle(players);
    // Three players give a pair (0 to 2) and a single (2 to 3); two give one pair, as the second
    // start is already past the list.
    for (size_t first : {0u, 2u}) {
        if (first >= shuffled.size()) break;
        size_t end = std::min<size_t>(first + 2, shuffled.size());
        groups.emplace_back(shuffled.begin() + static_cast<long>(first), shuffled.begin() + static_cast<long>(end));
    }
    return groups;
}

}  // namespace

void GameplayManager::SetMiniGame() {
    auto miniGame = GetQueueMiniGame();
    if (!miniGame) {  // the plan is exhausted (or empty)
        GameOver();
        return;
    }
    GuiScreenMiniGame::hasTutorial = true;
    miniGameTime = Time::realtimeSinceStartup();
    const PlayerList& players = GameManager::config().players;
    miniGame->teams = MakeGroups(*miniGame, players);
    if (auto* manager = GuiScreenManager::instance)
        if (auto* progress = manager->GetScreenType<GuiScreenProgress>())
            miniGame->progressScreen = progress->GetProgressIndex(*miniGame);
    // Written directly because SetMiniGameScore(0) would also take the points off the total: with
    // 30 points it would add 0 - 30 to score. The gain streak carries over as well.
    for (auto& p : players) {
        p->miniGameScore = 0;
        p->miniGameOldScore = 0;
    }
    SetMatch();
    // The mini-game is fetched again because SetMatch may have moved the queue on, which it does
    // when the mini-game has no matches.
    if (GuiScreenMiniGame::instance) GuiScreenMiniGame::instance->SetMiniGame(GetQueueMiniGame());
}

void GameplayManager::SetMatch() {
    auto miniGame = GetQueueMiniGame();
    if (!miniGame) return;
    if (miniGame->queue >= static_cast<int>(miniGame->matchs.size())) {
        UpdateMiniGameQueue();
        return;
    }
    miniGame->SetQuestionTeam(miniGame->queue);
    SetQuestion();
}

void GameplayManager::SetQuestion() {
    auto* match = GetQueueMatch();
    if (match && match->queue >= static_cast<int>(match->questions.size())) UpdateMatchQueue();
}

void GameplayManager::UpdateQuestionQueue() {
    auto miniGame = GetQueueMiniGame();
    if (!miniGame) return;
    // Checked before the cursor moves, and only between questions. With a maxTime of 120, play
    // goes on at exactly 120 seconds and the mini-game ends at 120.5, whatever questions remain.
    if (Time::realtimeSinceStartup() - miniGameTime > miniGame->maxTime) {
        UpdateMiniGameQueue();
        return;
    }
    auto* match = GetQueueMatch();
    if (!match) {
        UpdateMatchQueue();
        return;
    }
    match->queue++;
    if (match->queue < static_cast<int>(match->questions.size()))
        SetQuestion();
    else
        UpdateMatchQueue();
}

void GameplayManager::UpdateMatchQueue() {
    auto miniGame = GetQueueMiniGame();
    if (!miniGame) return;
    miniGame->queue++;
    if (miniGame->queue < static_cast<int>(miniGame->matchs.size()))
        SetMatch();
    else
        UpdateMiniGameQueue();
}

void GameplayManager::UpdateMiniGameQueue() {
    queue++;
    SetMiniGame();  // which ends the game past the last mini-game
}

void GameplayManager::GameOver() {
    // From here on the cursor readers return null, whatever value queue still has.
    if (instance) instance->minigamesMatch.reset();
    inGame = false;
    if (GuiScreenMiniGame::instance) GuiScreenMiniGame::instance->SetScreen(6);
}
