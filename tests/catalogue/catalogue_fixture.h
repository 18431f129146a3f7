#pragma once

// Small record builders and a test environment (temporary data folders, settings store, engine).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalogue/game_data.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "test_support.h"

inline std::shared_ptr<QuizData> Quiz(AgeMode type, std::string label = "q") {
    auto q = std::make_shared<QuizData>();
    q->questionLabel = std::move(label);
    q->type = type;
    q->correctAnswer = 0;
    for (auto l : {"a", "b", "c", "d"}) q->answer.push_back(MultiData{l, "", "", ""});
    return q;
}
inline std::shared_ptr<HiddenObjectData> Hidden(AgeMode type) {
    auto h = std::make_shared<HiddenObjectData>();
    h->type = type;
    return h;
}
inline std::shared_ptr<MisteryBoxData> Box(AgeMode type) {
    auto m = std::make_shared<MisteryBoxData>();
    m->type = type;
    return m;
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Persistent and application data folders of their own, a settings store in the first, an
// engine on a fixed clock. Development build, so the log lines can be read.
class CatalogueEnv : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Configure({.dataDir = dir / "data", .appDataDir = dir / "app", .developmentBuild = true});
        Prefs::Open(dir / "data/prefs.sqlite");
        engine = MakeTestEngine(0.1);
    }
    void TearDown() override {
        engine.reset();
        Prefs::Close();
    }
    std::string ResourcePath(const std::string& name) { return dir / ("app/Resources/" + name); }

    TempDir dir;
    std::unique_ptr<Engine> engine;
};
