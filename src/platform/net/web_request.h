#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine.h"

// An HTTP GET (or a "file://" read) that never blocks the frame loop. Every request shares one
// transfer engine (libcurl multi), so sequential requests to one server reuse its connection.
// Transfers move only when they are polled: inside a running Engine a pump (an object named
// "WebRequestPump" among the objects kept across scene loads, made by the first request) polls
// once per frame in Update, before the routines resume, so a routine can simply
//     auto req = WebRequest::Get(url);
//     co_await req->UntilDone();
// and a plain loop without frames calls WebRequest::Poll itself:
//     while (!req->isDone()) WebRequest::Poll(0.05);
// Everything here belongs to one thread, the frame loop's.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,
        Success,          // the whole answer arrived with a status below 400 (or a file was read)
        ConnectionError,  // the request did not reach the server, or the transfer broke or stalled
        ProtocolError,    // the server answered with an HTTP error status (400 and above)
    };
    struct Timeouts {
        double connectSeconds = 10;  // to resolve and connect
        double stallSeconds = 30;    // without a single byte arriving, once the request is sent
        // A server that trickles (a byte every few seconds) never stalls: slower than this many
        // bytes per second over a window of lowSpeedSeconds, from the first byte, is given up.
        double lowSpeedBytesPerSecond = 512;
        double lowSpeedSeconds = 20;
        double totalSeconds = 300;  // the whole transfer, connect included
    };

    // Starts a GET now. Redirects to http(s) are followed; only http, https and file are allowed.
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    static std::shared_ptr<WebRequest> Get(const std::string& url, const Timeouts& timeouts);
    // The time-outs of requests started without their own (tests shorten them).
    static void SetDefaultTimeouts(const Timeouts& timeouts);
    static Timeouts DefaultTimeouts();

    // Moves every transfer on; waits up to `waitSeconds` for network activity when some is pending.
    static void Poll(double waitSeconds = 0);
    // Waits up to `seconds` until a transfer has news: true as soon as a request finished, false
    // when the time is up (also when nothing is in flight: then it just sleeps). A loop that has
    // nothing else to do sleeps here instead of spinning.
    static bool WaitForNews(double seconds);
    // Requests still in flight.
    static size_t ActiveCount();
    // Closes the connections kept open for reuse (when none is in flight), e.g. before the server
    // they lead to goes away.
    static void CloseIdleConnections();

    ~WebRequest();  // abandons a transfer still in flight
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return result_ != Result::InProgress; }
    // Fraction of the answer received, 0..1; never goes back; exactly 1 once done, also after an
    // error. Stays 0 while the size of the answer is unknown.
    float progress() const { return progress_; }
    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    // Why it failed, for a diagnostic line ("HTTP/1.1 404 Not Found", "Couldn't connect to
    // server: ..."); empty on success.
    const std::string& error() const { return error_; }
    // The HTTP status of the last answer; 0 when none came (and for "file://").
    long responseCode() const { return responseCode_; }
    // The body received so far (complete once done), kept also for an HTTP error status.
    const std::vector<unsigned char>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    size_t downloadedBytes() const { return body_.size(); }

    // Awaitable in a frame routine; holds the request alive while waiting.
    WaitUntil UntilDone();
    // Waits for the request to finish, moving every transfer on, for at most what is left of this
    // frame's transfer budget (TransferBudget); true when it is done. A routine loops
    //     while (!request->WaitThisFrame()) co_await NextFrame{};
    // and so goes on within the frame in which the answer arrived.
    bool WaitThisFrame();
    // Ends the transfer now as a network error ("Request aborted"); nothing when already done.
    void Abort();

private:
    struct Transfers;
    static size_t OnBody(char* data, size_t size, size_t count, void* user);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void Finish(Result result, std::string error);

    std::string url_;
    void* easy_ = nullptr;  // CURL*, owned while in flight
    std::vector<unsigned char> body_;
    std::string statusLine_;
    char errorBuffer_[256] = {};
    double lastActivity_ = 0;
    double started_ = 0;
    double windowStart_ = 0;  // the low-speed window; 0 until the first byte
    size_t windowBytes_ = 0;
    Timeouts timeouts_;
    float progress_ = 0;
    long responseCode_ = 0;
    Result result_ = Result::InProgress;
    std::string error_;
};
