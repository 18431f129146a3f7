#pragma once

// A device and a content server for the synchronisation tests: a temporary persistent data folder
// with its settings store, an engine on a fixed clock, a loopback server publishing a folder
// (its file "download" is the catalogue document), and the console lines captured.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/game_data.h"
#include "catalogue/record_json.h"
#include "content/sync/download_manager.h"
#include "net_test_server.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "test_support.h"

// A host for routines that is not a download manager (its Start would run the check).
class RoutineHost : public Component {};

class SyncFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Configure({device.str(), device.str(), true});
        ASSERT_TRUE(Prefs::Open(device / "settings.sqlite"));
        Console::SetEchoToStderr(false);
        sink = Console::AddSink([this](Console::Level, const std::string& line) { lines.push_back(line); });
        server.Mount("/", site.str());
        DownloadManager::SetServerUrl(server.BaseUrl());
        host = ViewObject::Create("host")->AddComponent<RoutineHost>();
    }
    void TearDown() override {
        engine->DestroyEverything();
        Console::RemoveSink(sink);
        Console::SetEchoToStderr(true);
        Prefs::Close();
    }

    // ---- The server ----
    // A Quiz item with a question picture, two question sounds and four options each with a
    // picture and two sounds: 15 files, all published unless `files` is false.
    Json QuizItem(const std::string& id, const std::string& unit = "Animals", const std::string& update = "v1") {
        Json j = {{"id", id},
                  {"uuid", "u-" + id},
                  {"create_at", "2024-01-01"},
                  {"update_at", update},
                  {"category", "Blue"},
                  {"unit", unit},
                  {"correct_answer", "b"},
                  {"deploy_state", "1"},
                  {"question_label", "Which one is the lion?"},
                  {"question_image", "images/quiz/" + id + ".png"},
                  {"question_sound_en", "sound/en/" + id + ".wav"},
                  {"question_sound_pt", "sound/pt/" + id + ".wav"}};
        for (std::string letter : {"A", "B", "C", "D"}) {
            std::string base = "answer_" + letter;
            j[base + "_label"] = "Option " + letter;
            j[base + "_image"] = "images/quiz/" + id + "_" + letter + ".png";
            j[base + "_sound_en"] = "sound/en/" + id + "_" + letter + ".wav";
            j[base + "_sound_pt"] = "sound/pt/" + id + "_" + letter + ".wav";
        }
        return j;
    }
    Json MisteryBoxItem(const std::string& id, const std::string& unit = "Animals", const std::string& update = "v1") {
        Json j = {{"id", id},
                  {"create_at", "c"},
                  {"update_at", update},
                  {"category", "Red"},
                  {"unit", unit},
                  {"correct_answer", "a"},
                  {"deploy_state", "1"},
                  {"question_image", "images/box/" + id + ".png"}};
        for (std::string letter : {"A", "B", "C", "D"}) {
            j["tip_" + letter + "_label"] = "Tip " + letter;
            j["tip_" + letter + "_sound_en"] = "sound/en/tip_" + id + letter + ".wav";
            j["tip_" + letter + "_sound_pt"] = "";
            j["answer_" + letter + "_label"] = "Answer " + letter;
            j["answer_" + letter + "_sound_en"] = "";
            j["answer_" + letter + "_sound_pt"] = "sound/pt/box_" + id + letter + ".wav";
        }
        return j;
    }
    Json HiddenObjectItem(const std::string& id, const std::string& unit = "Animals",
                          const std::string& update = "v1") {
        Json j = {{"id", id},
                  {"create_at", "c"},
                  {"update_at", update},
                  {"category", "Yellow"},
                  {"unit", unit},
                  {"correct_answer", "d"},
                  {"question_image", "images/hidden/" + id + "_bg.png"},
                  {"hidden_image", "images/hidden/" + id + "_obj.png"},
                  {"deploy_state", "1"}};
        for (std::string letter : {"A", "B", "C", "D"}) {
            j["answer_" + letter + "_label"] = "Thing " + letter;
            j["answer_" + letter + "_image"] = "";
            j["answer_" + letter + "_sound_en"] = "";
            j["answer_" + letter + "_sound_pt"] = "";
        }
        return j;
    }
    static Json Document(Json quiz = Json::array(), Json box = Json::array(), Json hidden = Json::array()) {
        return {{"quizList", quiz}, {"misteryBoxList", box}, {"hiddenObjectList", hidden}};
    }
    static bool IsMediaKey(const std::string& key) {
        return key.ends_with("_image") || key.ends_with("_sound_en") || key.ends_with("_sound_pt");
    }
    // Publishes the document and a small file for every media path its items name.
    void Publish(const Json& document) {
        WriteSite("download", document.dump());
        for (auto& list : document)
            for (auto& item : list)
                for (auto& [key, value] : item.items())
                    if (IsMediaKey(key) && !value.get<std::string>().empty() &&
                        value.get<std::string>().find("..") == std::string::npos)
                        WriteSite(value.get<std::string>(), "bytes of " + value.get<std::string>());
    }
    void WriteSite(const std::string& path, const std::string& bytes) { WriteFile(site / path, bytes); }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // ---- The device ----
    std::string Stored(const std::string& relative) const { return device / relative; }
    bool HasStored(const std::string& relative) const { return std::filesystem::exists(Stored(relative)); }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stored catalogue's records of a kind, theme label first: "Animals/q1".
    std::vector<std::string> StoredIds() const {
        std::vector<std::string> ids;
        GameData data = DownloadManager::GetLocalData();
        for (auto& theme : data.themes) {
            for (auto& r : *theme.quiz) ids.push_back(theme.label + "/" + r->id);
            for (auto& r : *theme.misteryBox) ids.push_back(theme.label + "/" + r->id);
            for (auto& r : *theme.hiddenObject) ids.push_back(theme.label + "/" + r->id);
        }
        return ids;
    }

    // ---- Running ----
    // Runs frames until `done` holds; false when 30 s pass first (so a fault cannot hang the
    // suite). Transfers and file writes run on other threads, so frames alone bound nothing.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1 << 30) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frame = 0; frame < maxFrames && std::chrono::steady_clock::now() < deadline; ++frame) {
            if (done()) return true;
            engine->Frame();
            WebRequest::Poll(0.001);
        }
        return done();
    }
    // Runs frames until the routine has ended.
    void RunToEnd(Routine routine) {
        RoutineHandle handle = host->StartRoutine(std::move(routine));
        ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); })) << "the routine did not end";
    }
    // The update check; returns its result and document.
    std::pair<NetworkingCallback, std::shared_ptr<ApplicationData>> Check() {
        std::pair<NetworkingCallback, std::shared_ptr<ApplicationData>> out{NetworkingCallback::UserChoice, nullptr};
        int calls = 0;
        RunToEnd(DownloadManager::LoadingServerData([&](NetworkingCallback r, std::shared_ptr<ApplicationData> d) {
            out = {r, std::move(d)};
            ++calls;
        }));
        EXPECT_EQ(calls, 1);
        return out;
    }
    void Download(std::shared_ptr<ApplicationData> document, DownloadManager::ProgressReport progress = {}) {
        RunToEnd(DownloadManager::DownloadServerData(std::move(document), std::move(progress)));
    }
    // Check, then download whatever it offers.
    void Sync() {
        auto [result, document] = Check();
        if (document) Download(document);
    }

    bool HasLine(const std::string& text) const {
        for (auto& l : lines)
            if (l == text) return true;
        return false;
    }
    int CountLinesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (auto& l : lines) n += l.starts_with(prefix);
        return n;
    }

    TempDir device, site;
    std::unique_ptr<Engine> engine = MakeTestEngine(0.1);
    NetTestServer server;
    RoutineHost* host = nullptr;
    std::vector<std::string> lines;
    int sink = 0;
};
