// The start-up load over a packaged and a stored catalogue of 50 themes x 200 records each
// (about 5 MB of JSON each), and its parts.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "catalogue/game_data.h"
#include "catalogue/game_manager.h"
#include "catalogue/local_catalogue.h"
#include "catalogue/record_json.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace {

// Quiz and Magic Box options are words; Missing Object options are pictures.
MultiData Word(int i) { return MultiData{"Answer " + std::to_string(i), "", "", ""}; }
// Picture("t0_r1", 2) gives the label "Option 2" and the path "image/t0_r1_2.png". The last two
// strings stay empty, so these options carry no sounds.
MultiData Picture(const std::string& stem, int i) {
    return MultiData{"Option " + std::to_string(i), "image/" + stem + "_" + std::to_string(i) + ".png", "", ""};
}

// 50 themes of 200 records: Quiz, Missing Object and Magic Box in turn, four options each.
GameData MakeCatalogue(const std::string& prefix) {
    GameData data;
    for (int t = 0; t < 50; ++t) {
        std::string label = prefix + " theme " + std::to_string(t);
        for (int r = 0; r < 200; ++r) {
            // The stem, such as "t3_r18", is unique within one catalogue and goes into the id and
            // the media paths. Ids also start with the prefix, so "packaged-quiz-t3_r18" and
            // "stored-quiz-t3_r18" stay apart when both catalogues are merged.
            std::string stem = "t" + std::to_string(t) + "_r" + std::to_string(r);
            auto type = static_cast<AgeMode>(1 + r % 4);
            // r from 0 to 199 gives 67 Quiz, 67 Missing Object and 66 Magic Box records in each
            // theme, so the 50 themes hold 10,000 records.
            if (r % 3 == 0) {
                auto q = std::make_shared<QuizData>();
                q->id = prefix + "-quiz-" + stem;
                q->updateDate = "2024-05-01";
                q->questionLabel = "Which animal lives here?";
                q->questionImage = "image/" + stem + ".png";
                q->questionSound_en = "sound/Quiz/en/" + stem + ".wav";
                q->questionSound_pt = "sound/Quiz/pt/" + stem + ".wav";
                for (int i = 0; i < 4; ++i) q->answer.push_back(Word(i));
                // r % 4 stays within the four answers pushed above. It also sets the type, so a
                // record of type 1 has answer 0 as the correct one, type 2 has answer 1, and so
                // on.
                q->correctAnswer = r % 4;
                q->type = type;
                GameData::AddQuiz(data, q, label);
            } else if (r % 3 == 1) {
                auto h = std::make_shared<HiddenObjectData>();
                h->id = prefix + "-hidden-" + stem;
                h->updateDate = "2024-05-01";
                h->type = type;
                h->questionBackground = "image/" + stem + "_background.png";
                h->questionObject = "image/" + stem + "_object.png";
                for (int i = 0; i < 4; ++i) h->answer.push_back(Picture(stem, i));
                h->correctAnswer = r % 4;
                GameData::AddHiddenObject(data, h, label);
            } else {
                auto m = std::make_shared<MisteryBoxData>();
                m->id = prefix + "-box-" + stem;
                m->updateDate = "2024-05-01";
                m->questionImage = "image/" + stem + "_box.png";
                for (int i = 0; i < 2; ++i)
                    m->tips.push_back(
                        MultiData{"Tip " + std::to_string(i), "", "sound/Magic Box/en/" + stem + ".wav", ""});
                for (int i = 0; i < 4; ++i) m->answer.push_back(Word(i));
                m->correctAnswer = r % 4;
                m->type = type;
                GameData::AddMisteryBox(data, m, label);
            }
        }
    }
    return data;
}

// The catalogues on disk and their texts, shared by the benchmarks here. The directory is the
// first member, so it is destroyed last, after the texts.
struct Fixture {
    TempDir dir;
    std::string packagedText, storedText;
    Fixture() {
        Application::Options options;
        options.dataDir = dir / "data";
        options.appDataDir = dir / "app";
        // The directories are configured before the preferences are opened and before the stored
        // catalogue is written further down.
        Application::Configure(options);
        Prefs::Open(dir / "data/prefs.sqlite");
        // An output stream does not create missing directories, so the folder must exist before
        // the packaged file is opened.
        std::filesystem::create_directories(dir / "app/Resources");
        Json packaged = InternalData{MakeCatalogue("packaged")};
        packagedText = packaged.dump();
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // whole file is on disk before a benchmark loads it.
        std::ofstream(dir / "app/Resources/InternalGameData.json", std::ios::binary) << packagedText;
        // Half the stored themes share a label with packaged ones, as downloads add to themes.
        GameData stored = MakeCatalogue("stored");
        // Themes 0, 2, up to 48 take the label of the packaged theme with the same number, and the
        // odd ones keep their own. The two catalogues then have 75 distinct labels between them,
        // which gives a merge both shared and new themes to handle.
        for (size_t i = 0; i < stored.themes.size(); i += 2)
            stored.themes[i].label = "packaged theme " + std::to_string(i);
        LocalCatalogue::SetLocalData(stored);
        // Taken after the renaming, so the reading and merging benchmarks parse the same shared
        // labels that were stored.
        storedText = WriteGameData(stored);
    }
    static Fixture& Get() {
        // Built on the first call and kept until the program exits. A benchmark calls Get() before
        // its timing loop, so writing the two catalogues is not part of its time.
        static Fixture f;
        return f;
    }
};

