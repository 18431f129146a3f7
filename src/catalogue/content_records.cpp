/*
 * Answers, for each record class, whether a theme has entries of that class, through one shared
 * template.
 */
#include "catalogue/content_records.h"

#include "catalogue/game_data.h"

namespace {
template <typename Record>
bool HasAny(const ThemeData& theme) {
    auto& list = theme.ListOf<Record>();
    // A null list counts as empty, while a list holding only null entries still counts as content.
    return list && !list->empty();
}
}  // namespace

bool QuizData::Contains(const ThemeData& theme) { return HasAny<QuizData>(theme); }
bool HiddenObjectData::Contains(const ThemeData& theme) { return HasAny<HiddenObjectData>(theme); }
bool MisteryBoxData::Contains(const ThemeData& theme) { return HasAny<MisteryBoxData>(theme); }
bool MusicFlowData::Contains(const ThemeData& theme) { return HasAny<MusicFlowData>(theme); }
bool MemoryGameData::Contains(const ThemeData& theme) { return HasAny<MemoryGameData>(theme); }
