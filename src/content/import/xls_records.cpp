/*
 * Describes how the rows of five mini-games are laid out and turns a filled row into a content
 * record. For each row type, SheetConfigs pairs a header title with a field name and Fields pairs
 * a field name with a member; XlsReader::OpenSheet joins the two by that name and copies the cells
 * in. GetData then builds the record and returns null when the record type's Validate refuses it.
 * A target name without an equal name in Fields is passed over without a message, so both tables
 * must change together. The tables are built on first use and kept for the rest of the run.
 */
#include "content/import/xls_records.h"

#include <array>

#include "content/validation/util_xls.h"

namespace {

// The columns of a lettered group, a to d: `title` holds "{0}" where the letter goes, `target`
// the field name before the upper-case letter and `suffix` what follows it.
void AddLettered(std::vector<SheetConfig>& out, const std::string& title, const std::string& target,
                 const std::string& suffix = "", int count = 4) {
    // For i = 0, "Answer Sound ({0}) [en]" with target "answerSound" and suffix "_en" gives the
    // title "Answer Sound (a) [en]" and the field "answerSoundA_en".
    for (int i = 0; i < count; ++i) {
        char letter = static_cast<char>('a' + i);
        std::string t = title;
        // Replaces the three characters of "{0}" by one letter. The title must contain them:
        // otherwise find returns npos and replace throws.
        t.replace(t.find("{0}"), 3, 1, letter);
        out.push_back({t, target + static_cast<char>('A' + i) + suffix});
    }
}

// Adds 12 columns, or 16 with `images`. A layout whose row has no picture fields passes false,
// since those targets would match nothing.
void AddAnswerColumns(std::vector<SheetConfig>& out, bool images) {
    AddLettered(out, "Answer Label ({0})", "answerLabel");
    AddLettered(out, "Answer Sound ({0}) [en]", "answerSound", "_en");
    AddLettered(out, "Answer Sound ({0}) [pt]", "answerSound", "_pt");
    if (images) AddLettered(out, "Answer Image ({0})", "answerImage");
}

// Copies a cell into a record field only when the cell holds text, so the record's own value
// stays otherwise.
void CopyIfSet(std::string& field, const std::string& value) {
    if (!value.empty()) field = value;
}

// Names the members that make up one lettered option, so that MakeOption can serve several row
// types. `label` and `sound_en` must be set, as MakeOption reads them without a check.
template <typename Row>
struct Option {
    std::string Row::*label;
    std::string Row::*image;  // null where the option has no picture column
    std::string Row::*sound_en;
    // Null where the option has a single sound column, which then goes into sound_en.
    std::string Row::*sound_pt;
};

template <typename Row>
MultiData MakeOption(const Row& row, const Option<Row>& o) {
    MultiData option;
    option.label = row.*o.label;
    // Reading through a null member pointer is undefined, hence the check here and for sound_pt;
    // the option's own value stays in that case.
    if (o.image) option.imageFile = row.*o.image;
    option.soundFile_en = row.*o.sound_en;
    if (o.sound_pt) option.soundFile_pt = row.*o.sound_pt;
    return option;
}

// Can be used only with a row type that has all of these members, pictures and both sound
// languages included. Rows without them bring their own table.
template <typename Row>
constexpr std::array<Option<Row>, 4> kAnswers{{
    {&Row::answerLabelA, &Row::answerImageA, &Row::answerSoundA_en, &Row::answerSoundA_pt},
    {&Row::answerLabelB, &Row::answerImageB, &Row::answerSoundB_en, &Row::answerSoundB_pt},
    {&Row::answerLabelC, &Row::answerImageC, &Row::answerSoundC_en, &Row::answerSoundC_pt},
    {&Row::answerLabelD, &Row::answerImageD, &Row::answerSoundD_en, &Row::answerSoundD_pt},
}};

// Quiz and Missing Object options: kept when they have a label or a picture.
template <typename Row>
void AddPictureOptions(const Row& row, std::vector<MultiData>& out) {
    // An option with nothing but a sound is left out. Kept options close up: with only a and c
    // filled, c becomes the second entry of `out`.
    for (auto& o : kAnswers<Row>)
        if (!(row.*o.label).empty() || !(row.*o.image).empty()) out.push_back(MakeOption(row, o));
}

// Paths are converted before validation, so Validate sees the record in the form it is handed out.
// Null means the row was refused.
template <typename Record>
std::shared_ptr<Record> Checked(std::shared_ptr<Record> record, bool convertFilePath) {
    if (convertFilePath) Record::ConvertPath(*record);
    return Record::Validate(record) ? record : nullptr;
}

// The name is made from the member itself, so the two cannot drift apart: XLS_FIELD(T, category)
// gives "category" and &T::category.
#define XLS_FIELD(T, f) \
    XlsField<T> { #f, &T::f }
// Pastes the letters A to D between prefix and suffix: (T, answerSound, _en) gives answerSoundA_en
// to answerSoundD_en, the names AddLettered builds for the same group. An empty suffix gives
// answerLabelA and so on.
#define XLS_LETTERS(T, prefix, suffix)                                                                 \
    XLS_FIELD(T, prefix##A##suffix), XLS_FIELD(T, prefix##B##suffix), XLS_FIELD(T, prefix##C##suffix), \
        XLS_FIELD(T, prefix##D##suffix)

}  // namespace

// ---- Quiz -----------------------------------------------------------------------------------

std::shared_ptr<QuizData> QuizXls::GetData(bool convertFilePath) const {
    auto record = std::make_shared<QuizData>();
    // An empty cell keeps the type a new record starts with; GetCategory is not asked about empty
    // text.
    if (!category.empty()) record->type = UtilXls::GetCategory(category);
    CopyIfSet(record->questionLabel, questionLable);
    CopyIfSet(record->questionImage, questionImage);
    CopyIfSet(record->questionSound_en, questionSound_en);
    CopyIfSet(record->questionSound_pt, questionSound_pt);
    AddPictureOptions(*this, record->answer);
    // Unlike the cells above, this one is assigned even when empty, so GetCorrectAnswer has to
    // deal with empty text and its result replaces the record's initial value.
    record->correctAnswer = UtilXls::GetCorrectAnswer(correctAnswer);
    return Checked(std::move(record), convertFilePath);
}

const std::vector<XlsField<QuizXls>>& QuizXls::Fields() {
    using T = QuizXls;
    // The order here is free, because OpenSheet looks fields up by name.
    static const std::vector<XlsField<T>> fields{XLS_FIELD(T, category),           XLS_FIELD(T, questionLable),
                                                 XLS_FIELD(T, questionSound_en),   XLS_FIELD(T, questionSound_pt),
                                                 XLS_FIELD(T, questionImage),      XLS_LETTERS(T, answerLabel, ),
                                                 XLS_LETTERS(T, answerSound, _en), XLS_LETTERS(T, answerSound, _pt),
                                                 XLS_LETTERS(T, answerImage, ),    XLS_FIELD(T, correctAnswer)};
    return fields;
}

const std::vector<SheetConfig>& QuizXls::SheetConfigs() {
    static const std::vector<SheetConfig> configs = [] {
        // The first text must equal the header cell in the sheet, the second the member name in
        // Fields. "questionLable" is spelled as the member is; changing it in one place only would
        // leave the question label unfilled.
        std::vector<SheetConfig> c{{"Category", "category"},
                                   {"Question Label", "questionLable"},
                                   {"Question Sound [en]", "questionSound_en"},
                                   {"Question Sound [pt]", "questionSound_pt"},
                                   {"Question Image", "questionImage"}};
        // With the pictures this comes to 22 columns: 5 before, 16 here and 1 after.
        AddAnswerColumns(c, true);
        c.push_back({"Correct Answer", "correctAnswer"});
        return c;
    }();
    return configs;
}

// ---- Missing Object -------------------------------------------------------------------------

std::shared_ptr<HiddenObjectData> HiddenObjectXls::GetData(bool convertFilePath) const {
    auto record = std::make_shared<HiddenObjectData>();
    if (!category.empty()) record->type = UtilXls::GetCategory(category);
    // The names part here: the row's questionImage is the record's background, while
    // questionObject comes from the "Hidden Image" column.
    CopyIfSet(record->questionBackground, questionImage);
    CopyIfSet(record->questionObject, questionObject);
    AddPictureOptions(*this, record->answer);
    record->correctAnswer = UtilXls::GetCorrectAnswer(correctAnswer);
    return Checked(std::move(record), convertFilePath);
}

const std::vector<XlsField<HiddenObjectXls>>& HiddenObjectXls::Fields() {
    using T = HiddenObjectXls;
    static const std::vector<XlsField<T>> fields{XLS_FIELD(T, id),
                                                 XLS_FIELD(T, category),
                                                 XLS_FIELD(T, questionImage),
                                                 XLS_FIELD(T, questionObject),
                                                 XLS_FIELD(T, correctAnswer),
                                                 XLS_LETTERS(T, answerLabel, ),
                                                 XLS_LETTERS(T, answerSound, _en),
                                                 XLS_LETTERS(T, answerSound, _pt),
                                                 XLS_LETTERS(T, answerImage, )};
    return fields;
}

const std::vector<SheetConfig>& HiddenObjectXls::SheetConfigs() {
    static const std::vector<SheetConfig> configs = [] {
        std::vector<SheetConfig> c{{"Category", "category"},
                                   {"Question Image", "questionImage"},
                                   {"Hidden Image", "questionObject"},
                                   {"Correct Answer", "correctAnswer"}};
        AddAnswerColumns(c, true);
        return c;
    }();
    return configs;
}

// ---- Magic Box ------------------------------------------------------------------------------

std::shared_ptr<MisteryBoxData> MisteryBoxXls::GetData(bool convertFilePath) const {
    using T = MisteryBoxXls;
    // The picture pointer is null in both tables, so MakeOption leaves imageFile alone. That is
    // also why kAnswers, which names picture members, is not used for this row.
    static constexpr std::array<Option<T>, 4> tips{{
        {&T::tipLabelA, nullptr, &T::tipSoundA_en, &T::tipSoundA_pt},
        {&T::tipLabelB, nullptr, &T::tipSoundB_en, &T::tipSoundB_pt},
        {&T::tipLabelC, nullptr, &T::tipSoundC_en, &T::tipSoundC_pt},
        {&T::tipLabelD, nullptr, &T::tipSoundD_en, &T::tipSoundD_pt},
    }};
    static constexpr std::array<Option<T>, 4> answers{{
        {&T::answerLabelA, nullptr, &T::answerSoundA_en, &T::answerSoundA_pt},
        {&T::answerLabelB, nullptr, &T::answerSoundB_en, &T::answerSoundB_pt},
        {&T::answerLabelC, nullptr, &T::answerSoundC_en, &T::answerSoundC_pt},
        {&T::answerLabelD, nullptr, &T::answerSoundD_en, &T::answerSoundD_pt},
    }};
    auto record = std::make_shared<MisteryBoxData>();
    if (!category.empty()) record->type = UtilXls::GetCategory(category);
    CopyIfSet(record->questionImage, questionImage);
    // Only a label keeps a tip or an answer; one with just a sound is dropped. The kept ones move
    // up, in letter order.
    for (auto& o : tips)
        if (!(this->*o.label).empty()) record->tips.push_back(MakeOption(*this, o));
    for (auto& o : answers)
        if (!(this->*o.label).empty()) record->answer.push_back(MakeOption(*this, o));
    record->correctAnswer = UtilXls::GetCorrectAnswer(correctAnswer);
    return Checked(std::move(record), convertFilePath);
}

const std::vector<XlsField<MisteryBoxXls>>& MisteryBoxXls::Fields() {
    using T = MisteryBoxXls;
    static const std::vector<XlsField<T>> fields{
        XLS_FIELD(T, category),           XLS_FIELD(T, questionImage),      XLS_LETTERS(T, tipLabel, ),
        XLS_LETTERS(T, tipSound, _en),    XLS_LETTERS(T, tipSound, _pt),    XLS_LETTERS(T, answerLabel, ),
        XLS_LETTERS(T, answerSound, _en), XLS_LETTERS(T, answerSound, _pt), XLS_FIELD(T, correctAnswer)};
    return fields;
}

const std::vector<SheetConfig>& MisteryBoxXls::SheetConfigs() {
    static const std::vector<SheetConfig> configs = [] {
        std::vector<SheetConfig> c{{"Category", "category"}, {"Question Image", "questionImage"}};
        AddLettered(c, "Tip Label ({0})", "tipLabel");
        AddLettered(c, "Tip Sound ({0}) [en]", "tipSound", "_en");
        AddLettered(c, "Tip Sound ({0}) [pt]", "tipSound", "_pt");
        // No picture columns, in line with the null picture pointers in GetData. The layout has 27
        // columns: 2, then 12 for tips, 12 for answers and 1 for the correct answer.
        AddAnswerColumns(c, false);
        c.push_back({"Correct Answer", "correctAnswer"});
        return c;
    }();
    return configs;
}

// ---- Music Flow -----------------------------------------------------------------------------

std::shared_ptr<MusicFlowData> MusicFlowXls::GetData() const {
    using T = MusicFlowXls;
    // The single sound of an answer takes the sound_en place, so MakeOption stores it in
    // soundFile_en and leaves soundFile_pt unset.
    static constexpr std::array<Option<T>, 4> answers{{
        {&T::answerLabelA, nullptr, &T::answerSoundA, nullptr},
        {&T::answerLabelB, nullptr, &T::answerSoundB, nullptr},
        {&T::answerLabelC, nullptr, &T::answerSoundC, nullptr},
        {&T::answerLabelD, nullptr, &T::answerSoundD, nullptr},
    }};
    auto record = std::make_shared<MusicFlowData>();
    CopyIfSet(record->questionLabel, questionLabel);
    CopyIfSet(record->questionSound, questionSound);
    // A sound alone is enough to keep an answer here, unlike in Magic Box, where the label
    // decides.
    for (auto& o : answers)
        if (!(this->*o.label).empty() || !(this->*o.sound_en).empty()) record->answer.push_back(MakeOption(*this, o));
    // Validates directly instead of through Checked, so there is no ConvertPath step for this
    // record.
    return MusicFlowData::Validate(record) ? record : nullptr;
}

const std::vector<XlsField<MusicFlowXls>>& MusicFlowXls::Fields() {
    using T = MusicFlowXls;
    static const std::vector<XlsField<T>> fields{XLS_FIELD(T, questionLabel), XLS_FIELD(T, questionSound),
                                                 XLS_LETTERS(T, answerLabel, ), XLS_LETTERS(T, answerSound, )};
    return fields;
}

const std::vector<SheetConfig>& MusicFlowXls::SheetConfigs() {
    static const std::vector<SheetConfig> configs = [] {
        std::vector<SheetConfig> c{{"Question Label", "questionLabel"}, {"Question Sound", "questionSound"}};
        // Written out rather than taken from AddAnswerColumns, whose sound titles end in [en] and
        // [pt]; these sounds have one column per letter and no language suffix.
        AddLettered(c, "Answer Label ({0})", "answerLabel");
        AddLettered(c, "Answer Sound ({0})", "answerSound");
        return c;
    }();
    return configs;
}

// ---- Memory game ----------------------------------------------------------------------------

std::shared_ptr<MemoryGameData> MemoryGameXls::GetData() const {
    auto record = std::make_shared<MemoryGameData>();
    // Blank cells leave no gap: with images a, c and f filled, the record gets three pictures in
    // that order.
    for (auto* image : {&answerImageA, &answerImageB, &answerImageC, &answerImageD, &answerImageE, &answerImageF})
        if (!image->empty()) record->questionImage.push_back(*image);
    return MemoryGameData::Validate(record) ? record : nullptr;
}

const std::vector<XlsField<MemoryGameXls>>& MemoryGameXls::Fields() {
    using T = MemoryGameXls;
    // Listed one by one because XLS_LETTERS stops at D and this row goes on to F.
    static const std::vector<XlsField<T>> fields{XLS_FIELD(T, answerImageA), XLS_FIELD(T, answerImageB),
                                                 XLS_FIELD(T, answerImageC), XLS_FIELD(T, answerImageD),
                                                 XLS_FIELD(T, answerImageE), XLS_FIELD(T, answerImageF)};
    return fields;
}

const std::vector<SheetConfig>& MemoryGameXls::SheetConfigs() {
    static const std::vector<SheetConfig> configs = [] {
        std::vector<SheetConfig> c;
        // A count of 6 runs the letters from a to f, so the last column is "Image (f)" for
        // answerImageF. The empty suffix is spelled out because the count comes after it.
        AddLettered(c, "Image ({0})", "answerImage", "", 6);
        return c;
    }();
    return configs;
}
