#pragma once

// Shared by the fuzzing targets: quiet consoles, folders of their own, and the bytes as a file for
// the readers that take a path.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/application.h"
#include "platform/console.h"

namespace fuzz {

// This process's folder, removed at exit.
inline const std::filesystem::path& Base() {
    static const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("quizroom-fuzz-" + std::to_string(getpid()));
    return base;
}

// Once per process: no console echo, and data folders of our own.
inline void Quiet() {
    static const bool done = [] {
        Console::SetEchoToStderr(false);
        std::filesystem::create_directories(Base() / "data");
        std::filesystem::create_directories(Base() / "app/Resources");
        Application::Configure({(Base() / "data").string(), (Base() / "app").string(), false});
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Base(), ec);
        });
        return true;
    }();
    (void)done;
}

// The input written to a file of this process (replaced on every call).
inline std::string AsFile(const uint8_t* data, size_t size, const char* extension) {
    std::string path = (Base() / (std::string("input") + extension)).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) __builtin_trap();
    if (size && std::fwrite(data, 1, size, f) != size) __builtin_trap();
    std::fclose(f);
    return path;
}

}  // namespace fuzz
