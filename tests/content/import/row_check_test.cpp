// Why a row makes no question, told in the words of its columns, and which media files it names.

#include "content/import/row_check.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "test_support.h"

namespace {

using Problems = std::vector<std::string>;

// A row without problems. The quiz cases copy it and spoil one thing each, so the reported problem
// can come from that change alone.
QuizXls GoodQuiz() {
    QuizXls row;
    row.category = "Blue";
    row.questionLable = "Which one purrs?";
    row.answerLabelA = "Cat", row.answerLabelB = "Dog", row.answerLabelC = "Cow", row.answerLabelD = "Lion";
    row.correctAnswer = std::string("a");
    return row;
}

// RowProblems returns every problem of a row, in a fixed order; an empty list means the row is
// playable.
TEST(RowProblems, NameTheColumnAndTheValue) {
    QuizXls noCategory = GoodQuiz(), green = GoodQuiz(), letter = GoodQuiz(), gap = GoodQuiz(), silent = GoodQuiz();
    noCategory.category.clear();
    green.category = "Green";
    letter.correctAnswer = "z";
    gap.answerLabelC.clear();
    silent.questionLable.clear();
    // An annotation alone leaves no file name: the cells look filled, the row is still unplayable.
    QuizXls annotated = GoodQuiz();
    annotated.answerLabelB.clear();
    // The cell has text, so the "both empty" message does not apply. Once the annotation is
    // removed no image is left, and the general message is given instead.
    annotated.answerImageB = "<old>";

    HiddenObjectXls object;
    object.category = "Red", object.correctAnswer = "b", object.questionImage = "room.png";
    // Answer c has an image and no label, which is enough; d has neither and is reported. The room
    // picture does not stand in for the missing Hidden Image.
    object.answerLabelA = "Key", object.answerLabelB = "Cup", object.answerImageC = "hat.png";
    MisteryBoxXls box;
    box.category = "Events", box.questionImage = "box.png", box.correctAnswer = "E";
    // Here a missing label is reported by itself, with no image as an alternative. "Events" passes
    // as a category.
    box.answerLabelA = "Sun", box.answerLabelB = "Moon", box.answerLabelC = "Star";
    MusicFlowXls music;
    // No category and no correct answer are set, and neither is reported for this kind. Answer b
    // passes with just a sound.
    music.questionLabel = "In which order?";
    music.answerLabelA = "One", music.answerSoundB = "two.wav", music.answerLabelC = "Three";
    MemoryGameXls memory;

    struct Case {
        const char* what;
        Problems got, expected;
    } cases[] = {
        {"a playable row", RowProblems(GoodQuiz()), {}},
        {"no category", RowProblems(noCategory), {"Category is empty"}},
        {"a colour that is no age group",
         RowProblems(green),
         {"Category 'Green' names no age group (yellow, blue, red or event)"}},
        {"a letter beyond d", RowProblems(letter), {"Correct Answer 'z' is not a, b, c or d"}},
        {"a missing answer", RowProblems(gap), {"Answer Label (c) and Answer Image (c) are both empty"}},
        {"no question", RowProblems(silent), {"Question Label, Question Image and Question Sound [en] are all empty"}},
        {"an empty annotation", RowProblems(annotated), {"the row makes no playable question"}},
        {"a Missing Object row",
         RowProblems(object),
         {"Hidden Image is empty", "Answer Label (d) and Answer Image (d) are both empty"}},
        {"a Magic Box row", RowProblems(box), {"Answer Label (d) is empty", "Correct Answer 'E' is not a, b, c or d"}},
        {"a Music Flow row",
         RowProblems(music),
         {"Question Sound is empty", "Answer Label (d) and Answer Sound (d) are both empty"}},
        {"an empty Memory row", RowProblems(memory), {"Image (a) to Image (f) are all empty"}},
    };
    // Whole lists are compared, so an extra, missing or reordered message fails the case.
    for (auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(RowMediaFiles, GiveTheNameAsWrittenAndAsTheRuleMakesIt) {
    TempDir data;
    // "Assets" is the application data folder and becomes the start of each resolved path. The
    // test creates none of the media files: the paths follow from the names.
    Application::Configure({data.str(), "Assets", false});
    QuizXls quiz = GoodQuiz();
    quiz.questionImage = "Coração.png";
    // The resolved name loses its accent and gets the .wav extension, "cão.mp3" to "cao.wav", and
    // the column's language picks the pt folder. The authored name stays as written.
    quiz.answerSoundB_pt = "cão.mp3";
    MusicFlowXls music;
    // The question sound's column names no language, so its file resolves to the "unknown" folder,
    // while the answer sound goes to "en".
    music.questionSound = "tune.mp3";
    music.answerSoundA = "part.mp3";
    struct Case {
        // Columns without a file give no entry, so each row yields exactly two here.
        std::vector<RowMediaFile> got;
        std::vector<std::vector<std::string>> expected;  // column, authored, resolved
    } cases[] = {
        {RowMediaFiles(quiz),
         {{"Question Image", "Coração.png", "Assets/Resources/image/Coracao.png"},
          {"Answer Sound (b) [pt]", "cão.mp3", "Assets/Resources/sound/Quiz/pt/cao.wav"}}},
        {RowMediaFiles(music),
         {{"Question Sound", "tune.mp3", "Assets/Resources/sound/Music Flow/unknown/tune.wav"},
          {"Answer Sound (a)", "part.mp3", "Assets/Resources/sound/Music Flow/en/part.wav"}}},
    };
    for (auto& c : cases) {
        std::vector<std::vector<std::string>> got;
        // Flattened to plain strings so that EXPECT_EQ can compare and print the entries.
        for (auto& f : c.got) got.push_back({f.column, f.authored, f.resolved});
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
