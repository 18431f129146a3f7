/*
 * Turns resource names into file paths, and files into bytes or text, either at once or through a
 * worker thread. Both routes use Find to settle the path and ReadFile to read the file whole; text
 * is a plain copy of the bytes, with no decoding. In an asynchronous load the lookup still runs on
 * the calling thread, and only the read moves to the worker. The two threads meet in one shared
 * block, where the done flag guards the bytes.
 */
#include "platform/resources.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/application.h"

namespace fs = std::filesystem;

// Held by both the request and its worker, so it lives until the later of the two lets go. The
// bytes are written before done is set and not afterwards, which is why readers need no lock.
struct Resources::Request::Shared {
    std::atomic<bool> done{false};
    std::optional<std::vector<unsigned char>> bytes;
};

std::optional<std::string> Resources::Find(const std::string& name, const std::vector<std::string>& extensions) {
    // A name is a path below Resources/: an absolute name or a climb out would escape it.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return std::nullopt;
    fs::path base = fs::path(Application::dataPath()) / "Resources" / name;
    std::error_code ec;
    // Extensions are appended as given, so they carry their own dot. The caller's order decides:
    // {".png", ".jpg"} picks cat.png even when cat.jpg exists too.
    for (auto& ext : extensions)
        if (fs::is_regular_file(base.string() + ext, ec)) return base.string() + ext;
    if (!extensions.empty()) return std::nullopt;
    fs::path dir = base.parent_path();
    // The name is kept whole while each entry loses its last extension: "cat.v2" finds cat.v2.png,
    // but "cat.png" does not find cat.png.
    std::string stem = base.filename().string();
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    // Several files may share a stem; take the first by name so the answer does not depend on
    // the order of the directory listing.
    std::optional<std::string> best;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().stem().string() != stem) continue;
        if (!best || entry.path().string() < *best) best = entry.path().string();
    }
    return best;
}

std::optional<std::vector<unsigned char>> Resources::ReadFile(const std::string& path) {
    // A folder opens as a stream too, and its "size" is no size at all.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // An empty file skips the read and comes back as a present, empty vector; a short read counts
    // as failure.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& name,
                                                               const std::vector<std::string>& extensions) {
    auto path = Find(name, extensions);
    if (!path) return std::nullopt;
    return ReadFile(*path);
}

std::optional<std::string> Resources::LoadText(const std::string& name, const std::vector<std::string>& extensions) {
    auto bytes = LoadBytes(name, extensions);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Resources::Request::isDone() const { return shared_->done.load(std::memory_order_acquire); }

// An absent value means either "not finished" or "nothing loaded"; isDone tells them apart.
const std::optional<std::vector<unsigned char>>& Resources::Request::bytes() const {
    static const std::optional<std::vector<unsigned char>> none;
    return isDone() ? shared_->bytes : none;
}

std::optional<std::string> Resources::Request::text() const {
    auto& b = bytes();
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

std::shared_ptr<Resources::Request> Resources::LoadAsync(const std::string& name,
                                                         const std::vector<std::string>& extensions) {
    auto request = std::make_shared<Request>();
    request->name_ = name;
    request->shared_ = std::make_shared<Request::Shared>();
    auto path = Find(name, extensions);
    // Captures the shared block rather than the request, so the caller may drop the request during
    // the read. A name that was not found still ends as done, with absent bytes.
    std::thread([shared = request->shared_, path] {
        if (path) shared->bytes = ReadFile(*path);
        // Has to follow the write to bytes: this release pairs with the acquire in isDone, making
        // the bytes visible to whoever sees true.
        shared->done.store(true, std::memory_order_release);
    }).detach();
    return request;
}
