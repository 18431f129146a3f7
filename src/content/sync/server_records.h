#pragma once

// The content server's catalogue document (the answer of its "download" service) and its items.
// Every item value is text; a key an item lacks reads as the empty text, a list the document
// lacks reads as empty, unknown keys are ignored. An item converts into a content record only if
// it would be a valid spreadsheet row; its media paths stay the server's relative paths.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "catalogue/content_records.h"

// Keys shared by the three item kinds come first in each, in the document's order.
struct QuizJson {
    std::string id, uuid, create_at, update_at, category, unit, correct_answer, deploy_state;
    std::string question_label, question_image, question_sound_en, question_sound_pt;
    std::string answer_A_label, answer_A_image, answer_A_sound_en, answer_A_sound_pt;
    std::string answer_B_label, answer_B_image, answer_B_sound_en, answer_B_sound_pt;
    std::string answer_C_label, answer_C_image, answer_C_sound_en, answer_C_sound_pt;
    std::string answer_D_label, answer_D_image, answer_D_sound_en, answer_D_sound_pt;

    // Published: deploy_state is exactly "1".
    bool enable() const { return deploy_state == "1"; }
    // A new content record, or none when the item is not a valid row. Never changes the item.
    std::shared_ptr<QuizData> GetData() const;

    static constexpr auto Fields();
};

struct MisteryBoxJson {
    std::string id, create_at, update_at, category, unit, correct_answer, deploy_state;
    std::string question_image;
    std::string tip_A_label, tip_A_sound_en, tip_A_sound_pt, tip_B_label, tip_B_sound_en, tip_B_sound_pt;
    std::string tip_C_label, tip_C_sound_en, tip_C_sound_pt, tip_D_label, tip_D_sound_en, tip_D_sound_pt;
    std::string answer_A_label, answer_A_sound_en, answer_A_sound_pt;
    std::string answer_B_label, answer_B_sound_en, answer_B_sound_pt;
    std::string answer_C_label, answer_C_sound_en, answer_C_sound_pt;
    std::string answer_D_label, answer_D_sound_en, answer_D_sound_pt;

    bool enable() const { return deploy_state == "1"; }
    std::shared_ptr<MisteryBoxData> GetData() const;

    static constexpr auto Fields();
};

struct HiddenObjectJson {
    std::string id, create_at, update_at, category, unit, correct_answer;
    std::string question_image;  // the background picture
    std::string hidden_image;    // the object that goes missing
    std::string deploy_state;
    std::string answer_A_label, answer_A_image, answer_A_sound_en, answer_A_sound_pt;
    std::string answer_B_label, answer_B_image, answer_B_sound_en, answer_B_sound_pt;
    std::string answer_C_label, answer_C_image, answer_C_sound_en, answer_C_sound_pt;
    std::string answer_D_label, answer_D_image, answer_D_sound_en, answer_D_sound_pt;

    bool enable() const { return deploy_state == "1"; }
    std::shared_ptr<HiddenObjectData> GetData() const;

    static constexpr auto Fields();
};

// The whole document.
struct ApplicationData {
    std::vector<QuizJson> quizList;
    std::vector<MisteryBoxJson> misteryBoxList;
    std::vector<HiddenObjectJson> hiddenObjectList;

    // The first item with exactly this id, in list order; none when nothing matches.
    const QuizJson* GetQuiz(const std::string& id) const;
    const HiddenObjectJson* GetHiddenObject(const std::string& id) const;
    const MisteryBoxJson* GetMisteryBox(const std::string& id) const;

    // Reads a document; none (with a reason in `error`) when the text is not a JSON object.
    // A JSON number or boolean where text is expected reads as its JSON text (17 reads "17").
    static std::shared_ptr<ApplicationData> Read(std::string_view text, std::string* error = nullptr);
    // The document as compact JSON text, keys in the order above.
    std::string Dump() const;
};

// The server item kind that converts into a content record class.
template <typename Record>
struct ServerItemOf;
template <>
struct ServerItemOf<QuizData> {
    using type = QuizJson;
};
template <>
struct ServerItemOf<MisteryBoxData> {
    using type = MisteryBoxJson;
};
template <>
struct ServerItemOf<HiddenObjectData> {
    using type = HiddenObjectJson;
};

