// Sequential download of 300 files of 50 KB from a loopback server, one request at a time:
//   BM_PlainCurlEasy         the same requests back to back with one reused curl easy handle (the
//                            limit);
//   BM_FrameLoopWebRequest   a frame routine fetching them as downloads do (waiting within the
//                            frame's transfer budget), frames back to back;
//   BM_PacedWebRequest       the same with frames paced at 60 Hz (the rest of each 1/60 s slept,
//                            as a window with vsync does). Goal: 100 files/s or more.
// Each runs five times; the ratio of the frame loop to plain curl is taken from the medians and
// printed at the end (goal: <= 1.2), also when only aggregates are reported.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "net_test_server.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/net/web_request.h"
#include "platform/view_object.h"

namespace {

constexpr int kFiles = 300;
constexpr size_t kFileSize = 50 * 1024;

// Made on the first call, shared by both benchmarks and never deleted, so it serves until the
// program exits. File 0 is filled with 'a', file 25 with 'z' and file 26 with 'a' again.
NetTestServer& Server() {
    static NetTestServer* server = [] {
        auto* s = new NetTestServer;
        for (int i = 0; i < kFiles; ++i)
            s->Serve("/media/" + std::to_string(i) + ".bin", std::string(kFileSize, 'a' + i % 26));
        return s;
    }();
    return *server;
}

class Host : public Component {};

Routine FetchAll(const NetTestServer& server, size_t& received) {
    for (int i = 0; i < kFiles; ++i) {
        auto request = WebRequest::Get(server.Url("/media/" + std::to_string(i) + ".bin"));
        while (!request->WaitThisFrame()) co_await NextFrame{};
        received += request->downloadedBytes();
    }
}

void RunFrameLoop(benchmark::State& state, bool paced) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    NetTestServer& server = Server();
    Engine engine;
    auto* host = ViewObject::Create("host")->AddComponent<Host>();
    long frames = 0;
    for (auto _ : state) {
        size_t received = 0;
        RoutineHandle routine = host->StartRoutine(FetchAll(server, received));
        auto next = Clock::now();
        while (routine.IsRunning()) {
            engine.Frame();
            ++frames;
            if (!paced) continue;
            next += period;
            if (next < Clock::now()) next = Clock::now();
            std::this_thread::sleep_until(next);
        }
        if (received != kFiles * kFileSize) state.SkipWithError("short download");
    }
    state.counters["frames/file"] = static_cast<double>(frames) / static_cast<double>(state.iterations() * kFiles);
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FrameLoopWebRequest(benchmark::State& state) { RunFrameLoop(state, false); }
void BM_PacedWebRequest(benchmark::State& state) { RunFrameLoop(state, true); }

// curl calls this for each piece of a body. It must return the number of bytes it took, as curl
// ends the transfer with an error on any other number.
size_t Append(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_PlainCurlEasy(benchmark::State& state) {
    NetTestServer& server = Server();
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        size_t received = 0;
        for (int i = 0; i < kFiles; ++i) {
            body.clear();
            curl_easy_setopt(easy, CURLOPT_URL, server.Url("/media/" + std::to_string(i) + ".bin").c_str());
            curl_easy_perform(easy);
            received += body.size();
        }
        if (received != kFiles * kFileSize) state.SkipWithError("short download");
    }
    curl_easy_cleanup(easy);
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}

// Keeps the median seconds of one run of 300 files for the ratio (the mean of the runs when the
// benchmarks were not repeated). Aggregates are reported whether or not the runs are shown.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs) {
            if (run.iterations == 0) continue;
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration) continue;
            double seconds = run.GetAdjustedRealTime() / Unit(run.time_unit);
            std::string name = run.run_name.function_name;
            Keep(name, seconds, median);
        }
    }
    double frameLoop = 0, plainCurl = 0;

private:
    static double Unit(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e9;
            case benchmark::kMicrosecond: return 1e6;
            case benchmark::kMillisecond: return 1e3;
            default: return 1;
        }
    }
    void Keep(const std::string& name, double seconds, bool median) {
        double* slot = name == "BM_FrameLoopWebRequest" ? &frameLoop
                       : name == "BM_PlainCurlEasy"     ? &plainCurl
                                                        : nullptr;
        bool* fromMedian = slot == &frameLoop ? &frameLoopMedian_ : &plainCurlMedian_;
        if (!slot || (*fromMedian && !median)) return;
        *slot = seconds;
        *fromMedian = median;
    }
    bool frameLoopMedian_ = false, plainCurlMedian_ = false;
};

}  // namespace

BENCHMARK(BM_PlainCurlEasy)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_FrameLoopWebRequest)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_PacedWebRequest)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.frameLoop > 0 && reporter.plainCurl > 0)
        std::printf("300 x 50 KB (medians): frame loop %.1f ms, plain curl %.1f ms, ratio %.3f (goal <= 1.2)\n",
                    reporter.frameLoop * 1000, reporter.plainCurl * 1000, reporter.frameLoop / reporter.plainCurl);
    benchmark::Shutdown();
    return 0;
}
