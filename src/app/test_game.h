#pragma once

// A test entry point, left out of --help: `--test-game MINUTES:GAMES` starts a game as soon as
// home shows, with three players (the first three characters), every theme and age group
// of the catalogue and the mini-games named in GAMES (quiz, missing, box, comma-separated, in
// play order; also flow, memory, memory-team and memory-versus, which need the "More games"
// setting for their records; the team form plays with four players), without the roulette.

#include <string>
#include <vector>

#include "catalogue/content_records.h"
#include "platform/component.h"

struct TestGameSettings {
    int minutes = 3;
    std::vector<MiniGamesMode> miniGames;
};

// Reads "3:quiz,missing,box"; false with the reason in `error` when it is not that.
bool ParseTestGame(const std::string& text, TestGameSettings& out, std::string& error);

// Waits for home and the loaded catalogue, fills the game's settings and opens the playing screen.
class TestGame : public Component {
public:
    TestGameSettings settings;

protected:
    void Update() override;

private:
    bool started_ = false;
};
