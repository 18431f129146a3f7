/*
 * Builds the game scene and keeps its catalogue card up to date. BuildGameScene creates the
 * GameManager before the card; from then on each Update of the summary counts the manager's data,
 * compares the result with what it last showed and rewrites the texts only on a difference. Count
 * and Texts share one fixed order of the five kinds, so a change to that order must be made in
 * both.
 */
#include "scenes/game_scene.h"

#include "catalogue/game_manager.h"
#include "platform/gfx/widgets.h"
#include "scenes/scene_style.h"

namespace {

using namespace style;

std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

template <typename List>
int SizeOf(const List& list) {
    // A theme may lack a list altogether; that counts as 0, like an empty one.
    return list ? static_cast<int>(list->size()) : 0;
}

}  // namespace

int CatalogueSummary::Counts::total() const {
    int sum = 0;
    for (int n : records) sum += n;
    return sum;
}

CatalogueSummary::Counts CatalogueSummary::Count(const GameData& data) {
    Counts counts;
    counts.themes = static_cast<int>(data.themes.size());
    for (const ThemeData& theme : data.themes) {
        counts.records[0] += SizeOf(theme.quiz);
        counts.records[1] += SizeOf(theme.hiddenObject);
        counts.records[2] += SizeOf(theme.misteryBox);
        counts.records[3] += SizeOf(theme.musicFlow);
        counts.records[4] += SizeOf(theme.memoryGame);
    }
    return counts;
}

std::array<std::string, 3> CatalogueSummary::Texts(const Counts& counts) {
    static const char* const kinds[] = {"Quiz", "Missing Object", "Magic Box", "Music Flow", "Memory"};
    std::string line;
    // Kinds with no records are listed too, so counts of 20, 12 and 0 begin the line with "Quiz 20
    // ·  Missing Object 12  ·  Magic Box 0".
    for (size_t i = 0; i < counts.records.size(); ++i) {
        if (!line.empty()) line += "  ·  ";
        line += std::string(kinds[i]) + " " + std::to_string(counts.records[i]);
    }
    return {Counted(counts.themes, "theme", "themes"), Counted(counts.total(), "question", "questions"), line};
}

void CatalogueSummary::Update() {
    Counts counts = Count(GameManager::data());
    // shown_ starts with -1 themes, which no real count equals, so the first Update fills the
    // texts even for an empty catalogue ("0 themes", "0 questions").
    if (counts == shown_) return;
    shown_ = counts;
    auto texts = Texts(counts);
    if (themesText) themesText->text = texts[0];
    if (recordsText) recordsText->text = texts[1];
    if (kindsText) kindsText->text = texts[2];
}

void BuildGameScene() {
    ViewObject* root = Widgets::Create("GameScene", nullptr, {1920, 1080});
    ViewObject::Create("GameManager", root)->AddComponent<GameManager>();
    Backdrop(root);
    Text* title = Caption(root, "Quizroom", {1400, 180}, {0, 360}, 140, Color::White(), TextAnchor::MiddleCenter,
                          FontStyle::Bold);
    title->viewObject()->AddComponent<Outline>()->effectDistance = {5, -5};

    ViewObject* card = FramedPanel("Catalogue", root, {1400, 560}, {0, -60}, kCard, 10)->viewObject();
    Caption(card, "Ready to play! · Pronto para jogar!", {1300, 90}, {0, 185}, 60, kInk, TextAnchor::MiddleCenter,
            FontStyle::Bold);
    // The texts are created empty and linked before the first Update. One linked later would stay
    // blank until the counts change, since Update skips absent texts but still records the counts
    // as shown.
    auto* summary = card->AddComponent<CatalogueSummary>();
    summary->themesText =
        Caption(card, "", {620, 150}, {-320, 40}, 96, kGreen, TextAnchor::MiddleCenter, FontStyle::Bold);
    summary->recordsText =
        Caption(card, "", {620, 150}, {320, 40}, 96, kOrange, TextAnchor::MiddleCenter, FontStyle::Bold);
    summary->kindsText = Caption(card, "", {1340, 120}, {0, -150}, 38, kInkSoft);
}
