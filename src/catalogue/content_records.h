#pragma once

// Content records: one record class per mini-game plus the shared option record, and the
// enumerations that name age groups, mini-games and mini-game modes. Records are plain data,
// shared by pointer once loaded and never changed after validation. Each class lists its fields
// in declared order in Fields(), which is also the key order of every stored JSON form
// (catalogue/record_json.h).

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

struct ThemeData;

// Age group (colour class) of a question. All stands for no group: never playable.
enum class AgeMode : int32_t { All = 0, Blue = 1, Yellow = 2, Red = 3, Events = 4 };

enum class MiniGame : int32_t { Quiz = 0, HiddenObject = 1, MisteryBox = 2, MusicFlow = 3, MemoryGame = 4 };

// A mini-game together with how it is played; only the memory game has more than one mode.
enum class MiniGamesMode : int32_t {
    Quiz_Solo = 0,
    HiddenObject_Solo = 1,
    MisteryBox_Solo = 2,
    MusicFlow_Solo = 3,
    MemoryGame_Solo = 4,
    MemoryGame_Team = 5,
    MemoryGame_Versus = 6,
};

// One field of a record: its JSON key and the member it maps to.
template <typename T, typename M>
struct RecordField {
    const char* name;
    M T::*member;
};
template <typename T, typename M>
RecordField(const char*, M T::*) -> RecordField<T, M>;

// One answer option or one tip.
struct MultiData {
    std::string label;         // the option's text
    std::string imageFile;     // path of the option's picture
    std::string soundFile_en;  // path of the English voice clip
    std::string soundFile_pt;  // path of the Portuguese voice clip

    static constexpr auto Fields() {
        return std::tuple{RecordField{"label", &MultiData::label}, RecordField{"imageFile", &MultiData::imageFile},
                          RecordField{"soundFile_en", &MultiData::soundFile_en},
                          RecordField{"soundFile_pt", &MultiData::soundFile_pt}};
    }
};

struct QuizData {
    static constexpr const char* folderPath = "Quiz";

    std::string id;          // the content server's identifier; empty for spreadsheet content
    std::string updateDate;  // the server's last-change stamp
    std::string questionLabel;
    std::string questionImage;
    std::string questionSound_en;
    std::string questionSound_pt;
    std::vector<MultiData> answer;  // options in authored order
    int correctAnswer = -1;         // index into answer; 0..3 when valid
    AgeMode type = AgeMode::All;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"id", &QuizData::id},
                          RecordField{"updateDate", &QuizData::updateDate},
                          RecordField{"questionLabel", &QuizData::questionLabel},
                          RecordField{"questionImage", &QuizData::questionImage},
                          RecordField{"questionSound_en", &QuizData::questionSound_en},
                          RecordField{"questionSound_pt", &QuizData::questionSound_pt},
                          RecordField{"answer", &QuizData::answer},
                          RecordField{"correctAnswer", &QuizData::correctAnswer},
                          RecordField{"type", &QuizData::type}};
    }

    // True when the theme holds at least one record of this class.
    static bool Contains(const ThemeData& theme);
    // Playable: four options or more, a correct index 0..3, an age group, a question, labelled options.
    static bool Validate(const std::shared_ptr<QuizData>& record);
    // Rewrites the authored file names into resource paths.
    static void ConvertPath(QuizData& record);
};

// The Missing Object game.
struct HiddenObjectData {
    static constexpr const char* folderPath = "Missing Object";

    std::string id;
    std::string updateDate;
    AgeMode type = AgeMode::All;
    std::string questionBackground;  // path of the scene picture
    std::string questionObject;      // path of the picture of the object that goes missing
    std::vector<MultiData> answer;
    int correctAnswer = -1;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"id", &HiddenObjectData::id},
                          RecordField{"updateDate", &HiddenObjectData::updateDate},
                          RecordField{"type", &HiddenObjectData::type},
                          RecordField{"questionBackground", &HiddenObjectData::questionBackground},
                          RecordField{"questionObject", &HiddenObjectData::questionObject},
                          RecordField{"answer", &HiddenObjectData::answer},
                          RecordField{"correctAnswer", &HiddenObjectData::correctAnswer}};
    }

    static bool Contains(const ThemeData& theme);
    static bool Validate(const std::shared_ptr<HiddenObjectData>& record);
    static void ConvertPath(HiddenObjectData& record);
};

// The Magic Box game.
struct MisteryBoxData {
    static constexpr const char* folderPath = "Magic Box";

    std::string id;
    std::string updateDate;
    std::string questionImage;    // path of the picture hidden in the box
    std::vector<MultiData> tips;  // in the order they are given
    std::vector<MultiData> answer;
    int correctAnswer = -1;
    AgeMode type = AgeMode::All;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"id", &MisteryBoxData::id},
                          RecordField{"updateDate", &MisteryBoxData::updateDate},
                          RecordField{"questionImage", &MisteryBoxData::questionImage},
                          RecordField{"tips", &MisteryBoxData::tips},
                          RecordField{"answer", &MisteryBoxData::answer},
                          RecordField{"correctAnswer", &MisteryBoxData::correctAnswer},
                          RecordField{"type", &MisteryBoxData::type}};
    }

    static bool Contains(const ThemeData& theme);
    static bool Validate(const std::shared_ptr<MisteryBoxData>& record);
    static void ConvertPath(MisteryBoxData& record);
};

// Options are music pieces whose order is the answer: no identifier, age group or correct index.
struct MusicFlowData {
    static constexpr const char* folderPath = "Music Flow";

    std::string questionLabel;
    std::string questionSound;      // path of the music played as the question
    std::vector<MultiData> answer;  // each piece uses label and soundFile_en

    static constexpr auto Fields() {
        return std::tuple{RecordField{"questionLabel", &MusicFlowData::questionLabel},
                          RecordField{"questionSound", &MusicFlowData::questionSound},
                          RecordField{"answer", &MusicFlowData::answer}};
    }

    static bool Contains(const ThemeData& theme);
    // Also rewrites the sound paths (stops at the first option that fails).
    static bool Validate(const std::shared_ptr<MusicFlowData>& record);
};

struct MemoryGameData {
    std::vector<std::string> questionImage;  // pictures that become the card pairs

    static constexpr auto Fields() { return std::tuple{RecordField{"questionImage", &MemoryGameData::questionImage}}; }

    static bool Contains(const ThemeData& theme);
    // Also rewrites the picture paths and drops the ones that become empty.
    static bool Validate(const std::shared_ptr<MemoryGameData>& record);
};

// One of the five content record classes.
template <typename T>
concept ContentRecordClass = std::is_same_v<T, QuizData> || std::is_same_v<T, HiddenObjectData> ||
    std::is_same_v<T, MisteryBoxData> || std::is_same_v<T, MusicFlowData> || std::is_same_v<T, MemoryGameData>;

using QuizList = std::vector<std::shared_ptr<QuizData>>;
using HiddenObjectList = std::vector<std::shared_ptr<HiddenObjectData>>;
using MisteryBoxList = std::vector<std::shared_ptr<MisteryBoxData>>;
using MusicFlowList = std::vector<std::shared_ptr<MusicFlowData>>;
using MemoryGameList = std::vector<std::shared_ptr<MemoryGameData>>;
