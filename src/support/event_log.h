#pragma once

// What happens in a game, as JSON lines (quizroom --events FILE): one object per event, written
// and flushed at once, so a killed run keeps what it did. The results export reads this file.
//
//   EventLog::Emit("screen", {{"index", 3}, {"last", 0}});
//   EventLog::Emit("question", {{"miniGame", "Quiz"}, {"theme", theme.label}, {"record", q.id},
//                               {"players", {1, 4}}});
//
// Each line: {"event": NAME, "frame": Time::frameCount(), "time": game seconds, ...fields}.
// Nothing is written (and Emit costs next to nothing) while no file is open.
//
// Event names and their fields (the screens emit these):
//   screen      index, last                        a screen change ends (GuiScreenManager)
//   popup       index (-1: closed), screen         a popup change ends (GuiScreenManager)
//   sub-screen  index, last                        the playing screen's sub-screen changes
//   question    miniGame, theme, record, players   a question is shown (players: character ids)
//   score       players: [{character, score, miniGameScore, scoreSequence}], the scores applied
//               after an answer (every player's)
//   penalty     players: [{character, score}]      penalties applied when the panel closes
//   roulette    character, result                  a roulette spin's outcome
//   standings   scene, teams                       a mini-game's standings are shown (progress scene index)
//   ranking     players: [{name, character, score, place}]  the final standings, best first

#include <string>

#include "platform/json.h"

class EventLog {
public:
    // Starts writing to `path` (a new file); false (and a console line) when it cannot be made.
    static bool Open(const std::string& path);
    static void Close();
    static bool isOpen();
    // The file being written; empty while none is open.
    static const std::string& path();
    static void Emit(const std::string& event, const Json& fields = Json::object());
};
