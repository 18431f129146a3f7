#pragma once

// The theme catalogue: themes holding the content records of the five mini-games, the ways
// records are added and merged, the per-kind and per-age-group views, and the start-up load.
// A ThemeData value shares its six lists with its copies; only GameData's copy makes new lists.
// Records are always shared.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "catalogue/content_records.h"

struct ThemeData {
    std::string label;                        // the theme's identity (exact, case-sensitive comparison)
    std::shared_ptr<std::vector<int>> years;  // AgeMode values that occur among the records
    std::shared_ptr<QuizList> quiz;
    std::shared_ptr<HiddenObjectList> hiddenObject;
    std::shared_ptr<MisteryBoxList> misteryBox;
    std::shared_ptr<MusicFlowList> musicFlow;
    std::shared_ptr<MemoryGameList> memoryGame;

    // Empty label, all six lists created empty.
    ThemeData();
    // The record as the only entry of its kind's list.
    template <ContentRecordClass Record>
    ThemeData(std::string themeLabel, std::shared_ptr<Record> record);

    // The list for a record class (may be null in a value read from outside).
    template <typename Record>
    std::shared_ptr<std::vector<std::shared_ptr<Record>>>& ListOf();
    template <typename Record>
    const std::shared_ptr<std::vector<std::shared_ptr<Record>>>& ListOf() const {
        return const_cast<ThemeData*>(this)->ListOf<Record>();
    }

    // Appends the records of kind `type` to `list` when `Record` is that kind's class, then adds
    // GetDataYear(type) to years.
    template <typename Record>
    void GetData(MiniGame type, std::vector<std::shared_ptr<Record>>& list);
    // years = the union of GetDataYear over the five kinds, in kind order, without repeats.
    void SetYears();
    // The distinct age groups of the records of that kind, in order of first appearance; always
    // empty for MusicFlow and MemoryGame, which carry no age group.
    std::vector<int> GetDataYear(MiniGame type) const;
    static std::vector<int> GetDataYear(const ThemeData& theme, MiniGame type);
    // The themes with Quiz, Missing Object or Magic Box content for the chosen groups. Filters the
    // (shared) lists of the given values: pass themes of a fresh catalogue copy.
    static std::vector<ThemeData> ValidateThemes(const std::vector<ThemeData>& themes,
                                                 const std::vector<int>& yearClass);

    // True when none of the quiz, hiddenObject and misteryBox lists holds a record.
    bool HasNoPlayableContent() const;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"label", &ThemeData::label},
                          RecordField{"years", &ThemeData::years},
                          RecordField{"quiz", &ThemeData::quiz},
                          RecordField{"hiddenObject", &ThemeData::hiddenObject},
                          RecordField{"misteryBox", &ThemeData::misteryBox},
                          RecordField{"musicFlow", &ThemeData::musicFlow},
                          RecordField{"memoryGame", &ThemeData::memoryGame}};
    }
};

template <>
inline std::shared_ptr<QuizList>& ThemeData::ListOf<QuizData>() {
    return quiz;
}
template <>
inline std::shared_ptr<HiddenObjectList>& ThemeData::ListOf<HiddenObjectData>() {
    return hiddenObject;
}
template <>
inline std::shared_ptr<MisteryBoxList>& ThemeData::ListOf<MisteryBoxData>() {
    return misteryBox;
}
template <>
inline std::shared_ptr<MusicFlowList>& ThemeData::ListOf<MusicFlowData>() {
    return musicFlow;
}
template <>
inline std::shared_ptr<MemoryGameList>& ThemeData::ListOf<MemoryGameData>() {
    return memoryGame;
}

template <ContentRecordClass Record>
ThemeData::ThemeData(std::string themeLabel, std::shared_ptr<Record> record) : ThemeData() {
    label = std::move(themeLabel);
    ListOf<Record>()->push_back(std::move(record));
}

