// The synchronisation at classroom-server scale, through the frame loop against a loopback server,
// each unpaced (frames back to back) and paced at 60 Hz (the rest of each 1/60 s slept, as a window
// with vsync does), with the longest frame's work:
//   BM_UpdateCheck   5,000 stored records and 5,000 server items (half unchanged, a quarter
//                    changed, a quarter new; the stored quarter the server dropped is removed).
//                    Goals: under 1 s; no frame over 33 ms.
//   BM_DownloadRun   300 files of 50 KB (20 Quiz items of 15 files) onto a stored catalogue of
//                    10,000 records, which is stored again after every item. Goals: 100 files/s or
//                    more paced; no frame over 33 ms.
// The game's own console output stays on (standard error).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "catalogue/game_data.h"
#include "content/sync/download_manager.h"
#include "net_test_server.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "test_support.h"

namespace {

// Adds nothing to Component. World needs some component on which to start its routines.
class Host : public Component {};

constexpr int kRecords = 5000;
constexpr int kThemes = 25;

// Numbers 25 apart share a theme: 1, 26 and 5001 all give "Theme 1". The 5,000 stored records
// therefore spread evenly, 200 to a theme.
std::string Theme(int i) { return "Theme " + std::to_string(i % kThemes); }

// Builds one server item. `files` works as a level and not as an exact count: 0 names no media, 1
// names the question image, and a larger number names the full set of 15, which is one question
// image, three files for each of four answers, and two question sounds.
Json QuizItem(const std::string& id, const std::string& unit, const std::string& update, int files) {
    Json j = {{"id", id},
              {"uuid", "u" + id},
              {"create_at", "2024-01-01"},
              {"update_at", update},
              {"category", "Blue"},
              {"unit", unit},
              {"correct_answer", "a"},
              {"deploy_state", "1"},
              {"question_label", "Question " + id}};
    if (files > 0) j["question_image"] = "images/" + id + ".png";
    for (std::string l : {"A", "B", "C", "D"}) {
        j["answer_" + l + "_label"] = "Answer " + l;
        if (files > 1) {
            j["answer_" + l + "_image"] = "images/" + id + l + ".png";
            j["answer_" + l + "_sound_en"] = "sound/en/" + id + l + ".wav";
            j["answer_" + l + "_sound_pt"] = "sound/pt/" + id + l + ".wav";
        }
    }
    if (files > 1)
        j["question_sound_en"] = "sound/en/" + id + ".wav", j["question_sound_pt"] = "sound/pt/" + id + ".wav";
    return j;
}

// A device and a server, made once per benchmark.
struct World {
    // Members are destroyed in reverse order, so the server goes first, then the engine, and the
    // directory last.
    TempDir device;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    NetTestServer server;
    Host* host = nullptr;

    double longestFrame = 0;  // seconds of work, over every run
    double firstStep = 0;     // the routine's first step, inside the frame that starts it
    long frames = 0;

    World() {
        Application::Configure({device.str(), {}, false});
        Prefs::Open(device / "settings.sqlite");
        DownloadManager::SetServerUrl(server.BaseUrl());
        host = ViewObject::Create("host")->AddComponent<Host>();
    }
    ~World() {
        engine->DestroyEverything();
        Prefs::Close();
    }
    // Runs frames until the routine has ended, each timed; paced: one frame every 1/60 s.
    void Run(Routine routine, bool paced) {
        using Clock = std::chrono::steady_clock;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
        auto begin = Clock::now();
        RoutineHandle handle = host->StartRoutine(std::move(routine));
        firstStep = std::max(firstStep, std::chrono::duration<double>(Clock::now() - begin).count());
        auto next = Clock::now();
        while (handle.IsRunning()) {
            auto start = Clock::now();
            engine->Frame();
            ++frames;
            auto end = Clock::now();
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(end - start).count());
            if (!paced) continue;
            next += period;
            if (next < end) next = end;
            std::this_thread::sleep_until(next);
        }
    }
    void Report(benchmark::State& state) {
        state.counters["longest frame ms"] = std::max(longestFrame, firstStep) * 1000;
        state.counters["first step ms"] = firstStep * 1000;
        state.counters["longest later ms"] = longestFrame * 1000;
        state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    }
};