// From the request to the callback, frames run back to back while the file is read. The loaded
// catalogue lives on, as in the game: freeing it is left out of the time.
void BM_StartUpLoad(benchmark::State& state) {
    auto& f = Fixture::Get();
    auto engine = MakeTestEngine(1.0 / 60);
    ViewObject::Create("game")->AddComponent<GameManager>();
    size_t themes = 0, records = 0;
    std::optional<GameData> loaded;
    for (auto _ : state) {
        state.PauseTiming();
        // Two things hang on this reset: the previous catalogue is freed while the clock is
        // stopped, and the wait below starts with an empty value. Without it the second pass would
        // see the old catalogue and end without running a frame.
        loaded.reset();
        state.ResumeTiming();
        // The callback writes to a local variable by reference. That holds because the loop below
        // does not leave this scope until the callback has run.
        GameData::LoadingData("", [&](GameData data) { loaded = std::move(data); });
        while (!loaded) engine->Frame();
    }
    // Counted once from the last load, after the timing has ended, so walking the themes costs the
    // benchmark nothing.
    themes = loaded->themes.size();
    for (auto& t : loaded->themes) records += t.quiz->size() + t.hiddenObject->size() + t.misteryBox->size();
    state.counters["themes"] = static_cast<double>(themes);
    state.counters["records"] = static_cast<double>(records);
    // Both texts together, in millions of bytes.
    state.counters["MB"] = static_cast<double>(f.packagedText.size() + f.storedText.size()) / 1e6;
}
// Wall-clock time is what a player waits for. CPU time of this thread alone would leave out time
// spent waiting for the file.
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadGameData(benchmark::State& state) {
    auto& f = Fixture::Get();
    for (auto _ : state) benchmark::DoNotOptimize(ReadGameData(f.storedText));
    // Total bytes over all passes, from which the library prints a rate in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.storedText.size()));
}
BENCHMARK(BM_ReadGameData)->Unit(benchmark::kMillisecond);

// The generic tree for comparison: why the load reads straight into records.
void BM_ReadGameDataThroughTree(benchmark::State& state) {
    auto& f = Fixture::Get();
    // This takes two passes over the data: the text becomes a tree, then the tree becomes records.
    // It reads the same text as BM_ReadGameData, so the two rates compare directly.
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(f.storedText).get<GameData>());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.storedText.size()));
}
BENCHMARK(BM_ReadGameDataThroughTree)->Unit(benchmark::kMillisecond);

void BM_MergeData(benchmark::State& state) {
    auto& f = Fixture::Get();
    // Both catalogues are parsed before the loop, so only merging is timed. The results are used
    // without a test, which relies on Fixture having written texts that parse.
    auto packaged = ReadInternalData(f.packagedText)->data;
    auto stored = *ReadGameData(f.storedText);
    for (auto _ : state) {
        // Each pass merges into a new, empty catalogue, the packaged data first and the stored
        // data on top. Creating and destroying it falls inside the time.
        GameData data;
        GameData::MergeData(data, packaged);
        GameData::MergeData(data, stored);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_MergeData)->Unit(benchmark::kMillisecond);

void BM_WriteGameData(benchmark::State& state) {
    auto& f = Fixture::Get();
    // The records come from parsing the stored text, so the timed work is only turning them back
    // into text.
    auto stored = *ReadGameData(f.storedText);
    for (auto _ : state) benchmark::DoNotOptimize(WriteGameData(stored));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.storedText.size()));
}
BENCHMARK(BM_WriteGameData)->Unit(benchmark::kMillisecond);

// After every downloaded item: the whole stored catalogue written and flushed.
void BM_SetLocalData(benchmark::State& state) {
    auto& f = Fixture::Get();
    auto stored = *ReadGameData(f.storedText);
    for (auto _ : state) LocalCatalogue::SetLocalData(stored);
}
BENCHMARK(BM_SetLocalData)->Unit(benchmark::kMillisecond);

// The stored catalogue (10,000 records, about 5 MB) read cold, as a start-up reads it: the settings
// store opened afresh from its file (every row read into memory), then the stored text read as a
// catalogue. The file is in the page cache after the first run.
void BM_ColdReadStoredCatalogue(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    std::string file = f.dir / "data/prefs.sqlite";
    Prefs::Close();
    size_t records = 0;
    for (auto _ : state) {
        Prefs::Open(file);
        GameData stored = LocalCatalogue::GetLocalData();
        records = 0;
        for (auto& theme : stored.themes)
            records += theme.quiz->size() + theme.hiddenObject->size() + theme.misteryBox->size();
        Prefs::Close();
    }
    Prefs::Open(file);
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ColdReadStoredCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
