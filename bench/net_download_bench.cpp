// Sequential download of 300 files of 50 KB from a loopback server, one request at a time:
// WebRequest polled by a frame loop that does nothing else, against the same requests made back
// to back with one plain curl easy handle (the limit). Prints the ratio at the end (goal: <= 1.2).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>

#include "net_test_server.h"
#include "platform/engine.h"
#include "platform/net/web_request.h"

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

// Written by RatioReporter and read at the end of main. Zero means that the benchmark has not
// reported a run.
double frameLoopSeconds = 0, plainCurlSeconds = 0;

void BM_FrameLoopWebRequest(benchmark::State& state) {
    NetTestServer& server = Server();
    Engine engine;
    long frames = 0;
    for (auto _ : state) {
        size_t received = 0;
        for (int i = 0; i < kFiles; ++i) {
            auto request = WebRequest::Get(server.Url("/media/" + std::to_string(i) + ".bin"));
            // The next request starts only once this one is done, which keeps the order the same
            // as in the plain curl loop. Each poll costs one whole engine frame.
            while (!request->isDone()) {
                engine.Frame();
                ++frames;
            }
            received += request->downloadedBytes();
        }
        // 300 files of 51,200 bytes make 15,360,000 bytes for each pass.
        if (received != kFiles * kFileSize) state.SkipWithError("short download");
    }
    state.counters["frames/file"] = static_cast<double>(frames) / static_cast<double>(state.iterations() * kFiles);
}

// curl calls this for each piece of a body. It must return the number of bytes it took, as curl
// ends the transfer with an error on any other number.
size_t Append(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_PlainCurlEasy(benchmark::State& state) {
    NetTestServer& server = Server();
    // One handle serves all requests, which lets curl keep its connection open between them.
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        size_t received = 0;
        for (int i = 0; i < kFiles; ++i) {
            // Append only adds to the string, so it is emptied before each file.
            body.clear();
            // curl copies the URL, so the temporary string may go at the end of the statement.
            curl_easy_setopt(easy, CURLOPT_URL, server.Url("/media/" + std::to_string(i) + ".bin").c_str());
            curl_easy_perform(easy);
            received += body.size();
        }
        if (received != kFiles * kFileSize) state.SkipWithError("short download");
    }
    curl_easy_cleanup(easy);
}

// Records the mean seconds of one run of 300 files for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& run : runs) {
            // Leaves out summary rows such as a mean or median, and runs without iterations, which
            // would divide by zero.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            // The accumulated time covers all iterations: 3 seconds over 6 iterations gives 0.5.
            double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // Compares only the start, because the library adds settings such as the minimum time
            // to the name.
            if (run.benchmark_name().starts_with("BM_FrameLoopWebRequest")) frameLoopSeconds = seconds;
            if (run.benchmark_name().starts_with("BM_PlainCurlEasy")) plainCurlSeconds = seconds;
        }
    }
};

}  // namespace

BENCHMARK(BM_PlainCurlEasy)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FrameLoopWebRequest)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
    // Must come before any other use of curl, and before other threads start.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A command-line filter can leave one benchmark out, and then there is no ratio to print.
    if (frameLoopSeconds > 0 && plainCurlSeconds > 0)
        std::printf("300 x 50 KB: frame loop %.1f ms, plain curl %.1f ms, ratio %.3f (goal <= 1.2)\n",
                    frameLoopSeconds * 1000, plainCurlSeconds * 1000, frameLoopSeconds / plainCurlSeconds);
    benchmark::Shutdown();
    return 0;
}
