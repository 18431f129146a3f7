#include "content/sync/server_records.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/import/xls_records.h"

namespace {

// Reading maps keys to fields by name, so the plain (sorted) tree is enough and looks keys up faster.
using Tree = nlohmann::json;

std::string TextOf(const Tree& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return {};
}

template <typename Item>
Item ReadItem(const Tree& j) {
    Item item;
    if (!j.is_object()) return item;
    std::apply(
        [&](auto... field) {
            (([&] {
                 auto it = j.find(field.name);
                 if (it != j.end()) item.*(field.member) = TextOf(*it);
             }()),
             ...);
        },
        Item::Fields());
    return item;
}

template <typename Item>
std::vector<Item> ReadList(const Tree& document, const char* key) {
    std::vector<Item> list;
    auto it = document.find(key);
    if (it == document.end() || !it->is_array()) return list;
    list.reserve(it->size());
    for (auto& e : *it) list.push_back(ReadItem<Item>(e));
    return list;
}

void AppendString(std::string& out, const std::string& text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Straight to text: the document is written to the console four times per check, and a tree of
// thousands of ordered objects costs far more than the text.
template <typename Item>
void AppendList(std::string& out, const char* key, const std::vector<Item>& list) {
    out += '"';
    out += key;
    out += "\":[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        char separator = '{';
        std::apply(
            [&](auto... field) {
                ((out += separator, separator = ',', out += '"', out += field.name,
                  out += "\":", AppendString(out, list[i].*(field.member))),
                 ...);
            },
            Item::Fields());
        out += '}';
    }
    out += ']';
}

template <typename Item>
const Item* FirstWithId(const std::vector<Item>& list, const std::string& id) {
    for (auto& item : list)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace

const QuizJson* ApplicationData::GetQuiz(const std::string& id) const { return FirstWithId(quizList, id); }
const HiddenObjectJson* ApplicationData::GetHiddenObject(const std::string& id) const {
    return FirstWithId(hiddenObjectList, id);
}
const MisteryBoxJson* ApplicationData::GetMisteryBox(const std::string& id) const {
    return FirstWithId(misteryBoxList, id);
}

std::shared_ptr<ApplicationData> ApplicationData::Read(std::string_view text, std::string* error) {
    Tree document = Tree::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        if (error) *error = document.is_discarded() ? "the text is not JSON" : "the document is not a JSON object";
        return nullptr;
    }
    // The packaged catalogue ({"data": {"themes": ...}}) served by mistake would read as a document
    // with nothing published, and the update check would then remove every stored question.
    bool anyList =
        document.contains("quizList") || document.contains("misteryBoxList") || document.contains("hiddenObjectList");
    if (!anyList && (document.contains("themes") || (document.contains("data") && document["data"].is_object() &&
                                                     document["data"].contains("themes")))) {
        if (error)
            *error =
                "it is a packaged catalogue (InternalGameData.json), not a content server document; publish "
                "the workbooks with quizroom-author publish and serve that folder";
        return nullptr;
    }
    // Not a catalogue (a maintenance message, lists of something else): none of the three lists
    // is an array, one of them is present as something else, or an item is not an object. Read
    // as a catalogue it would publish nothing and so remove every stored record.
    int lists = 0;
    for (const char* key : {"quizList", "misteryBoxList", "hiddenObjectList"}) {
        auto it = document.find(key);
        if (it == document.end()) continue;
        bool items = it->is_array() && std::all_of(it->begin(), it->end(), [](const Tree& e) { return e.is_object(); });
        if (!items) {
            if (error) *error = std::string("\"") + key + "\" is not a list of items";
            return nullptr;
        }
        ++lists;
    }
    if (lists == 0) {
        if (error) *error = "it holds none of quizList, misteryBoxList and hiddenObjectList";
        return nullptr;
    }
    auto data = std::make_shared<ApplicationData>();
    data->quizList = ReadList<QuizJson>(document, "quizList");
    data->misteryBoxList = ReadList<MisteryBoxJson>(document, "misteryBoxList");
    data->hiddenObjectList = ReadList<HiddenObjectJson>(document, "hiddenObjectList");
    return data;
}

std::string ApplicationData::Dump() const {
    std::string out = "{";
    AppendList(out, "quizList", quizList);
    out += ',';
    AppendList(out, "misteryBoxList", misteryBoxList);
    out += ',';
    AppendList(out, "hiddenObjectList", hiddenObjectList);
    out += '}';
    return out;
}

namespace {

// Step 3 and 4 of every conversion: the row's record, valid, stamped with the item's id and version.
template <typename Record, typename Item>
std::shared_ptr<Record> Stamped(std::shared_ptr<Record> record, const Item& item) {
    if (!record || !Record::Validate(record)) return nullptr;
    record->id = item.id;
    record->updateDate = item.update_at;
    return record;
}

// The keys every kind shares, and the answers (with their pictures where the kind has them).
template <typename Row, typename Item>
void CopyCommon(Row& row, const Item& item) {
    row.category = item.category;
    row.correctAnswer = item.correct_answer;
    row.answerLabelA = item.answer_A_label, row.answerLabelB = item.answer_B_label;
    row.answerLabelC = item.answer_C_label, row.answerLabelD = item.answer_D_label;
    row.answerSoundA_en = item.answer_A_sound_en, row.answerSoundB_en = item.answer_B_sound_en;
    row.answerSoundC_en = item.answer_C_sound_en, row.answerSoundD_en = item.answer_D_sound_en;
    row.answerSoundA_pt = item.answer_A_sound_pt, row.answerSoundB_pt = item.answer_B_sound_pt;
    row.answerSoundC_pt = item.answer_C_sound_pt, row.answerSoundD_pt = item.answer_D_sound_pt;
    if constexpr (requires { row.answerImageA; }) {
        row.answerImageA = item.answer_A_image, row.answerImageB = item.answer_B_image;
        row.answerImageC = item.answer_C_image, row.answerImageD = item.answer_D_image;
    }
}

}  // namespace

std::shared_ptr<QuizData> QuizJson::GetData() const {
    QuizXls row;
    CopyCommon(row, *this);
    row.questionLable = question_label;
    row.questionImage = question_image;
    row.questionSound_en = question_sound_en;
    row.questionSound_pt = question_sound_pt;
    return Stamped(row.GetData(false), *this);
}

std::shared_ptr<MisteryBoxData> MisteryBoxJson::GetData() const {
    MisteryBoxXls row;
    CopyCommon(row, *this);
    row.questionImage = question_image;
    row.tipLabelA = tip_A_label, row.tipLabelB = tip_B_label, row.tipLabelC = tip_C_label;
    row.tipLabelD = tip_D_label;
    row.tipSoundA_en = tip_A_sound_en, row.tipSoundB_en = tip_B_sound_en, row.tipSoundC_en = tip_C_sound_en;
    row.tipSoundD_en = tip_D_sound_en;
    row.tipSoundA_pt = tip_A_sound_pt, row.tipSoundB_pt = tip_B_sound_pt, row.tipSoundC_pt = tip_C_sound_pt;
    row.tipSoundD_pt = tip_D_sound_pt;
    return Stamped(row.GetData(false), *this);
}

std::shared_ptr<HiddenObjectData> HiddenObjectJson::GetData() const {
    HiddenObjectXls row;
    CopyCommon(row, *this);
    row.id = id;
    row.questionImage = question_image;
    row.questionObject = hidden_image;
    return Stamped(row.GetData(false), *this);
}
