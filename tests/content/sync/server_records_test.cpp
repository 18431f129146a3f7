// The content server's document: lenient reading, publication, lookups and conversion.

#include "content/sync/server_records.h"

#include <gtest/gtest.h>

#include "platform/json.h"

namespace {

// A valid Quiz item, as the server writes it.
Json QuizItemJson() {
    // Some values differ from their converted form on purpose: "Light Blue" becomes AgeMode::Blue
    // and "C" becomes index 2. Tests copy this item and break one field at a time.
    Json j = {{"id", "12"},
              {"uuid", "x"},
              {"create_at", "2024-01-01"},
              {"update_at", "2024-02-01"},
              {"category", "Light Blue"},
              {"unit", "Animals"},
              {"correct_answer", "C"},
              {"deploy_state", "1"},
              {"question_label", "Which one?"},
              {"question_image", "images/quiz/12.png"}};
    for (std::string l : {"A", "B", "C", "D"}) j["answer_" + l + "_label"] = "Answer " + l;
    return j;
}

// Goes through text and the real reader instead of filling the struct directly, so the field names
// are tested too. The item is returned by value because the document ends with this function. The
// argument must be a JSON object, or Read gives null.
QuizJson QuizItem(const Json& j) {
    auto doc = ApplicationData::Read(Json{{"quizList", Json::array({j})}}.dump());
    return doc->quizList.at(0);
}

TEST(ServerRecords, PublishedOnlyWhenDeployStateIsExactlyOne) {
    // The text is compared exactly: neither a leading space nor "true" counts as published.
    for (auto [state, enabled] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"0", false}, {"true", false}, {" 1", false}, {"", false}}) {
        QuizJson item;
        item.deploy_state = state;
        EXPECT_EQ(item.enable(), enabled) << "'" << state << "'";
    }
}

TEST(ServerRecords, ReadingIsLenient) {
    auto doc = ApplicationData::Read(
        R"({"quizList": [{"id": 17, "deploy_state": 1, "unit": "Farm", "extra": [1]}, {}],
            "hiddenObjectList": []})");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->quizList.size(), 2u);
    EXPECT_EQ(doc->quizList[0].id, "17");  // numbers read as their text
    // The document has the number 1, which is read as the text "1" and so passes the exact
    // comparison.
    EXPECT_TRUE(doc->quizList[0].enable());
    EXPECT_EQ(doc->quizList[0].question_image, "");
    EXPECT_EQ(doc->quizList[1].id, "");
    EXPECT_TRUE(doc->misteryBoxList.empty());  // a missing list reads as empty
    EXPECT_TRUE(doc->hiddenObjectList.empty());

    // The reason is optional: calls that leave it out get just the null result.
    std::string why;
    EXPECT_EQ(ApplicationData::Read("<html>", &why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ApplicationData::Read("[]"), nullptr);
    // Objects that are not catalogues: no list at all, a list of another type, items that are not
    // objects. One list present (even empty) is a catalogue.
    for (const char* text : {"{}", R"({"error": "maintenance"})", R"({"quizList": [], "misteryBoxList": null})",
                             R"({"hiddenObjectList": "none"})", R"({"quizList": [{"id": "1"}, "2"]})"}) {
        // Cleared each time, so that a reason from the previous text cannot satisfy the check
        // below.
        why.clear();
        EXPECT_EQ(ApplicationData::Read(text, &why), nullptr) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
    EXPECT_NE(ApplicationData::Read(R"({"misteryBoxList": []})"), nullptr);
    // The packaged catalogue is no server document, in either of its forms.
    for (auto packaged : {R"({"data": {"themes": []}})", R"({"themes": [{"label": "Animals"}]})"}) {
        EXPECT_EQ(ApplicationData::Read(packaged, &why), nullptr) << packaged;
        EXPECT_NE(why.find("packaged catalogue"), std::string::npos) << why;
    }

    // Hostile shapes: deep nesting inside an item, nulls and objects where texts belong.
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // Code that used a stack frame for each of the 200,000 levels could exhaust the stack, both
    // when parsing and when freeing the value. The item itself is kept, and its unusable fields
    // read as empty.
    doc = ApplicationData::Read(R"({"quizList": [{"id": null, "unit": {"a": 1}, "question_image": )" + deep + R"(}]})");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->quizList.size(), 1u);
    EXPECT_EQ(doc->quizList[0].id, "");
    EXPECT_EQ(doc->quizList[0].question_image, "");
    EXPECT_EQ(doc->quizList[0].GetData(), nullptr);
}

TEST(ServerRecords, LookupsReturnTheFirstItemWithTheId) {
    // Ids are looked up per kind: "2" exists as a magic box but is not found among the quizzes.
    auto doc = ApplicationData::Read(R"({"quizList": [{"id": "1", "unit": "a"}, {"id": "1", "unit": "b"}],
        "misteryBoxList": [{"id": "2"}], "hiddenObjectList": [{"id": "3"}]})");
    ASSERT_NE(doc->GetQuiz("1"), nullptr);
    EXPECT_EQ(doc->GetQuiz("1")->unit, "a");
    EXPECT_EQ(doc->GetQuiz("2"), nullptr);
    EXPECT_NE(doc->GetMisteryBox("2"), nullptr);
    EXPECT_NE(doc->GetHiddenObject("3"), nullptr);
    EXPECT_EQ(doc->GetHiddenObject("1"), nullptr);
    // A document that was never filled has empty lists, and a lookup in it gives null as well.
    EXPECT_EQ(ApplicationData().GetQuiz("1"), nullptr);
}

