/*
 * Turns the command-line text into TestGameSettings, then uses them to start a game without anyone
 * touching the menus. ParseTestGame does the reading and reports the first problem it meets.
 * TestGame polls once per frame until home is showing and the catalogue has themes, fills the
 * shared GameplayConfig and opens the mini-game screen, once per component.
 */
#include "app/test_game.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "catalogue/game_manager.h"
#include "screens/gui_screen_manager.h"

// `out` is written as the text is read, so after a false return it may be partly filled: "0:quiz"
// leaves minutes at 0.
bool ParseTestGame(const std::string& text, TestGameSettings& out, std::string& error) {
    auto colon = text.find(':');
    if (colon == std::string::npos) {
        error = "--test-game takes MINUTES:GAMES, such as 3:quiz,missing,box";
        return false;
    }
    auto [p, ec] = std::from_chars(text.data(), text.data() + colon, out.minutes);
    // The number must end exactly at the colon, so "3x:quiz" and ":quiz" are refused, as are zero,
    // negative and overflowing values.
    if (ec != std::errc() || p != text.data() + colon || out.minutes <= 0) {
        error = "--test-game: '" + text.substr(0, colon) + "' is not a number of minutes";
        return false;
    }
    out.miniGames.clear();
    std::stringstream games(text.substr(colon + 1));
    // Order and repeats are kept. An empty name between commas is unknown, but a trailing comma is
    // harmless: "quiz," gives one game.
    for (std::string name; std::getline(games, name, ',');) {
        if (name == "quiz")
            out.miniGames.push_back(MiniGamesMode::Quiz_Solo);
        else if (name == "missing")
            out.miniGames.push_back(MiniGamesMode::HiddenObject_Solo);
        else if (name == "box")
            out.miniGames.push_back(MiniGamesMode::MisteryBox_Solo);
        else if (name == "flow")
            out.miniGames.push_back(MiniGamesMode::MusicFlow_Solo);
        else if (name == "memory")
            out.miniGames.push_back(MiniGamesMode::MemoryGame_Solo);
        else if (name == "memory-team")
            out.miniGames.push_back(MiniGamesMode::MemoryGame_Team);
        else if (name == "memory-versus")
            out.miniGames.push_back(MiniGamesMode::MemoryGame_Versus);
        else {
            error = "--test-game: unknown mini-game '" + name +
                    "' (quiz, missing, box, flow, memory, memory-team, memory-versus)";
            return false;
        }
    }
    // Reached by "3:", where getline yields no name at all.
    if (out.miniGames.empty()) {
        error = "--test-game names no mini-game";
        return false;
    }
    return true;
}

void TestGame::Update() {
    auto* manager = GuiScreenManager::instance;
    if (started_ || !manager || !manager->canTransition || manager->currentScreen != ScreenIndex::Home) return;
    const GameData& data = GameManager::data();
    if (data.themes.empty()) return;  // the start-up load has not ended
    // Set before the screen change, so later frames return at the first test and a game that ends
    // back at home is not started again.
    started_ = true;
    GameplayConfig& config = GameManager::config();
    config.years = {static_cast<int>(AgeMode::Blue), static_cast<int>(AgeMode::Yellow), static_cast<int>(AgeMode::Red)};
    config.totalTime = settings.minutes;
    config.hasRoulette = false;
    config.themes.clear();
    for (const ThemeData& theme : data.themes) config.themes.push_back(theme.label);
    config.miniGames = settings.miniGames;
    config.players.clear();
    // The team form of the Memory game is played by two pairs.
    bool teams = std::find(settings.miniGames.begin(), settings.miniGames.end(), MiniGamesMode::MemoryGame_Team) !=
                 settings.miniGames.end();
    for (int i = 0; i < (teams ? 4 : 3); ++i) {
        auto p = std::make_shared<PlayerData>();
        p->name = "Player " + std::to_string(i + 1);
        p->character = i;
        config.players.push_back(p);
    }
    // Comes last, so that the config is complete when the screen opens.
    manager->SetScreen(ScreenIndex::MiniGame);
}
