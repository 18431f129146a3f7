/*
 * Builds, copies, filters and merges the theme catalogue. Additions go through one template that
 * finds the theme by label or creates it; merging uses it for the first record of a list and then
 * appends directly. Copying a ThemeData shares its lists, whereas copying a GameData makes new
 * lists over the same records, which is what keeps in-place filtering away from the source
 * catalogue. Adding and merging leave years untouched, so SetYears has to run afterwards.
 */
#include "catalogue/game_data.h"

#include <algorithm>

namespace {

template <typename T>
std::shared_ptr<std::vector<T>> NewList() {
    return std::make_shared<std::vector<T>>();
}

// Copies the pointers and not the records; a null list stays null instead of becoming an empty
// one.
template <typename T>
std::shared_ptr<std::vector<T>> CopyList(const std::shared_ptr<std::vector<T>>& list) {
    return list ? std::make_shared<std::vector<T>>(*list) : nullptr;
}

template <typename Record>
void AppendYears(const ThemeData& theme, std::vector<int>& out) {
    auto& list = theme.ListOf<Record>();
    if (!list) return;
    for (auto& record : *list) {
        if (!record) continue;
        // Groups are collected as plain integers, so Red, Blue, Red gives 3, 1, and All is
        // collected as 0 like the others.
        int year = static_cast<int>(record->type);
        if (std::find(out.begin(), out.end(), year) == out.end()) out.push_back(year);
    }
}

void Union(std::vector<int>& into, const std::vector<int>& more) {
    for (int v : more)
        if (std::find(into.begin(), into.end(), v) == into.end()) into.push_back(v);
}

// Erases in place, so every holder of this shared list sees the result. With yearClass {1, 3} a
// Yellow (2) record goes, null entries go too, and an empty yearClass clears the list.
template <typename Record>
void KeepYears(const std::shared_ptr<std::vector<std::shared_ptr<Record>>>& list, const std::vector<int>& yearClass) {
    if (!list) return;
    std::erase_if(*list, [&](const std::shared_ptr<Record>& r) {
        return !r || std::find(yearClass.begin(), yearClass.end(), static_cast<int>(r->type)) == yearClass.end();
    });
}

template <typename Record>
bool Empty(const ThemeData& theme) {
    auto& list = theme.ListOf<Record>();
    return !list || list->empty();
}

template <typename Record>
void Add(GameData& data, std::shared_ptr<Record> record, const std::string& themeLabel) {
    if (!record) return;
    for (auto& theme : data.themes) {
        if (theme.label != themeLabel) continue;
        auto& list = theme.ListOf<Record>();
        // The new list belongs to this theme value only; copies made while the pointer was null
        // keep their null.
        if (!list) list = NewList<std::shared_ptr<Record>>();
        list->push_back(std::move(record));
        return;
    }
    // This may reallocate themes, so references and iterators to its elements must not be kept
    // across a call.
    data.themes.emplace_back(themeLabel, std::move(record));
}

// Adds each record as AddData would, finding the theme once per list rather than per record.
template <typename Record>
void MergeList(GameData& data, const ThemeData& theme) {
    auto& list = theme.ListOf<Record>();
    if (!list) return;
    std::vector<std::shared_ptr<Record>>* target = nullptr;
    for (auto& record : *list) {
        if (!record) continue;
        // The lookup waits for the first non-null record, so a list without one creates no theme
        // in data.
        if (!target) {
            Add(data, record, theme.label);
            auto found = std::find_if(data.themes.begin(), data.themes.end(),
                                      [&](const ThemeData& t) { return t.label == theme.label; });
            // The search cannot fail, because Add has just found or created this theme and made
            // sure its list exists. Later appends touch only that list, so the pointer stays valid
            // for the rest of the loop.
            target = found->template ListOf<Record>().get();
            continue;
        }
        target->push_back(record);
    }
}

}  // namespace

// The constructor taking a record delegates here and pushes without a null check, so the lists
// must be created.
ThemeData::ThemeData()
    : years(NewList<int>()),
      quiz(NewList<std::shared_ptr<QuizData>>()),
      hiddenObject(NewList<std::shared_ptr<HiddenObjectData>>()),
      misteryBox(NewList<std::shared_ptr<MisteryBoxData>>()),
      musicFlow(NewList<std::shared_ptr<MusicFlowData>>()),
      memoryGame(NewList<std::shared_ptr<MemoryGameData>>()) {}

void ThemeData::SetYears() {
    // With quiz groups 1, 3 and hidden object groups 3, 2 the result is 1, 3, 2.
    std::vector<int> all;
    for (auto kind :
         {MiniGame::Quiz, MiniGame::HiddenObject, MiniGame::MisteryBox, MiniGame::MusicFlow, MiniGame::MemoryGame})
        Union(all, GetDataYear(kind));
    years = std::make_shared<std::vector<int>>(std::move(all));
}

