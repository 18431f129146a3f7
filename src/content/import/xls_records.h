#pragma once

// Row records: one spreadsheet row of a mini-game's workbook, every field a text (empty when the
// cell is empty or missing), and its conversion into a content record. The server records fill
// the same rows and convert them without the path conversion.

#include <memory>
#include <string>
#include <vector>

#include "catalogue/content_records.h"
#include "catalogue/game_data.h"

// One column of a workbook: the exact text of its header cell and the row-record field it fills.
struct SheetConfig {
    std::string title;
    std::string target;
};

// A row-record field by name, for filling rows from the columns that name them.
template <typename Row>
struct XlsField {
    const char* name;
    std::string Row::*member;
};

struct QuizXls {
    std::string category;
    std::string questionLable;
    std::string questionSound_en;
    std::string questionSound_pt;
    std::string questionImage;
    std::string answerLabelA, answerLabelB, answerLabelC, answerLabelD;
    std::string answerSoundA_en, answerSoundB_en, answerSoundC_en, answerSoundD_en;
    std::string answerSoundA_pt, answerSoundB_pt, answerSoundC_pt, answerSoundD_pt;
    std::string answerImageA, answerImageB, answerImageC, answerImageD;
    std::string correctAnswer;

    static QuizXls GetInstance() { return {}; }
    // A new record when the row makes a playable question (paths made resource paths first when
    // `convertFilePath`), else none. Answers without label and image are skipped, moving the later
    // ones up; the correct answer still counts from a = 0.
    std::shared_ptr<QuizData> GetData(bool convertFilePath) const;

    static const std::vector<XlsField<QuizXls>>& Fields();
    static const std::vector<SheetConfig>& SheetConfigs();
};

struct HiddenObjectXls {
    std::string id;  // no column fills it; the server records do
    std::string category;
    std::string questionImage;   // the scene picture
    std::string questionObject;  // the object that goes missing
    std::string correctAnswer;
    std::string answerLabelA, answerLabelB, answerLabelC, answerLabelD;
    std::string answerSoundA_en, answerSoundB_en, answerSoundC_en, answerSoundD_en;
    std::string answerSoundA_pt, answerSoundB_pt, answerSoundC_pt, answerSoundD_pt;
    std::string answerImageA, answerImageB, answerImageC, answerImageD;

    static HiddenObjectXls GetInstance() { return {}; }
    std::shared_ptr<HiddenObjectData> GetData(bool convertFilePath) const;

    static const std::vector<XlsField<HiddenObjectXls>>& Fields();
    static const std::vector<SheetConfig>& SheetConfigs();
};

struct MisteryBoxXls {
    std::string category;
    std::string questionImage;
    std::string tipLabelA, tipLabelB, tipLabelC, tipLabelD;
    std::string tipSoundA_en, tipSoundB_en, tipSoundC_en, tipSoundD_en;
    std::string tipSoundA_pt, tipSoundB_pt, tipSoundC_pt, tipSoundD_pt;
    std::string answerLabelA, answerLabelB, answerLabelC, answerLabelD;
    std::string answerSoundA_en, answerSoundB_en, answerSoundC_en, answerSoundD_en;
    std::string answerSoundA_pt, answerSoundB_pt, answerSoundC_pt, answerSoundD_pt;
    std::string correctAnswer;

    static MisteryBoxXls GetInstance() { return {}; }
    // Tips and answers without a label are skipped; answers have no picture.
    std::shared_ptr<MisteryBoxData> GetData(bool convertFilePath) const;

    static const std::vector<XlsField<MisteryBoxXls>>& Fields();
    static const std::vector<SheetConfig>& SheetConfigs();
};

struct MusicFlowXls {
    std::string questionLabel;
    std::string questionSound;
    std::string answerLabelA, answerLabelB, answerLabelC, answerLabelD;
    std::string answerSoundA, answerSoundB, answerSoundC, answerSoundD;

    static MusicFlowXls GetInstance() { return {}; }
    // Always resolves the sound paths (the record's validation does).
    std::shared_ptr<MusicFlowData> GetData() const;

    static const std::vector<XlsField<MusicFlowXls>>& Fields();
    static const std::vector<SheetConfig>& SheetConfigs();
};

struct MemoryGameXls {
    std::string answerImageA, answerImageB, answerImageC, answerImageD, answerImageE, answerImageF;

    static MemoryGameXls GetInstance() { return {}; }
    // Always resolves the picture paths; empty pictures are left out.
    std::shared_ptr<MemoryGameData> GetData() const;

    static const std::vector<XlsField<MemoryGameXls>>& Fields();
    static const std::vector<SheetConfig>& SheetConfigs();
};

// The content record a row converts into as the spreadsheet import does it: with the path
// conversion for Quiz, Missing Object and Magic Box rows.
inline auto ConvertXlsRow(const QuizXls& row) { return row.GetData(true); }
inline auto ConvertXlsRow(const HiddenObjectXls& row) { return row.GetData(true); }
inline auto ConvertXlsRow(const MisteryBoxXls& row) { return row.GetData(true); }
inline auto ConvertXlsRow(const MusicFlowXls& row) { return row.GetData(); }
inline auto ConvertXlsRow(const MemoryGameXls& row) { return row.GetData(); }

// GameData.AddXlsData: converts the row and adds the record under the theme; true when the row
// made a record (a row that converts to nothing adds nothing).
template <typename Row>
bool AddXlsData(GameData& data, const Row& row, const std::string& themeLabel) {
    auto record = ConvertXlsRow(row);
    if (!record) return false;
    GameData::AddData(data, std::move(record), themeLabel);
    return true;
}