// The document's list of a content record class.
template <typename Record>
std::vector<typename ServerItemOf<Record>::type>& ServerListOf(ApplicationData& data);
template <>
inline std::vector<QuizJson>& ServerListOf<QuizData>(ApplicationData& data) {
    return data.quizList;
}
template <>
inline std::vector<MisteryBoxJson>& ServerListOf<MisteryBoxData>(ApplicationData& data) {
    return data.misteryBoxList;
}
template <>
inline std::vector<HiddenObjectJson>& ServerListOf<HiddenObjectData>(ApplicationData& data) {
    return data.hiddenObjectList;
}

#define QUIZROOM_FIELD(T, f) \
    RecordField { #f, &T::f }
#define QUIZROOM_ANSWER(T, L)                                                     \
    QUIZROOM_FIELD(T, answer_##L##_label), QUIZROOM_FIELD(T, answer_##L##_image), \
        QUIZROOM_FIELD(T, answer_##L##_sound_en), QUIZROOM_FIELD(T, answer_##L##_sound_pt)
#define QUIZROOM_TIP(T, L) \
    QUIZROOM_FIELD(T, tip_##L##_label), QUIZROOM_FIELD(T, tip_##L##_sound_en), QUIZROOM_FIELD(T, tip_##L##_sound_pt)
#define QUIZROOM_BOX_ANSWER(T, L)                                                    \
    QUIZROOM_FIELD(T, answer_##L##_label), QUIZROOM_FIELD(T, answer_##L##_sound_en), \
        QUIZROOM_FIELD(T, answer_##L##_sound_pt)

constexpr auto QuizJson::Fields() {
    using T = QuizJson;
    return std::tuple{QUIZROOM_FIELD(T, id),
                      QUIZROOM_FIELD(T, uuid),
                      QUIZROOM_FIELD(T, create_at),
                      QUIZROOM_FIELD(T, update_at),
                      QUIZROOM_FIELD(T, category),
                      QUIZROOM_FIELD(T, unit),
                      QUIZROOM_FIELD(T, correct_answer),
                      QUIZROOM_FIELD(T, deploy_state),
                      QUIZROOM_FIELD(T, question_label),
                      QUIZROOM_FIELD(T, question_image),
                      QUIZROOM_FIELD(T, question_sound_en),
                      QUIZROOM_FIELD(T, question_sound_pt),
                      QUIZROOM_ANSWER(T, A),
                      QUIZROOM_ANSWER(T, B),
                      QUIZROOM_ANSWER(T, C),
                      QUIZROOM_ANSWER(T, D)};
}

constexpr auto MisteryBoxJson::Fields() {
    using T = MisteryBoxJson;
    return std::tuple{QUIZROOM_FIELD(T, id),
                      QUIZROOM_FIELD(T, create_at),
                      QUIZROOM_FIELD(T, update_at),
                      QUIZROOM_FIELD(T, category),
                      QUIZROOM_FIELD(T, unit),
                      QUIZROOM_FIELD(T, correct_answer),
                      QUIZROOM_FIELD(T, deploy_state),
                      QUIZROOM_FIELD(T, question_image),
                      QUIZROOM_TIP(T, A),
                      QUIZROOM_TIP(T, B),
                      QUIZROOM_TIP(T, C),
                      QUIZROOM_TIP(T, D),
                      QUIZROOM_BOX_ANSWER(T, A),
                      QUIZROOM_BOX_ANSWER(T, B),
                      QUIZROOM_BOX_ANSWER(T, C),
                      QUIZROOM_BOX_ANSWER(T, D)};
}

constexpr auto HiddenObjectJson::Fields() {
    using T = HiddenObjectJson;
    return std::tuple{QUIZROOM_FIELD(T, id),
                      QUIZROOM_FIELD(T, create_at),
                      QUIZROOM_FIELD(T, update_at),
                      QUIZROOM_FIELD(T, category),
                      QUIZROOM_FIELD(T, unit),
                      QUIZROOM_FIELD(T, correct_answer),
                      QUIZROOM_FIELD(T, question_image),
                      QUIZROOM_FIELD(T, hidden_image),
                      QUIZROOM_FIELD(T, deploy_state),
                      QUIZROOM_ANSWER(T, A),
                      QUIZROOM_ANSWER(T, B),
                      QUIZROOM_ANSWER(T, C),
                      QUIZROOM_ANSWER(T, D)};
}

#undef QUIZROOM_FIELD
#undef QUIZROOM_ANSWER
#undef QUIZROOM_TIP
#undef QUIZROOM_BOX_ANSWER
