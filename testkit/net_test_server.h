#pragma once

// A loopback HTTP server for tests, in the test's own process (cpp-httplib on 127.0.0.1, an
// ephemeral port, its own threads), to serve content and inject the faults downloads must survive.
//
//   NetTestServer server;
//   server.Serve("/download", catalogueJson, "application/json");  // 200 with a body
//   server.Mount("/", tempDir.str());         // files of a folder; a missing file is a 404
//   server.ServeStatus("/gone.png", 404);     // HTTP error status
//   server.ServeDelayed("/late.png", "x", 0.01);  // answers after 10 ms
//   server.ServeRedirect("/old", "/new");     // 302 to another path
//   server.ServeEmpty("/zero.png");           // 200 with no body (an empty answer, a zero-byte file)
//   server.ServeStall("/slow.png", 100, 5);   // 100 bytes of 1000, then silence for up to 5 s
//   server.ServeTruncated("/cut.png", 100);   // 100 bytes of 1000, then the connection closes
//   server.ServeTrickle("/drip.png", 1000, 0.05);  // 1000 bytes, one every 50 ms
//   NetTestServer::RefusedUrl("/x")           // nothing listens there: connection refused
//   HangingPort hang; hang.Url("/x")          // connects never complete: the connect time-out
//   server.Url("/download")                   // "http://127.0.0.1:<port>/download"
//   server.BaseUrl()                          // "http://127.0.0.1:<port>", no trailing "/"
//   server.Requests("/download"), server.Connections()  // what the server saw
//
// A stall test shortens the client's patience: WebRequest::SetDefaultTimeouts({.stallSeconds = 0.5}).
// Add routes before the first request to them. Stalled answers end when the server is destroyed, so
// a test never waits for them. Destroying the server first closes WebRequest's idle connections
// (the server would otherwise wait out their keep-alive). Link the test with
// quizroom_net_test_server.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "platform/net/web_request.h"

class NetTestServer {
public:
    NetTestServer() {
        server_.set_keep_alive_max_count(100000);
        server_.set_tcp_nodelay(true);  // else headers and body meet a delayed ACK: 40 ms a request
        // Counted before the answer goes out, so a client that has its answer sees the count.
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++requests_[req.path];
            peers_.insert({req.remote_addr, req.remote_port});
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~NetTestServer() {
        WebRequest::CloseIdleConnections();
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    NetTestServer(const NetTestServer&) = delete;

    int port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // A URL on a loopback port where nothing listens.
    static std::string RefusedUrl(const std::string& path = "/") {
        // Bind a port and close it again: nobody else takes it in the moment the test needs it.
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
    }

    void Serve(const std::string& path, std::string body, std::string type = "application/octet-stream") {
        server_.Get(Pattern(path),
                    [body = std::move(body), type = std::move(type)](const httplib::Request&, httplib::Response& res) {
                        res.set_content(body, type.c_str());
                    });
    }
    // Answers `body` after `seconds`.
    void ServeDelayed(const std::string& path, std::string body, double seconds) {
        server_.Get(Pattern(path), [body = std::move(body), seconds](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            res.set_content(body, "application/octet-stream");
        });
    }
    void ServeStatus(const std::string& path, int status, std::string body = "") {
        server_.Get(Pattern(path), [status, body = std::move(body)](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        });
    }
    void ServeRedirect(const std::string& path, const std::string& to) {
        server_.Get(Pattern(path), [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); });
    }
    void ServeEmpty(const std::string& path) {
        server_.Get(Pattern(path),
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    }
    // Announces `total` bytes, sends the first `sent`, then sends nothing more for `seconds` (or
    // until the server is destroyed) and closes the connection.
    void ServeStall(const std::string& path, size_t sent, double seconds, size_t total = 1000) {
        server_.Get(Pattern(path), [this, sent, seconds, total](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(total, "application/octet-stream",
                                     [this, sent, seconds](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset < sent) {
                                             std::string part(sent - offset, 'x');
                                             return sink.write(part.data(), part.size());
                                         }
                                         std::unique_lock lock(mutex_);
                                         wake_.wait_for(lock, std::chrono::duration<double>(seconds),
                                                        [this] { return stopping_; });
                                         return false;
                                     });
        });
    }
    // Announces `total` bytes, sends the first `sent` and closes the connection.
    void ServeTruncated(const std::string& path, size_t sent, size_t total = 1000) {
        server_.Get(Pattern(path), [sent, total](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(total, "application/octet-stream",
                                     [sent](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= sent) return false;
                                         std::string part(sent - offset, 'x');
                                         return sink.write(part.data(), part.size());
                                     });
        });
    }
    // Announces `total` bytes and sends one every `interval` seconds (until the server is destroyed).
    void ServeTrickle(const std::string& path, size_t total, double interval) {
        server_.Get(Pattern(path), [this, total, interval](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                total, "application/octet-stream", [this, interval](size_t, size_t, httplib::DataSink& sink) {
                    std::unique_lock lock(mutex_);
                    if (wake_.wait_for(lock, std::chrono::duration<double>(interval), [this] { return stopping_; }))
                        return false;
                    lock.unlock();
                    return sink.write("x", 1);
                });
        });
    }
    // Serves the files under `folder` at `prefix` ("/" for the whole site).
    void Mount(const std::string& prefix, const std::string& folder) { server_.set_mount_point(prefix, folder); }

    // Requests answered so far, for one path or in all.
    int Requests(const std::string& path = "") const {
        std::lock_guard lock(mutex_);
        if (!path.empty()) return requests_.count(path) ? requests_.at(path) : 0;
        int total = 0;
        for (auto& [p, n] : requests_) total += n;
        return total;
    }
    // Distinct client connections that sent a request (by the client's address and port).
    int Connections() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(peers_.size());
    }

private:
    // Routes are regular expressions; ours are exact paths.
    static std::string Pattern(const std::string& path) {
        std::string out;
        for (char c : path) {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
        return out;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, int> requests_;
    std::set<std::pair<std::string, int>> peers_;
};

// A loopback port whose connects never complete: it listens with a backlog of one and never
// accepts, and fillers take the backlog, so the kernel drops further connection attempts.
class HangingPort {
public:
    HangingPort() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 0);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        for (int& filler : fillers_) {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the handshakes settle
    }
    ~HangingPort() {
        for (int filler : fillers_) close(filler);
        close(listener_);
    }
    HangingPort(const HangingPort&) = delete;
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int listener_ = -1;
    int fillers_[4] = {-1, -1, -1, -1};
    int port_ = 0;
};
