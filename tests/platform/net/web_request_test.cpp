/*
 * Puts WebRequest through real transfers against a scripted test server, local files and addresses
 * that cannot answer, then reads result, status, body, error and progress from the finished
 * request. Transfers are moved on in one of two ways: by engine frames, or by calling
 * WebRequest::Poll directly with no frame at all. Both loops give up after a real-time limit or a
 * fixed number of turns, so a hung request ends in a failed assertion and not in a hung test.
 * Default timeouts and the transfer budget are static, so whatever changes them must also put them
 * back.
 */
#include "platform/net/web_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "net_test_server.h"
#include "platform/component.h"
#include "platform/net/transfer_budget.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace {

// Has no behaviour of its own; tests put it on a view object because routines are started through
// a component.
class Host : public Component {};

// Runs frames (the pump polls in each) until the request is done, with a short sleep so a slow
// server gets its turn; records the progress seen by each frame.
std::vector<float> RunFramesUntilDone(Engine& engine, const WebRequest& request, double maxSeconds = 20) {
    // The sample is taken after each frame, so the last one belongs to the frame that finished the
    // request. A request that is done before the first frame gives an empty vector.
    std::vector<float> seen;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!request.isDone() && std::chrono::steady_clock::now() < end) {
        engine.Frame();
        seen.push_back(request.progress());
        if (!request.isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return seen;
}

// Waits by polling alone, for tests that need no engine frame. It returns quietly after 20 s, so
// callers must check isDone or the result themselves.
void WaitPlain(const WebRequest& request) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.isDone() && std::chrono::steady_clock::now() < end) WebRequest::Poll(0.05);
}

class WebRequestTest : public ::testing::Test {
protected:
    // Reset on both sides: a test starts from the defaults whatever ran before it, and leaves none
    // of its own limits behind.
    void SetUp() override { WebRequest::SetDefaultTimeouts({}); }
    void TearDown() override { WebRequest::SetDefaultTimeouts({}); }
    std::unique_ptr<Engine> engine = MakeTestEngine();
    NetTestServer server;
};

TEST_F(WebRequestTest, AnswersAndFaultsGiveTheirResultKind) {
    server.Serve("/hello", "hello there", "text/plain");
    server.ServeStatus("/missing", 404, "no such page");
    server.ServeStatus("/broken", 500);
    server.ServeEmpty("/empty");
    server.ServeRedirect("/moved", "/hello");
    server.ServeTruncated("/cut", 100);
    TempDir site;
    std::filesystem::create_directories(site / "img");
    std::ofstream(site / "img/cat.png") << "cat picture";
    server.Mount("/files", site.str());
    struct Case {
        std::string url;
        WebRequest::Result result;
        long status;
        std::string body;
        std::string error;  // a part of the error text
    };
    // The redirect row expects the final page, so redirects are followed and not reported. The cut
    // transfer got its headers and 100 bytes before the connection closed, so it is a connection
    // error that still shows status 200 and the partial body. The last three rows never get an
    // answer, hence status 0.
    const Case cases[] = {
        {server.Url("/hello"), WebRequest::Result::Success, 200, "hello there", ""},
        {server.Url("/missing"), WebRequest::Result::ProtocolError, 404, "no such page", "HTTP/1.1 404 Not Found"},
        {server.Url("/broken"), WebRequest::Result::ProtocolError, 500, "", "HTTP/1.1 500 Internal Server Error"},
        {server.Url("/nowhere"), WebRequest::Result::ProtocolError, 404, "", "404"},
        {server.Url("/empty"), WebRequest::Result::Success, 200, "", ""},
        {server.Url("/moved"), WebRequest::Result::Success, 200, "hello there", ""},
        {server.Url("/files/img/cat.png"), WebRequest::Result::Success, 200, "cat picture", ""},
        {server.Url("/files/img/dog.png"), WebRequest::Result::ProtocolError, 404, "", "404"},
        {server.Url("/cut"), WebRequest::Result::ConnectionError, 200, std::string(100, 'x'), "closed"},
        {NetTestServer::RefusedUrl("/x"), WebRequest::Result::ConnectionError, 0, "", "Couldn't connect"},
        {"gopher://127.0.0.1/", WebRequest::Result::ConnectionError, 0, "", "protocol"},
        {"not a url", WebRequest::Result::ConnectionError, 0, "", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        RunFramesUntilDone(*engine, *request);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), c.result);
        // The two flags are checked in every row, so a failure must raise exactly one of them and
        // a success neither.
        EXPECT_EQ(request->isNetworkError(), c.result == WebRequest::Result::ConnectionError);
        EXPECT_EQ(request->isHttpError(), c.result == WebRequest::Result::ProtocolError);
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->text(), c.body);
        EXPECT_EQ(request->progress(), 1.0f);
        // An empty expected part is found at position 0 of any text, so the "not a url" row
        // accepts whatever message comes.
        if (c.result == WebRequest::Result::Success)
            EXPECT_EQ(request->error(), "");
        else
            EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    }
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, LargeBodyProgressNeverGoesBackAndEndsAtOne) {
    std::string big(10 << 20, '\0');
    // Spreads the index over the byte values (1 gives 0x9E, 2 gives 0x3C), so a lost, repeated or
    // swapped chunk shows up in the comparison. A body of one repeated byte would hide it.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 2654435761u >> 24);
    server.Serve("/big.bin", big);
    auto request = WebRequest::Get(server.Url("/big.bin"));
    auto seen = RunFramesUntilDone(*engine, *request);
    ASSERT_EQ(request->result(), WebRequest::Result::Success);
    // Must stop the test on a mismatch, because memcmp below reads big.size() bytes from both
    // sides.
    ASSERT_EQ(request->bytes().size(), big.size());
    EXPECT_EQ(std::memcmp(big.data(), request->bytes().data(), big.size()), 0);
    // Also guards the back() and end() - 1 below, which need a sample to exist.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0f);
    // 1 means done: no frame saw it before the end.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end() - 1, [](float p) { return p < 1; }));
    // At least one frame must see a part of the body; a jump straight from 0 to 1 would pass the
    // checks above.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }), 0);
}

