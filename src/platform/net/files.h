#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/routine.h"

// Small file-system helpers for device storage. None of them throws; failures are results.
class Files {
public:
    static bool Exists(const std::string& path);  // a regular file is there
    static bool FolderExists(const std::string& path);
    // The whole file; absent when it cannot be read.
    static std::optional<std::vector<unsigned char>> ReadAll(const std::string& path);
    // Removes a file; true when no file is there afterwards (a missing file is no error).
    static bool Delete(const std::string& path);
    // Creates the folder and every missing parent; true when it exists afterwards.
    static bool CreateFolders(const std::string& path);

    class Write;
    // Writes `bytes` to `path` off the frame loop: missing folders are created, the bytes go to a
    // temporary file beside the target, which is flushed to the device and renamed over the
    // target. So the target is either the old file or the whole new one, never half of either.
    static std::shared_ptr<Write> WriteAsync(const std::string& path, std::vector<unsigned char> bytes);
};

// A write started by Files::WriteAsync; poll isDone once per frame.
class Files::Write {
public:
    const std::string& path() const { return path_; }
    bool isDone() const { return shared_->done.load(std::memory_order_acquire); }
    // Meaningful once done.
    bool succeeded() const { return isDone() && shared_->error.empty(); }
    // Why it failed ("Cannot create folder /a/b: Not a directory"); empty on success or while running.
    const std::string& error() const;
    // Awaitable in a frame routine; holds the write alive while waiting.
    WaitUntil UntilDone() const;
    // Waits for the write for at most what is left of this frame's transfer budget
    // (TransferBudget); true when it is done.
    bool WaitThisFrame() const;

private:
    friend class Files;
    struct Shared {
        std::atomic<bool> done{false};
        std::string error;  // written by the worker before `done`
        std::mutex mutex;
        std::condition_variable finished;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::string path_;
};
