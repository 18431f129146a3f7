/*
 * Explains in the words of the sheet's own column headers what is wrong with a workbook row, and
 * lists the media files the row names. Each RowProblems overload collects messages from small
 * shared checks and ends in OrUnplayable, which asks the real conversion only when those checks
 * found nothing. RowMediaFiles goes through one template that recognises media columns by their
 * titles. Both parts rely on the Fields() and SheetConfigs() of the row type, which tie a member
 * to its field name and that name to a header.
 */
#include "content/import/row_check.h"

#include "content/validation/util_xls.h"

namespace {

// The header text of the column that fills `member`.
template <typename Row>
std::string Title(std::string Row::*member) {
    // The lookup takes two steps: the member pointer finds the field name in Fields(), and that
    // name finds the column whose target it is in SheetConfigs(). Messages therefore follow a
    // renamed header without a change here.
    for (auto& field : Row::Fields()) {
        if (field.member != member) continue;
        for (auto& c : Row::SheetConfigs())
            if (c.target == field.name) return c.title;
    }
    // Reached when no column fills the member; a message built from it then starts with an empty
    // title.
    return {};
}

template <typename Row>
std::string Quoted(const Row& row, std::string Row::*member) {
    return Title(member) + " '" + row.*member + "'";
}

template <typename Row>
void CheckCategory(const Row& row, std::vector<std::string>& out) {
    // The empty cell is tested first, so it gets a message of its own and is not passed to
    // GetCategory. AgeMode::All is taken here as the answer for a text that names no single age
    // group.
    if (row.category.empty())
        out.push_back("Category is empty");
    else if (UtilXls::GetCategory(row.category) == AgeMode::All)
        out.push_back(Quoted(row, &Row::category) + " names no age group (yellow, blue, red or event)");
}

template <typename Row>
void CheckCorrectAnswer(const Row& row, std::vector<std::string>& out) {
    // At most one message comes from this check: an empty cell stops here, and a filled one is
    // reported only when GetCorrectAnswer gives a negative index.
    if (row.correctAnswer.empty())
        out.push_back("Correct Answer is empty");
    else if (UtilXls::GetCorrectAnswer(row.correctAnswer) < 0)
        out.push_back(Quoted(row, &Row::correctAnswer) + " is not a, b, c or d");
}

template <typename Row>
void CheckNotEmpty(const Row& row, std::string Row::*member, std::vector<std::string>& out) {
    if ((row.*member).empty()) out.push_back(Title(member) + " is empty");
}

// An option is kept when one of its two cells holds text.
template <typename Row>
void CheckEither(const Row& row, std::string Row::*a, std::string Row::*b, std::vector<std::string>& out) {
    if ((row.*a).empty() && (row.*b).empty()) out.push_back(Title(a) + " and " + Title(b) + " are both empty");
}

template <typename Row>
using Members = std::vector<std::string Row::*>;

// What the conversion rejects for a reason the cells do not show (an annotation that leaves no
// file name, say): said plainly rather than not at all.
template <typename Row>
std::vector<std::string> OrUnplayable(const Row& row, std::vector<std::string> out) {
    // The conversion is tried only while `out` is empty, so the general message never joins a more
    // exact one. It also means that an empty result is returned only for a row that ConvertXlsRow
    // accepted.
    if (out.empty() && !ConvertXlsRow(row)) out.push_back("the row makes no playable question");
    return out;
}

template <typename Row>
const char* FolderOf() {
    // The row types without a branch here, such as MemoryGameXls, get the empty string. MediaFiles
    // asks for the folder only when it resolves a sound; images are resolved without it.
    if constexpr (std::is_same_v<Row, QuizXls>) return QuizData::folderPath;
    if constexpr (std::is_same_v<Row, HiddenObjectXls>) return HiddenObjectData::folderPath;
    if constexpr (std::is_same_v<Row, MisteryBoxXls>) return MisteryBoxData::folderPath;
    if constexpr (std::is_same_v<Row, MusicFlowXls>) return MusicFlowData::folderPath;
    return "";
}

// The media columns are the ones whose title names a picture or a sound; the language sub-folder
// is in the title ("[en]"), and Music Flow's question sound goes to "unknown", its pieces to "en".
template <typename Row>
std::vector<RowMediaFile> MediaFiles(const Row& row) {
    std::vector<RowMediaFile> out;
    // The outer loop runs over the columns, not the fields, which is what puts the result in
    // column order.
    for (auto& c : Row::SheetConfigs()) {
        // The match is case-sensitive and depends on the header wording: a media column whose
        // title holds neither word is passed over. A title with both words is treated as an image.
        bool image = c.title.find("Image") != std::string::npos;
        bool sound = c.title.find("Sound") != std::string::npos;
        if (!image && !sound) continue;
        for (auto& field : Row::Fields()) {
            if (c.target != field.name || (row.*field.member).empty()) continue;
            const std::string& value = row.*field.member;
            std::string resolved;
            if (image) {
                resolved = UtilXls::GetFullFilePath(value, FileType::Image);
            } else {
                // The suffix is tested before the exact title. "Question Sound [pt]" gives "pt",
                // the bare "Question Sound" gives "unknown", and "Answer Sound (b)" matches none
                // of the tests and ends at the last "en".
                std::string sub = c.title.ends_with("[en]")     ? "en"
                                  : c.title.ends_with("[pt]")   ? "pt"
                                  : c.title == "Question Sound" ? "unknown"
                                                                : "en";
                resolved = UtilXls::GetFullFilePath(value, FolderOf<Row>(), sub, FileType::Sound);
            }
            // A cell for which the path rule yields nothing is left out, as there is no file name
            // to look for.
            if (!resolved.empty()) out.push_back({c.title, value, resolved});
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> RowProblems(const QuizXls& row) {
    using T = QuizXls;
    std::vector<std::string> out;
    CheckCategory(row, out);
    // One of the three is enough: a row with only a question image passes, and the message appears
    // only when all of them are empty.
    if (row.questionLable.empty() && row.questionImage.empty() && row.questionSound_en.empty())
        out.push_back(Title(&T::questionLable) + ", " + Title(&T::questionImage) + " and " +
                      Title(&T::questionSound_en) + " are all empty");
    // The two lists run in parallel: index i must mean the same answer in both, or CheckEither
    // would pair the label of one option with the image of another. With label A filled and image
    // A empty the option passes; with both B cells empty one message names both columns.
    Members<T> labels{&T::answerLabelA, &T::answerLabelB, &T::answerLabelC, &T::answerLabelD};
    Members<T> images{&T::answerImageA, &T::answerImageB, &T::answerImageC, &T::answerImageD};
    for (size_t i = 0; i < labels.size(); ++i) CheckEither(row, labels[i], images[i], out);
    CheckCorrectAnswer(row, out);
    return OrUnplayable(row, std::move(out));
}

std::vector<std::string> RowProblems(const HiddenObjectXls& row) {
    using T = HiddenObjectXls;
    std::vector<std::string> out;
    CheckCategory(row, out);
    // Image and object are both required here, so a row that lacks the two gets two messages,
    // unlike the quiz row, where any one question cell will do.
    CheckNotEmpty(row, &T::questionImage, out);
    CheckNotEmpty(row, &T::questionObject, out);
    Members<T> labels{&T::answerLabelA, &T::answerLabelB, &T::answerLabelC, &T::answerLabelD};
    Members<T> images{&T::answerImageA, &T::answerImageB, &T::answerImageC, &T::answerImageD};
    for (size_t i = 0; i < labels.size(); ++i) CheckEither(row, labels[i], images[i], out);
    CheckCorrectAnswer(row, out);
    return OrUnplayable(row, std::move(out));
}

std::vector<std::string> RowProblems(const MisteryBoxXls& row) {
    using T = MisteryBoxXls;
    std::vector<std::string> out;
    CheckCategory(row, out);
    CheckNotEmpty(row, &T::questionImage, out);
    // Answers of this kind are checked as text only: each of the four labels must be filled, and
    // no picture can stand in for one.
    for (auto member : Members<T>{&T::answerLabelA, &T::answerLabelB, &T::answerLabelC, &T::answerLabelD})
        CheckNotEmpty(row, member, out);
    CheckCorrectAnswer(row, out);
    return OrUnplayable(row, std::move(out));
}

std::vector<std::string> RowProblems(const MusicFlowXls& row) {
    using T = MusicFlowXls;
    std::vector<std::string> out;
    // Neither an age group nor a correct answer is checked for this kind. The question needs its
    // label and its sound, while each option needs only one of the two.
    CheckNotEmpty(row, &T::questionLabel, out);
    CheckNotEmpty(row, &T::questionSound, out);
    Members<T> labels{&T::answerLabelA, &T::answerLabelB, &T::answerLabelC, &T::answerLabelD};
    Members<T> sounds{&T::answerSoundA, &T::answerSoundB, &T::answerSoundC, &T::answerSoundD};
    for (size_t i = 0; i < labels.size(); ++i) CheckEither(row, labels[i], sounds[i], out);
    return OrUnplayable(row, std::move(out));
}

std::vector<std::string> RowProblems(const MemoryGameXls& row) {
    using T = MemoryGameXls;
    std::vector<std::string> out;
    // A single filled cell among the six satisfies this check, and gaps between filled cells are
    // not reported. Whether the images given are enough is left to the conversion in OrUnplayable.
    bool any = false;
    for (auto member : Members<T>{&T::answerImageA, &T::answerImageB, &T::answerImageC, &T::answerImageD,
                                  &T::answerImageE, &T::answerImageF})
        any = any || !(row.*member).empty();
    if (!any) out.push_back(Title(&T::answerImageA) + " to " + Title(&T::answerImageF) + " are all empty");
    return OrUnplayable(row, std::move(out));
}

// The template is local to this source, so each row type needs a plain overload here for callers
// to link against; a new row type needs one as well.
std::vector<RowMediaFile> RowMediaFiles(const QuizXls& row) { return MediaFiles(row); }
std::vector<RowMediaFile> RowMediaFiles(const HiddenObjectXls& row) { return MediaFiles(row); }
std::vector<RowMediaFile> RowMediaFiles(const MisteryBoxXls& row) { return MediaFiles(row); }
std::vector<RowMediaFile> RowMediaFiles(const MusicFlowXls& row) { return MediaFiles(row); }
std::vector<RowMediaFile> RowMediaFiles(const MemoryGameXls& row) { return MediaFiles(row); }
