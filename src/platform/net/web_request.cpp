#include "platform/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/net/transfer_budget.h"
#include "platform/view_object.h"

namespace {

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Polls the shared transfers once per frame, before the routines that wait on them resume.
class WebRequestPump final : public Component {
protected:
    void Update() override { WebRequest::Poll(); }
};

}  // namespace

// The one multi handle and the requests it drives. Requests register while in flight and leave
// when they finish or die, so the multi never holds a handle of a destroyed request.
struct WebRequest::Transfers {
    CURLM* multi = nullptr;
    std::unordered_set<WebRequest*> active;
    Timeouts defaults;
    Ref<ViewObject> pump;
    ::Engine* pumpEngine = nullptr;
    unsigned long finished = 0;  // requests finished so far, for WaitForNews

    Transfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Transfers() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
    static Transfers& Get() {
        static Transfers transfers;
        return transfers;
    }

    // The pump lives among the kept objects of the running engine; a new engine (a new test) gets
    // its own.
    void EnsurePump() {
        ::Engine* current = ::Engine::Current();
        if (!current || (pump && pumpEngine == current)) return;
        ViewObject* host = ViewObject::Create("WebRequestPump", &current->KeptRoot());
        host->AddComponent<WebRequestPump>();
        pump = host;
        pumpEngine = current;
    }
};

size_t WebRequest::OnBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<WebRequest*>(user);
    if (self->body_.empty()) {
        // One allocation for an answer of known size; a lying header costs at most the cap.
        curl_off_t expected = -1;
        curl_easy_getinfo(self->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        if (expected > 0) self->body_.reserve(static_cast<size_t>(std::min<curl_off_t>(expected, 64 << 20)));
    }
    self->body_.insert(self->body_.end(), data, data + size * count);
    self->lastActivity_ = NowSeconds();
    if (self->windowStart_ == 0) self->windowStart_ = self->lastActivity_;
    return size * count;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<WebRequest*>(user);
    std::string_view line(data, size * count);
    // Keep the status line of the last answer (a redirect or a "100 Continue" brings several).
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        self->statusLine_ = line;
        self->body_.clear();
        self->windowBytes_ = 0;
    }
    self->lastActivity_ = NowSeconds();
    if (self->windowStart_ == 0) self->windowStart_ = self->lastActivity_;
    return size * count;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) { return Get(url, DefaultTimeouts()); }

void WebRequest::SetDefaultTimeouts(const Timeouts& timeouts) { Transfers::Get().defaults = timeouts; }
WebRequest::Timeouts WebRequest::DefaultTimeouts() { return Transfers::Get().defaults; }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const Timeouts& timeouts) {
    Transfers& transfers = Transfers::Get();
    std::shared_ptr<WebRequest> request(new WebRequest(url));
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->Finish(Result::ConnectionError, "Cannot start a transfer");
        return request;
    }
    request->easy_ = easy;
    request->timeouts_ = timeouts;
    request->started_ = request->lastActivity_ = NowSeconds();

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::lround(timeouts.connectSeconds * 1000)));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());

    if (curl_multi_add_handle(transfers.multi, easy) != CURLM_OK) {
        request->Finish(Result::ConnectionError, "Cannot start a transfer");
        return request;
    }
    transfers.active.insert(request.get());
    transfers.EnsurePump();
    // Start connecting now rather than a frame later.
    Poll();
    return request;
}

WebRequest::~WebRequest() {
    if (easy_) {
        Transfers& transfers = Transfers::Get();
        transfers.active.erase(this);
        curl_multi_remove_handle(transfers.multi, easy_);
        curl_easy_cleanup(easy_);
    }
}

void WebRequest::Finish(Result result, std::string error) {
    if (easy_) {
        Transfers& transfers = Transfers::Get();
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &responseCode_);
        transfers.active.erase(this);
        curl_multi_remove_handle(transfers.multi, easy_);
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
    result_ = result;
    error_ = std::move(error);
    progress_ = 1;
    ++Transfers::Get().finished;
}

void WebRequest::Abort() {
    if (!isDone()) Finish(Result::ConnectionError, "Request aborted");
}

WaitUntil WebRequest::UntilDone() {
    return WaitUntil{[self = shared_from_this()] { return self->isDone(); }};
}