TEST(ServerRecords, QuizItemConvertsKeepingTheServerPaths) {
    auto record = QuizItem(QuizItemJson()).GetData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, "12");
    EXPECT_EQ(record->updateDate, "2024-02-01");
    // The letter becomes a zero-based index into the answers, so "C" is 2.
    EXPECT_EQ(record->correctAnswer, 2);
    EXPECT_EQ(record->type, AgeMode::Blue);
    EXPECT_EQ(record->questionImage, "images/quiz/12.png");
    ASSERT_EQ(record->answer.size(), 4u);
    EXPECT_EQ(record->answer[3].label, "Answer D");
}

TEST(ServerRecords, ItemsThatAreNotValidRowsConvertToNone) {
    struct Case {
        const char* why;
        // Breaks one thing in an otherwise valid item, so a null result can be put down to that
        // change alone.
        std::function<void(Json&)> change;
    };
    for (const Case& c : std::vector<Case>{
             {"answer e", [](Json& j) { j["correct_answer"] = "e"; }},
             {"three answers", [](Json& j) { j["answer_B_label"] = ""; }},
             {"no age group", [](Json& j) { j["category"] = "Green"; }},
             {"no question", [](Json& j) { j.erase("question_label"), j.erase("question_image"); }},
         }) {
        Json j = QuizItemJson();
        c.change(j);
        EXPECT_EQ(QuizItem(j).GetData(), nullptr) << c.why;
    }
}

TEST(ServerRecords, MissingObjectNeedsBothPicturesAndMagicBoxLabelledAnswers) {
    // h2 is h1 without its hidden picture. The first answer of both is only a picture, which a
    // missing object accepts. b2 has no label for answer D, which a magic box does not accept.
    auto doc = ApplicationData::Read(R"({
        "hiddenObjectList": [
            {"id": "h1", "category": "red", "correct_answer": "a", "question_image": "bg.png", "hidden_image": "o.png",
             "answer_A_image": "a.png", "answer_B_label": "b", "answer_C_label": "c", "answer_D_label": "d"},
            {"id": "h2", "category": "red", "correct_answer": "a", "question_image": "bg.png",
             "answer_A_image": "a.png", "answer_B_label": "b", "answer_C_label": "c", "answer_D_label": "d"}],
        "misteryBoxList": [
            {"id": "b1", "category": "event", "correct_answer": "d", "question_image": "box.png", "tip_B_label": "t",
             "answer_A_label": "a", "answer_B_label": "b", "answer_C_label": "c", "answer_D_label": "d"},
            {"id": "b2", "category": "event", "correct_answer": "d", "question_image": "box.png",
             "answer_A_label": "a", "answer_B_label": "b", "answer_C_label": "c"}]})");
    auto hidden = doc->hiddenObjectList[0].GetData();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->questionBackground, "bg.png");
    EXPECT_EQ(hidden->questionObject, "o.png");
    EXPECT_EQ(hidden->id, "h1");
    EXPECT_EQ(doc->hiddenObjectList[1].GetData(), nullptr);
    auto box = doc->misteryBoxList[0].GetData();
    ASSERT_NE(box, nullptr);
    // Only tip B is filled in; the empty tips are not kept as blank entries, so the list has one
    // element.
    EXPECT_EQ(box->tips.size(), 1u);
    EXPECT_EQ(box->type, AgeMode::Events);
    EXPECT_EQ(doc->misteryBoxList[1].GetData(), nullptr);
}

TEST(ServerRecords, DocumentWritesBackInKeyOrder) {
    auto doc = ApplicationData::Read(Json{{"quizList", Json::array({QuizItemJson()})}}.dump());
    Json j = ParseJson(doc->Dump()).value();
    std::vector<std::string> keys;
    for (auto& [key, value] : j["quizList"][0].items()) keys.push_back(key);
    // The item was given 14 fields and is written with all 28. The answers start at position 12
    // and take four fields each, so 12 + 4 * 4 = 28 and the last one is at 27.
    ASSERT_EQ(keys.size(), 28u);
    EXPECT_EQ(keys[0], "id");
    EXPECT_EQ(keys[1], "uuid");
    EXPECT_EQ(keys[12], "answer_A_label");
    EXPECT_EQ(keys[27], "answer_D_sound_pt");
    EXPECT_EQ(j["quizList"][0]["question_image"], "images/quiz/12.png");
    // An empty list is written as [] instead of being left out.
    EXPECT_EQ(j["misteryBoxList"], Json::array());
    // Texts that need escaping survive the round trip.
    doc->quizList[0].question_label = "Say \"hi\"\\\n\t\x01 ação";
    EXPECT_EQ(ApplicationData::Read(doc->Dump())->quizList[0].question_label, doc->quizList[0].question_label);
}

}  // namespace
