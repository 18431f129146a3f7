// Which records are playable, and the rewriting of authored file names into resource paths.

#include <algorithm>

#include "catalogue/content_records.h"
#include "content/validation/util_xls.h"

namespace {

// The correct index is one unsigned comparison: -1 and every negative value fail it.
bool ValidIndex(int correctAnswer) { return static_cast<unsigned>(correctAnswer) <= 3u; }

// Four or more answers and a correct index of 0 to 3 together ensure that the index points into
// `answer`; a fifth answer is accepted but cannot be the correct one. AgeMode::All is what
// UtilXls::GetCategory gives for a cell that names no group, so such a record is refused.
template <typename Record>
bool ValidQuestion(const Record& r) {
    return r.answer.size() >= 4 && ValidIndex(r.correctAnswer) && r.type != AgeMode::All;
}

bool LabelOrImage(const MultiData& option) { return !option.label.empty() || !option.imageFile.empty(); }

std::string Image(const std::string& path) { return UtilXls::GetFullFilePath(path, FileType::Image); }
std::string Sound(const std::string& path, const char* folder, const char* language) {
    return UtilXls::GetFullFilePath(path, folder, language, FileType::Sound);
}

// A missing voice stays empty through GetFullFilePath, so it can still be told from a present one
// afterwards.
void ConvertVoices(MultiData& option, const char* folder) {
    option.soundFile_en = Sound(option.soundFile_en, folder, "en");
    option.soundFile_pt = Sound(option.soundFile_pt, folder, "pt");
}

}  // namespace

bool QuizData::Validate(const std::shared_ptr<QuizData>& record) {
    if (!record || !ValidQuestion(*record)) return false;
    auto& r = *record;
    // Text, picture or English sound is each enough to put the question; a Portuguese sound alone
    // is not.
    if (r.questionLabel.empty() && r.questionImage.empty() && r.questionSound_en.empty()) return false;
    return std::all_of(r.answer.begin(), r.answer.end(), LabelOrImage);
}

bool HiddenObjectData::Validate(const std::shared_ptr<HiddenObjectData>& record) {
    if (!record || !ValidQuestion(*record)) return false;
    auto& r = *record;
    if (r.questionBackground.empty() || r.questionObject.empty()) return false;
    return std::all_of(r.answer.begin(), r.answer.end(), LabelOrImage);
}

bool MisteryBoxData::Validate(const std::shared_ptr<MisteryBoxData>& record) {
    if (!record || record->questionImage.empty() || !ValidQuestion(*record)) return false;
    // A picture does not stand in for the text here, as it does in the quiz.
    return std::all_of(record->answer.begin(), record->answer.end(),
                       [](const MultiData& option) { return !option.label.empty(); });
}

// Unlike the quiz check, this one rewrites the paths while testing them, so it must run once, on
// authored names: a second run would put the resource folder in front of a full path. Age group
// and correct index are not tested.
bool MusicFlowData::Validate(const std::shared_ptr<MusicFlowData>& record) {
    if (!record) return false;
    auto& r = *record;
    r.questionSound = Sound(r.questionSound, folderPath, "unknown");
    if (r.questionLabel.empty() || r.questionSound.empty() || r.answer.size() < 4) return false;
    for (auto& option : r.answer) {
        option.soundFile_en = Sound(option.soundFile_en, folderPath, "en");
        if (option.label.empty() && option.soundFile_en.empty()) return false;  // later options stay as authored
    }
    return true;
}

bool MemoryGameData::Validate(const std::shared_ptr<MemoryGameData>& record) {
    if (!record) return false;
    auto& images = record->questionImage;
    // Runs backwards because erasing at i moves only entries already visited. With three images
    // and an empty one at 1, the visits are 2, 1 (erased, old 2 moves to 1) and 0, so none is
    // skipped.
    for (size_t i = images.size(); i-- > 0;) {
        images[i] = Image(images[i]);
        if (images[i].empty()) images.erase(images.begin() + static_cast<long>(i));
    }
    return !images.empty();
}

// Like the conversions below, this takes authored names and runs once per record; a converted path
// would be prefixed again.
void QuizData::ConvertPath(QuizData& r) {
    r.questionImage = Image(r.questionImage);
    r.questionSound_en = Sound(r.questionSound_en, folderPath, "en");
    r.questionSound_pt = Sound(r.questionSound_pt, folderPath, "pt");
    for (auto& option : r.answer) {
        option.imageFile = Image(option.imageFile);
        ConvertVoices(option, folderPath);
    }
}

void HiddenObjectData::ConvertPath(HiddenObjectData& r) {
    r.questionBackground = Image(r.questionBackground);
    r.questionObject = Image(r.questionObject);
    for (auto& option : r.answer) {
        option.imageFile = Image(option.imageFile);
        ConvertVoices(option, folderPath);
    }
}

void MisteryBoxData::ConvertPath(MisteryBoxData& r) {
    r.questionImage = Image(r.questionImage);  // option pictures stay as they are
    for (auto& option : r.answer) ConvertVoices(option, folderPath);
    for (auto& tip : r.tips) ConvertVoices(tip, folderPath);
}