void Touch(const std::string& path) {
    // The parent folder comes first, because opening an output stream does not create it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
}

void BM_UpdateCheck(benchmark::State& state) {
    World world;
    // Stored: ids 0..4999; the server keeps 0..2499 as they are, changes 2500..3749, drops
    // 3750..4999 and adds 5000..6249.
    Json storedList = Json::array(), quizList = Json::array();
    for (int i = 0; i < kRecords; ++i) {
        std::string id = std::to_string(i);
        storedList.push_back(QuizItem(id, Theme(i), "v1", 1));
        if (i < 2500)
            quizList.push_back(storedList.back());
        else if (i < 3750)
            quizList.push_back(QuizItem(id, Theme(i), "v2", 1));
    }
    for (int i = kRecords; i < kRecords + 1250; ++i) quizList.push_back(QuizItem(std::to_string(i), Theme(i), "v1", 1));
    GameData stored;
    auto storedItems = ApplicationData::Read(Json{{"quizList", storedList}}.dump());
    for (auto& item : storedItems->quizList) GameData::AddData(stored, item.GetData(), item.unit);
    world.server.Serve("/download", Json{{"quizList", quizList}}.dump(), "application/json");

    int offered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameData copy(stored);
        DownloadManager::SetLocalData(copy);
        for (int i = 2500; i < kRecords; ++i) Touch(world.device / ("images/" + std::to_string(i) + ".png"));
        if (state.iterations() == 0)
            for (int i = 0; i < 2500; ++i) Touch(world.device / ("images/" + std::to_string(i) + ".png"));
        state.ResumeTiming();
        world.Run(DownloadManager::LoadingServerData([&](NetworkingCallback, std::shared_ptr<ApplicationData> d) {
                      offered = DownloadManager::GetChangeDataFile(d);
                  }),
                  state.range(0) != 0);
    }
    if (offered != 2500) state.SkipWithError("the check did not offer the 2,500 changed and new items");
    state.counters["offered"] = offered;
    world.Report(state);
}
BENCHMARK(BM_UpdateCheck)
    ->ArgName("paced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

void BM_DownloadRun(benchmark::State& state) {
    World world;
    constexpr int kItems = 20;
    Json quizList = Json::array();
    for (int i = 0; i < kItems; ++i) {
        Json item = QuizItem(std::string("d").append(std::to_string(i)), "Download", "v1", 15);
        for (auto& [key, value] : item.items())
            if (key.ends_with("_image") || key.ends_with("_sound_en") || key.ends_with("_sound_pt"))
                world.server.Serve(std::string("/").append(value.get<std::string>()), std::string(50 * 1024, 'a' + i));
        quizList.push_back(item);
    }
    auto document = ApplicationData::Read(Json{{"quizList", quizList}}.dump());
    if (DownloadManager::GetTotalDownloadFiles(document) != 300) state.SkipWithError("not 300 files");
    // What the device had before: 10,000 records.
    Json storedList = Json::array();
    for (int i = 0; i < 2 * kRecords; ++i)
        storedList.push_back(QuizItem(std::string("s").append(std::to_string(i)), Theme(i), "v1", 1));
    GameData before;
    auto storedItems = ApplicationData::Read(Json{{"quizList", storedList}}.dump());
    for (auto& item : storedItems->quizList) GameData::AddData(before, item.GetData(), item.unit);
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameData copy(before);
        DownloadManager::SetLocalData(copy);
        state.ResumeTiming();
        int last = 0;
        world.Run(DownloadManager::DownloadServerData(document, [&](float, int done, int) { last = done; }),
                  state.range(0) != 0);
        stored = last;
    }
    if (stored != 300) state.SkipWithError("not every file was stored");
    state.counters["files/s"] = benchmark::Counter(300, benchmark::Counter::kIsIterationInvariantRate);
    world.Report(state);
}
BENCHMARK(BM_DownloadRun)
    ->ArgName("paced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