std::vector<int> ThemeData::GetDataYear(MiniGame type) const {
    std::vector<int> out;
    switch (type) {
        case MiniGame::Quiz: AppendYears<QuizData>(*this, out); break;
        case MiniGame::HiddenObject: AppendYears<HiddenObjectData>(*this, out); break;
        case MiniGame::MisteryBox: AppendYears<MisteryBoxData>(*this, out); break;
        default: break;  // Music Flow and Memory records carry no age group
    }
    return out;
}

std::vector<int> ThemeData::GetDataYear(const ThemeData& theme, MiniGame type) { return theme.GetDataYear(type); }

bool ThemeData::HasNoPlayableContent() const {
    return Empty<QuizData>(*this) && Empty<HiddenObjectData>(*this) && Empty<MisteryBoxData>(*this);
}

std::vector<ThemeData> ThemeData::ValidateThemes(const std::vector<ThemeData>& themes,
                                                 const std::vector<int>& yearClass) {
    // Copies the theme values but not their lists: erasing a theme affects only the result, while
    // filtering its records reaches the caller's lists.
    std::vector<ThemeData> result = themes;
    // Runs backwards so that an erase shifts only themes already handled; testing before the
    // decrement lets the unsigned index end cleanly after 0.
    for (size_t i = result.size(); i-- > 0;) {
        auto& theme = result[i];
        KeepYears(theme.quiz, yearClass);
        KeepYears(theme.hiddenObject, yearClass);
        KeepYears(theme.misteryBox, yearClass);
        // A theme left with only Music Flow or Memory records is dropped as well. Surviving themes
        // keep their years as they were, including groups just filtered out.
        if (theme.HasNoPlayableContent()) result.erase(result.begin() + static_cast<long>(i));
    }
    return result;
}

GameData::GameData(const GameData& d) {
    themes.reserve(d.themes.size());
    for (auto& theme : d.themes) {
        ThemeData copy;
        copy.label = theme.label;
        copy.years = CopyList(theme.years);
        copy.quiz = CopyList(theme.quiz);
        copy.hiddenObject = CopyList(theme.hiddenObject);
        copy.misteryBox = CopyList(theme.misteryBox);
        copy.musicFlow = CopyList(theme.musicFlow);
        copy.memoryGame = CopyList(theme.memoryGame);
        themes.push_back(std::move(copy));
    }
}

GameData& GameData::operator=(const GameData& d) {
    // The temporary selects the defaulted move assignment, so this does not call itself; if
    // copying throws, the old themes are still intact.
    if (this != &d) *this = GameData(d);
    return *this;
}

std::vector<ThemeData> GameData::GetThemes(MiniGame miniGame) const {
    bool (*contains)(const ThemeData&) = nullptr;
    switch (miniGame) {
        case MiniGame::Quiz: contains = &QuizData::Contains; break;
        case MiniGame::HiddenObject: contains = &HiddenObjectData::Contains; break;
        case MiniGame::MisteryBox: contains = &MisteryBoxData::Contains; break;
        case MiniGame::MusicFlow: contains = &MusicFlowData::Contains; break;
        case MiniGame::MemoryGame: contains = &MemoryGameData::Contains; break;
        default: return {};
    }
    std::vector<ThemeData> out;
    // The returned themes share their lists with the catalogue, so a change made through one shows
    // in the other.
    for (auto& theme : themes)
        if (contains(theme)) out.push_back(theme);
    return out;
}

std::optional<ThemeData> GameData::GetTheme(const std::string& label) const {
    for (auto& theme : themes)
        if (theme.label == label) return theme;
    return std::nullopt;
}

void GameData::AddQuiz(GameData& data, std::shared_ptr<QuizData> record, const std::string& themeLabel) {
    Add(data, std::move(record), themeLabel);
}
void GameData::AddHiddenObject(GameData& data, std::shared_ptr<HiddenObjectData> record,
                               const std::string& themeLabel) {
    Add(data, std::move(record), themeLabel);
}
void GameData::AddMisteryBox(GameData& data, std::shared_ptr<MisteryBoxData> record, const std::string& themeLabel) {
    Add(data, std::move(record), themeLabel);
}
void GameData::AddMusicFlow(GameData& data, std::shared_ptr<MusicFlowData> record, const std::string& themeLabel) {
    Add(data, std::move(record), themeLabel);
}
void GameData::AddMemoryGame(GameData& data, std::shared_ptr<MemoryGameData> record, const std::string& themeLabel) {
    Add(data, std::move(record), themeLabel);
}

// Nothing is compared, so merging the same data twice doubles its entries. toAdd must not share
// lists with data, since a list cannot grow while it is being iterated.
void GameData::MergeData(GameData& data, const GameData& toAdd) {
    for (auto& theme : toAdd.themes) {
        MergeList<QuizData>(data, theme);
        MergeList<MisteryBoxData>(data, theme);
        MergeList<HiddenObjectData>(data, theme);
    }
}
