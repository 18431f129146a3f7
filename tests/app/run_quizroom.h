#pragma once

// Runs the built game program as a user would, for the tests that drive the real program.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// Runs `quizroom ARGUMENTS` (a shell command line) with standard error joined to standard output,
// collected in `output`. Returns the exit code, or -1 when the program did not exit by itself.
inline int RunQuizroom(const std::string& arguments, std::string& output) {
    const std::string command = std::string(QUIZROOM_BIN_DIR) + "/quizroom " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer{};
    output.clear();
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