TEST_F(WebRequestTest, StalledTransferFailsAfterItsTimeout) {
    server.ServeStall("/slow", 100, 60);
    // Set before Get, since this request is given no timeouts of its own and has to take the
    // defaults.
    WebRequest::SetDefaultTimeouts({.connectSeconds = 2, .stallSeconds = 0.5});
    auto request = WebRequest::Get(server.Url("/slow"));
    WaitPlain(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("stalled"), std::string::npos) << request->error();
    // What arrived before the stall stays counted, although the request failed.
    EXPECT_EQ(request->downloadedBytes(), 100u);
    EXPECT_EQ(request->progress(), 1.0f);
}

TEST_F(WebRequestTest, TricklingTransfersAreGivenUp) {
    // One byte every 20 ms never stalls; it is slower than the low-speed limit, or it takes longer
    // than the whole transfer may.
    server.ServeTrickle("/drip", 1000, 0.02);
    struct Case {
        WebRequest::Timeouts timeouts;
        std::string why;
    };
    // The drip is about 50 bytes a second. In the first case that is under 200 for 0.3 s, so the
    // speed limit ends it. In the second it is well above 1, so only the 0.4 s total can end it,
    // after some 20 of the 1000 bytes.
    for (const Case& c : {Case{{.lowSpeedBytesPerSecond = 200, .lowSpeedSeconds = 0.3}, "too slow"},
                          Case{{.lowSpeedBytesPerSecond = 1, .lowSpeedSeconds = 60, .totalSeconds = 0.4}, "longer"}}) {
        auto request = WebRequest::Get(server.Url("/drip"), c.timeouts);
        WaitPlain(*request);
        ASSERT_TRUE(request->isDone()) << c.why;
        EXPECT_TRUE(request->isNetworkError()) << c.why;
        EXPECT_NE(request->error().find(c.why), std::string::npos) << request->error();
        EXPECT_GT(request->downloadedBytes(), 0u) << c.why;
    }
}

// Fetches one file after another, giving up the frame each time WaitThisFrame returns false. The
// address is taken by value because the coroutine outlives the caller's temporary string; `done`
// is a reference and must outlive the routine. Failures are not counted, so they leave `done`
// short.
Routine FetchAll(std::string url, int count, int& done) {
    for (int i = 0; i < count; ++i) {
        auto request = WebRequest::Get(url);
        while (!request->WaitThisFrame()) co_await NextFrame{};
        done += request->result() == WebRequest::Result::Success;
    }
}