// The record class of each mini-game.
template <typename Record>
constexpr MiniGame KindOf() {
    if constexpr (std::is_same_v<Record, QuizData>)
        return MiniGame::Quiz;
    else if constexpr (std::is_same_v<Record, HiddenObjectData>)
        return MiniGame::HiddenObject;
    else if constexpr (std::is_same_v<Record, MisteryBoxData>)
        return MiniGame::MisteryBox;
    else if constexpr (std::is_same_v<Record, MusicFlowData>)
        return MiniGame::MusicFlow;
    else
        return MiniGame::MemoryGame;
}

template <typename Record>
void ThemeData::GetData(MiniGame type, std::vector<std::shared_ptr<Record>>& list) {
    if (KindOf<Record>() == type)
        if (auto& own = ListOf<Record>()) list.insert(list.end(), own->begin(), own->end());
    // A new list, as SetYears makes: copies sharing the old one keep it.
    auto all = years ? std::make_shared<std::vector<int>>(*years) : std::make_shared<std::vector<int>>();
    for (int year : GetDataYear(type))
        if (std::find(all->begin(), all->end(), year) == all->end()) all->push_back(year);
    years = std::move(all);
}

// A whole catalogue; also the serialised form of the stored catalogue.
class GameData {
public:
    std::vector<ThemeData> themes;  // in the order they were first added

    GameData() = default;
    // New theme values with new lists holding the same entries; records are shared.
    GameData(const GameData& d);
    GameData& operator=(const GameData& d);
    GameData(GameData&&) noexcept = default;
    GameData& operator=(GameData&&) noexcept = default;

    // The themes (sharing their lists) holding records of that kind, in catalogue order; empty
    // for a value outside the five kinds.
    std::vector<ThemeData> GetThemes(MiniGame miniGame) const;
    // The first theme with exactly this label, or nothing.
    std::optional<ThemeData> GetTheme(const std::string& label) const;

    // Appends the record under the first theme of that label, or to a new theme of that label.
    // An absent record is ignored; no duplicate check.
    static void AddQuiz(GameData& data, std::shared_ptr<QuizData> record, const std::string& themeLabel);
    static void AddHiddenObject(GameData& data, std::shared_ptr<HiddenObjectData> record,
                                const std::string& themeLabel);
    static void AddMisteryBox(GameData& data, std::shared_ptr<MisteryBoxData> record, const std::string& themeLabel);
    static void AddMusicFlow(GameData& data, std::shared_ptr<MusicFlowData> record, const std::string& themeLabel);
    static void AddMemoryGame(GameData& data, std::shared_ptr<MemoryGameData> record, const std::string& themeLabel);
    // The Add… that matches the record's class; a record of any other class is ignored.
    template <typename Record>
    static void AddData(GameData& data, std::shared_ptr<Record> record, const std::string& themeLabel) {
        if constexpr (std::is_same_v<Record, QuizData>)
            AddQuiz(data, std::move(record), themeLabel);
        else if constexpr (std::is_same_v<Record, HiddenObjectData>)
            AddHiddenObject(data, std::move(record), themeLabel);
        else if constexpr (std::is_same_v<Record, MisteryBoxData>)
            AddMisteryBox(data, std::move(record), themeLabel);
        else if constexpr (std::is_same_v<Record, MusicFlowData>)
            AddMusicFlow(data, std::move(record), themeLabel);
        else if constexpr (std::is_same_v<Record, MemoryGameData>)
            AddMemoryGame(data, std::move(record), themeLabel);
    }
    // Adds the Quiz, Magic Box and Missing Object records of `toAdd` (in that order per theme);
    // Music Flow and Memory records and the years are not carried over.
    static void MergeData(GameData& data, const GameData& toAdd);

    // Starts the start-up load on the application object: packaged catalogue, then the stored
    // one, merged, years set; `callback` gets the result one or more frames later. `path` is not
    // used. Without an application object nothing is loaded (diagnostic line).
    static void LoadingData(const std::string& path, std::function<void(GameData)> callback);

    static constexpr auto Fields() { return std::tuple{RecordField{"themes", &GameData::themes}}; }
};

// The packaged catalogue asset "InternalGameData": {"data": <GameData>}.
struct InternalData {
    GameData data;

    static constexpr auto Fields() { return std::tuple{RecordField{"data", &InternalData::data}}; }
};
