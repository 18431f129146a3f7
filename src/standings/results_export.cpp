/*
 * Turns a game's event record into a CSV table with one column per mini-game. Save picks a free
 * file name, Read replays the record line by line into a Results, and Csv turns that into text.
 * While reading, questions open the columns and scores fill them; a player's points line up with
 * the columns by index, so both lists must keep the same order.
 */
#include "standings/results_export.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/console.h"
#include "platform/json.h"

namespace ResultsExport {

namespace {

// The formula guard runs before the quoting, so its apostrophe ends up inside the quotes: =1,2
// becomes "'=1,2".
std::string Cell(const std::string& text) {
    std::string value = text;
    // A leading =, +, - or @ makes a spreadsheet run the cell as a formula.
    if (!value.empty() && std::string("=+-@\t\r").find(value[0]) != std::string::npos) value = "'" + value;
    if (value.find_first_of(",\"\n\r") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

Results Read(const std::string& eventsPath, const PlayerList& fallback) {
    Results results;
    // Holds indices rather than pointers, because adding a player may move the others in memory.
    std::map<int, size_t> byCharacter;
    std::map<std::string, int> namesUsed;
    std::string currentName;
    bool segmentOpen = false;
    bool tutorial = false;

    // Finds a player by character id, adding one on first sight. The returned reference holds only
    // until the next player is added.
    auto player = [&](const Json& p) -> PlayerResult& {
        const int character = p.value("character", -1);
        auto found = byCharacter.find(character);
        if (found == byCharacter.end()) {
            PlayerResult r;
            r.name = p.value("name", std::string());
            r.character = character;
            found = byCharacter.emplace(character, results.players.size()).first;
            results.players.push_back(std::move(r));
        }
        return results.players[found->second];
    };
    // Adds a column, numbered when the mini-game was played before. currentName keeps the plain
    // name, so the later questions of "Quiz 2" still match "Quiz".
    auto openSegment = [&](const std::string& name) {
        const int n = ++namesUsed[name];
        results.miniGames.push_back(n == 1 ? name : name + " " + std::to_string(n));
        currentName = name;
        segmentOpen = true;
    };

    std::ifstream in(eventsPath);
    for (std::string line; std::getline(in, line);) {
        // With exceptions switched off, a broken line comes back as a discarded value instead of
        // throwing.
        Json e = Json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object()) continue;
        const std::string event = e.value("event", std::string());
        // Each mini-game opens on its tutorial; its first question names it.
        if ((event == "subscreen" || event == "sub-screen") && e.value("index", -1) == 0) {
            tutorial = true;
            continue;
        }
        if (event == "question") {
            const std::string name = e.value("miniGame", std::string());
            // The tutorial flag is what separates two rounds of the same mini-game played in a
            // row, since their names are equal.
            if (!segmentOpen || tutorial || name != currentName) openSegment(name);
            tutorial = false;
            continue;
        }
        if (event != "score" && event != "penalty" && event != "ranking") continue;
        const Json players = e.value("players", Json::array());
        if (!players.is_array()) continue;
        for (const Json& p : players) {
            if (!p.is_object()) continue;
            PlayerResult& r = player(p);
            // The score is a running total, so the latest replaces the earlier one; an entry
            // without a score changes nothing.
            r.total = p.value("score", r.total);
            if (event == "score" && segmentOpen) {
                // Mini-games the player missed are filled with -1, and the last slot is the
                // current one. A later score in the same mini-game overwrites that slot.
                r.miniGames.resize(results.miniGames.size(), -1);
                r.miniGames.back() = p.value("miniGameScore", 0);
            }
        }
    }
    if (results.players.empty())
        for (auto& p : fallback)
            if (p) results.players.push_back({p->name, p->character, {}, p->score});
    // Pads the players without points in the last mini-games, so that each row has as many cells
    // as the header.
    for (auto& r : results.players) r.miniGames.resize(results.miniGames.size(), -1);
    return results;
}

std::string Csv(const Results& results) {
    std::string out = "Player,Character";
    for (auto& name : results.miniGames) out.append(",").append(Cell(name));
    out += ",Total\n";
    for (auto& p : results.players) {
        out.append(Cell(p.name)).append(",").append(std::to_string(p.character));
        // An empty cell keeps "not played" apart from 0 points.
        for (int points : p.miniGames) out.append(",").append(points < 0 ? std::string() : std::to_string(points));
        out.append(",").append(std::to_string(p.total)).append("\n");
    }
    return out;
}

std::string FileName(const std::string& folder, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::filesystem::path base = std::filesystem::path(folder) / (std::string("results_") + stamp);
    std::filesystem::path path = base.string() + ".csv";
    for (int n = 2; std::filesystem::exists(path); ++n) path = base.string() + "_" + std::to_string(n) + ".csv";
    return path.string();
}

std::string Save(const std::string& eventsPath, const PlayerList& fallback, const std::string& folder,
                 std::time_t now) {
    std::error_code ec;
    // A failure here needs no message of its own: without the folder the stream cannot open, and
    // the check below reports it.
    std::filesystem::create_directories(folder, ec);
    const std::string path = FileName(folder, now);
    std::ofstream out(path, std::ios::binary);
    out << Csv(Read(eventsPath, fallback));
    // Closing flushes the buffer, so a write that fails only at this point still shows in the
    // check that follows.
    out.close();
    if (!out) {
        Console::Error("The results cannot be written to " + path + ": check that the data folder is writable");
        return {};
    }
    return path;
}

}  // namespace ResultsExport
