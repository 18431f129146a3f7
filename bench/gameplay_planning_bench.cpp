// Planning a 60-minute game of the five mini-games over a large catalogue: 50 themes, each with
// `perKind` records of every mini-game kind, every theme and age group chosen.

#include <benchmark/benchmark.h>

#include "catalogue/game_data.h"
#include "catalogue/game_manager.h"
#include "gameplay/gameplay_manager.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace {

MultiData Option(const std::string& name) {
    return {name, "Resources/image/" + name + ".png", "Resources/sound/en/" + name + ".wav",
            "Resources/sound/pt/" + name + ".wav"};
}

// One body serves all five record types: each field is set only where the type has it, tested at
// compile time. Theme 3, record 7 is named "t3q7" whatever its kind, so ids repeat between kinds
// but not within one.
template <typename Record>
std::shared_ptr<Record> MakeRecord(int theme, int i) {
    auto r = std::make_shared<Record>();
    std::string name = std::string("t").append(std::to_string(theme)).append("q").append(std::to_string(i));
    // Cycles through 1, 2 and 3, the same values the benchmark puts in config.years; record 4 gets
    // 2.
    if constexpr (requires { r->type; }) r->type = static_cast<AgeMode>(1 + i % 3);
    if constexpr (requires { r->id; }) r->id = name;
    // Stays within 0 to 3, an index into the four options added below.
    if constexpr (requires { r->correctAnswer; }) r->correctAnswer = i % 4;
    if constexpr (requires { r->questionLabel; }) r->questionLabel = "Which one is " + name + "?";
    // Must be a compile-time branch: the one not taken is discarded, so a record type need not
    // have the other's fields.
    if constexpr (std::is_same_v<Record, MemoryGameData>) {
        for (int k = 0; k < 6; ++k) r->questionImage.push_back("Resources/image/" + name + std::to_string(k));
    } else {
        for (char c : std::string("ABCD")) r->answer.push_back(Option(name + c));
    }
    return r;
}

GameData MakeCatalogue(int themes, int perKind) {
    GameData data;
    for (int t = 0; t < themes; ++t) {
        std::string label = "Theme " + std::to_string(t);
        for (int i = 0; i < perKind; ++i) {
            GameData::AddQuiz(data, MakeRecord<QuizData>(t, i), label);
            GameData::AddHiddenObject(data, MakeRecord<HiddenObjectData>(t, i), label);
            GameData::AddMisteryBox(data, MakeRecord<MisteryBoxData>(t, i), label);
            GameData::AddMusicFlow(data, MakeRecord<MusicFlowData>(t, i), label);
            GameData::AddMemoryGame(data, MakeRecord<MemoryGameData>(t, i), label);
        }
    }
    // Runs once per theme, after the last record is added.
    for (auto& theme : data.themes) theme.SetYears();
    return data;
}

// The library calls this function anew for each argument, and may repeat it while it settles the
// iteration count, so the shared catalogue and config are set up at the start and emptied at the
// end.
void BM_PlanSixtyMinutesOfFiveMiniGames(benchmark::State& state) {
    Engine engine(std::make_unique<FixedClock>());
    // The fixed seed makes random draws repeat from one call to the next.
    Random::InitState(1);
    auto* manager = ViewObject::Create("gameplay")->AddComponent<GameplayManager>();
    GameManager::SetData(MakeCatalogue(50, static_cast<int>(state.range(0))));
    auto& config = GameManager::config();
    // The config outlives this function and the lists below are appended to, so without a fresh
    // one leftover entries would pile up, such as eight players instead of four.
    config = GameplayConfig();
    config.totalTime = 60;
    config.years = {1, 2, 3};
    for (auto& theme : GameManager::data().themes) config.themes.push_back(theme.label);
    config.miniGames = {MiniGamesMode::Quiz_Solo, MiniGamesMode::HiddenObject_Solo, MiniGamesMode::MisteryBox_Solo,
                        MiniGamesMode::MusicFlow_Solo, MiniGamesMode::MemoryGame_Versus};
    for (int i = 0; i < 4; ++i) {
        config.players.push_back(std::make_shared<PlayerData>());
        config.players.back()->character = i;
    }
    size_t matches = 0;
    for (auto _ : state) {
        manager->MakeMiniGames();
        // Restarted each iteration, so the counter reports the size of the last plan and not a sum
        // over all of them.
        matches = 0;
        for (auto& m : *manager->minigamesMatch) matches += m->matchs.size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
    GameManager::SetData(GameData());
    config = GameplayConfig();
    engine.DestroyEverything();
}
// 40 records of each kind make 200 per theme; 200 of each kind is the heavy case.
BENCHMARK(BM_PlanSixtyMinutesOfFiveMiniGames)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
