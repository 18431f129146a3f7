#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/engine.h"

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("quizroom-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// An engine on a fixed clock: every frame lasts `step` seconds.
inline std::unique_ptr<Engine> MakeTestEngine(double step = 0.1) {
    return std::make_unique<Engine>(std::make_unique<FixedClock>(step));
}