bool WebRequest::WaitThisFrame() {
    if (isDone()) return true;
    // Held alive here: a finishing transfer may drop the routine's last reference elsewhere.
    auto self = shared_from_this();
    double left = TransferBudget::Remaining();
    double start = NowSeconds();
    while (!isDone() && left > 0) {
        Poll(left);
        double now = NowSeconds();
        TransferBudget::Spend(now - start);
        start = now;
        left = TransferBudget::Remaining();
    }
    return isDone();
}

bool WebRequest::WaitForNews(double seconds) {
    Transfers& transfers = Transfers::Get();
    const unsigned long before = transfers.finished;
    const double deadline = NowSeconds() + seconds;
    for (double now = NowSeconds(); now < deadline; now = NowSeconds()) {
        if (transfers.active.empty()) {
            std::this_thread::sleep_for(std::chrono::duration<double>(deadline - now));
            break;
        }
        Poll(deadline - now);
        if (transfers.finished != before) return true;
    }
    return transfers.finished != before;
}

size_t WebRequest::ActiveCount() { return Transfers::Get().active.size(); }

void WebRequest::CloseIdleConnections() {
    Transfers& transfers = Transfers::Get();
    if (!transfers.active.empty()) return;
    // The connection cache belongs to the multi handle; a fresh one starts empty.
    curl_multi_cleanup(transfers.multi);
    transfers.multi = curl_multi_init();
}

void WebRequest::Poll(double waitSeconds) {
    Transfers& transfers = Transfers::Get();
    if (transfers.active.empty()) return;
    int running = 0;
    curl_multi_perform(transfers.multi, &running);
    if (waitSeconds > 0 && running > 0) {
        // Whole milliseconds, rounded up: a wait that rounds to 0 would spin.
        curl_multi_poll(transfers.multi, nullptr, 0, static_cast<int>(std::ceil(waitSeconds * 1000)), nullptr);
        curl_multi_perform(transfers.multi, &running);
    }

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfers.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        CURLcode code = message->data.result;
        if (code != CURLE_OK) {
            std::string text = curl_easy_strerror(code);
            if (request->errorBuffer_[0]) text += std::string(": ") + request->errorBuffer_;
            request->Finish(Result::ConnectionError, std::move(text));
            continue;
        }
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 400)
            request->Finish(Result::ProtocolError, request->statusLine_.empty() ? "HTTP error " + std::to_string(status)
                                                                                : request->statusLine_);
        else
            request->Finish(Result::Success, {});
    }

    // Progress of what is still running, and the time checks: a transfer that has received
    // nothing for too long, one that trickles slower than the low-speed limit over its window, and
    // one that takes longer than its overall bound are given up. Data already waiting in the
    // socket was read by the perform above, so a long frame does not count as a stall.
    const double now = NowSeconds();
    std::vector<std::pair<WebRequest*, std::string>> givenUp;
    auto seconds = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(text);
    };
    for (WebRequest* request : transfers.active) {
        curl_off_t expected = -1;
        curl_easy_getinfo(request->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        if (expected > 0) {
            float fraction =
                static_cast<float>(static_cast<double>(request->body_.size()) / static_cast<double>(expected));
            // 1 means done; a transfer still running stays just below it.
            request->progress_ = std::max(request->progress_, std::min(fraction, 0.999f));
        }
        const Timeouts& t = request->timeouts_;
        if (now - request->lastActivity_ > t.stallSeconds) {
            givenUp.emplace_back(request, "Transfer stalled: nothing received for " + seconds(t.stallSeconds) + " s");
        } else if (now - request->started_ > t.totalSeconds) {
            givenUp.emplace_back(request, "Transfer took longer than " + seconds(t.totalSeconds) + " s");
        } else if (request->windowStart_ > 0 && now - request->windowStart_ >= t.lowSpeedSeconds) {
            double rate =
                static_cast<double>(request->body_.size() - std::min(request->windowBytes_, request->body_.size())) /
                (now - request->windowStart_);
            if (rate < t.lowSpeedBytesPerSecond)
                givenUp.emplace_back(request, "Transfer too slow: under " + seconds(t.lowSpeedBytesPerSecond) +
                                                  " bytes/s for " + seconds(t.lowSpeedSeconds) + " s");
            request->windowStart_ = now;
            request->windowBytes_ = request->body_.size();
        }
    }
    for (auto& [request, why] : givenUp) request->Finish(Result::ConnectionError, std::move(why));
}