TEST_F(WebRequestTest, RoutinesWaitWithinTheFrameBudget) {
    server.ServeDelayed("/small", "small", 0.005);
    auto* host = ViewObject::Create("host")->AddComponent<Host>();
    // Each answer takes 5 ms. A generous budget: every answer comes within it, so one frame gets
    // them all, one after the other. No budget: a routine looks once per frame, so each file takes
    // a frame at least.
    for (double budget : {30.0, 0.0}) {
        // Five answers of 5 ms need about 25 ms, far inside 30 s. With 0 the routine cannot wait
        // within a frame.
        TransferBudget::SetSeconds(budget);
        int done = 0;
        auto routine = host->StartRoutine(FetchAll(server.Url("/small"), 5, done));
        int frames = 0;
        // The sleep is only for the zero budget: without it 100000 empty frames might pass before
        // the server has answered.
        for (; frames < 100000 && routine.IsRunning(); ++frames) {
            engine->Frame();
            if (budget == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(done, 5);
        if (budget > 0)
            EXPECT_LE(frames, 1);
        else
            EXPECT_GE(frames, 5);
    }
    // The fixture does not reset the budget, so it is restored here for the tests that follow.
    TransferBudget::SetSeconds(TransferBudget::kDefaultSeconds);
}

TEST_F(WebRequestTest, ConnectTimesOut) {
    HangingPort port;
    // The stall limit lies beyond the 20 s of WaitPlain, so only the connect limit can end this
    // request in time.
    auto request = WebRequest::Get(port.Url("/x"), {.connectSeconds = 0.3, .stallSeconds = 30});
    WaitPlain(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, SequentialRequestsReuseOneConnection) {
    server.Serve("/a", "first");
    server.Serve("/b", "second");
    for (int i = 0; i < 6; ++i) {
        auto request = WebRequest::Get(server.Url(i % 2 ? "/b" : "/a"));
        WaitPlain(*request);
        ASSERT_EQ(request->result(), WebRequest::Result::Success);
    }
    EXPECT_EQ(server.Requests(), 6);
    // Each request object is gone before the next is made, so the open connection has to be kept
    // outside the request.
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(WebRequestTest, ReadsFileAddresses) {
    TempDir dir;
    std::ofstream(dir / "data.json") << "{\"a\": 1}";
    auto present = WebRequest::Get("file://" + (dir / "data.json"));
    auto absent = WebRequest::Get("file://" + (dir / "none.json"));
    WaitPlain(*present);
    WaitPlain(*absent);
    EXPECT_EQ(present->result(), WebRequest::Result::Success);
    EXPECT_EQ(present->text(), "{\"a\": 1}");
    EXPECT_EQ(present->progress(), 1.0f);
    // A missing file has no HTTP status to give, so it counts as a network error.
    EXPECT_TRUE(absent->isNetworkError());
    EXPECT_FALSE(absent->error().empty());
}

// Waits in two ways: the first request is watched frame by frame through its progress, the second
// is awaited with UntilDone. Progress also reaches 1 on failure, so the loop ends either way. The
// sample is stored before the test, which makes the last one 1.
Routine Fetch(std::string url, std::vector<float>& progress, std::string& text) {
    auto request = WebRequest::Get(url);
    while (progress.push_back(request->progress()), request->progress() < 1) co_await EndOfFrame{};
    text = request->text();
    auto second = WebRequest::Get(url);
    co_await second->UntilDone();
    text += second->text();
}

TEST_F(WebRequestTest, FrameRoutinesWaitForRequests) {
    server.Serve("/word", "word");
    auto* host = ViewObject::Create("host")->AddComponent<Host>();
    std::vector<float> progress;
    std::string text;
    auto routine = host->StartRoutine(Fetch(server.Url("/word"), progress, text));
    for (int i = 0; i < 100000 && routine.IsRunning(); ++i) {
        engine->Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(text, "wordword");
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(WebRequestTest, DroppingOrAbortingARequestInFlightEndsIt) {
    server.ServeStall("/slow", 10, 60);
    auto aborted = WebRequest::Get(server.Url("/slow"));
    auto dropped = WebRequest::Get(server.Url("/slow"));
    // Waits until both have received their 10 bytes, so that they are really in flight when they
    // are ended.
    for (int i = 0; i < 1000 && (aborted->downloadedBytes() < 10 || dropped->downloadedBytes() < 10); ++i)
        WebRequest::Poll(0.01);
    EXPECT_EQ(WebRequest::ActiveCount(), 2u);
    // Letting go of the handle ends the transfer. Abort ends it too but keeps the object, whose
    // error and progress can still be read.
    dropped.reset();
    aborted->Abort();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
    EXPECT_TRUE(aborted->isNetworkError());
    EXPECT_EQ(aborted->error(), "Request aborted");
    EXPECT_EQ(aborted->progress(), 1.0f);
}

}  // namespace
