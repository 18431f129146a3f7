#include "platform/net/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/net/transfer_budget.h"
#include "platform/resources.h"

namespace fs = std::filesystem;

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::optional<std::vector<unsigned char>> Files::ReadAll(const std::string& path) {
    if (!Exists(path)) return std::nullopt;
    return Resources::ReadFile(path);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    if (path.empty() || fs::is_directory(path, ec)) return false;
    fs::remove(path, ec);
    return !fs::exists(fs::symlink_status(path, ec));
}

bool Files::CreateFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return FolderExists(path);
}

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Writes all of `bytes` to a new file beside `path`, flushes it to the device, then renames it over
// `path`. Returns the reason of a failure; on failure the temporary file is gone and `path` is as
// it was.
std::string WriteReplacing(const std::string& path, const std::vector<unsigned char>& bytes) {
    static std::atomic<unsigned> counter{0};
    fs::path target(path);
    if (target.filename().empty()) return "Not a file path: " + path;
    std::error_code ec;
    fs::path folder = target.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        std::error_code probe;
        if (!fs::is_directory(folder, probe))
            return "Cannot create folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder");
    }
    if (fs::is_directory(target, ec)) return "Cannot replace " + path + ": it is a folder";

    std::string temporary = path + ".part-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return "Cannot create " + temporary + ": " + Reason(errno);
    std::string failure;
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure = "Cannot write " + temporary + ": " + Reason(n < 0 ? errno : EIO);
            break;
        }
        written += static_cast<size_t>(n);
    }
    // Without the flush a power cut after the rename can leave an empty file under the new name.
    if (failure.empty() && fdatasync(fd) != 0) failure = "Cannot flush " + temporary + ": " + Reason(errno);
    if (close(fd) != 0 && failure.empty()) failure = "Cannot close " + temporary + ": " + Reason(errno);
    if (failure.empty() && rename(temporary.c_str(), path.c_str()) != 0)
        failure = "Cannot rename " + temporary + " to " + path + ": " + Reason(errno);
    if (!failure.empty()) unlink(temporary.c_str());
    return failure;
}

}  // namespace

std::shared_ptr<Files::Write> Files::WriteAsync(const std::string& path, std::vector<unsigned char> bytes) {
    auto write = std::make_shared<Write>();
    write->path_ = path;
    // The worker holds only the shared state and its own copy of the path, so dropping the
    // Write early is safe and the file still lands.
    std::thread([shared = write->shared_, path, bytes = std::move(bytes)] {
        shared->error = WriteReplacing(path, bytes);
        std::lock_guard lock(shared->mutex);
        shared->done.store(true, std::memory_order_release);
        shared->finished.notify_all();
    }).detach();
    return write;
}

const std::string& Files::Write::error() const {
    static const std::string none;
    return isDone() ? shared_->error : none;
}

WaitUntil Files::Write::UntilDone() const {
    return WaitUntil{[shared = shared_] { return shared->done.load(std::memory_order_acquire); }};
}

bool Files::Write::WaitThisFrame() const {
    if (isDone()) return true;
    auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(shared_->mutex);
    shared_->finished.wait_for(lock, std::chrono::duration<double>(TransferBudget::Remaining()),
                               [&] { return shared_->done.load(std::memory_order_acquire); });
    TransferBudget::Spend(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return isDone();
}
