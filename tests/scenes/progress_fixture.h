/*
 * Runs the standings without the rest of the game. A test describes its teams as rows of scores,
 * Plan turns them into shared players and queues one mini-game, and activating parts.screen then
 * starts the scene, which the test moves on through drive. Plan has to come before that
 * activation. The queue, the inGame flag and the config are static, so Plan sets them anew and
 * TearDown clears the flag and the players.
 */
#pragma once

// The progress screen as the game scene builds it, with the character table and a gameplay
// manager holding one planned mini-game, on the scene driver's fixed clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/game_manager.h"
#include "gameplay/gameplay_manager.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/gfx/display.h"
#include "platform/gfx/ui_builder.h"
#include "scene_driver.h"
#include "scenes/scene_style.h"
#include "scenes/screens/characters.h"
#include "scenes/standings/progress_screen.h"
#include "standings/gui_screen_progress.h"
#include "test_support.h"

class ProgressFixture : public ::testing::Test {
protected:
    // One player's score before and after the last match.
    struct Score {
        // Just the total has a default, so {0, 1, 2} is character 0 going from 1 point to 2, while
        // {3, 0, 0, 9} adds the total of 9 that the podium needs.
        int character, before, after, total = 0;
    };

    void SetUp() override {
        Application::Configure({data.str(), {}, false});
        Console::SetEchoToStderr(std::getenv("QUIZROOM_VERBOSE") != nullptr);
        drive = std::make_unique<SceneDriver>();
        root = Ui(nullptr, "Game").Size(1920, 1080);
        style::Backdrop(root);
        BuildCharacterTable(root);
        gameplay = ViewObject::Create("Gameplay", root)->AddComponent<GameplayManager>();
        parts = BuildProgressScreenParts(root);
        // Two frames pass before the test body, so the new components have been through their
        // first updates.
        drive->Frames(2);
    }
    void TearDown() override {
        GameplayManager::inGame = false;
        GameManager::config().players.clear();
        drive.reset();
        Console::SetEchoToStderr(true);
    }

    // Plans one mini-game of `questions` single-question matches, in `mode` (0 solo, 1 team),
    // whose teams hold these players, shown on progress scene `scene`.
    std::shared_ptr<MiniGameMatch> Plan(int questions, const std::vector<std::vector<Score>>& teams, int scene,
                                        int mode = 0) {
        auto miniGame = std::make_shared<MiniGameMatch>();
        miniGame->mode = mode;
        miniGame->progressScreen = scene;
        miniGame->matchs.resize(static_cast<size_t>(questions));
        // One question per match makes the number of matches equal the number of questions:
        // Plan(5, ...) gives five matches.
        for (auto& m : miniGame->matchs) m.questions.resize(1);
        auto& config = GameManager::config();
        config.players.clear();
        for (auto& team : teams) {
            PlayerList list;
            for (const Score& s : team) {
                auto p = std::make_shared<PlayerData>();
                // The remainder keeps the index within eight names, so character 10 takes name 2.
                p->name = CharacterAnimals()[static_cast<size_t>(s.character) % 8];
                p->name[0] = static_cast<char>(std::toupper(p->name[0]));
                p->character = s.character;
                p->miniGameOldScore = s.before;
                p->miniGameScore = s.after;
                p->score = s.total;
                // The team and the config share the same player object, so a change made through
                // one is seen through the other.
                list.push_back(p);
                config.players.push_back(p);
            }
            miniGame->teams.push_back(list);
        }
        gameplay->minigamesMatch = std::vector<std::shared_ptr<MiniGameMatch>>{miniGame};
        GameplayManager::queue = 0;
        // This selects the standings of a running game; a test that wants the podium sets it back
        // to false after Plan.
        GameplayManager::inGame = true;
        return miniGame;
    }

    void Shot(const std::string& name) {
        const char* dir = std::getenv("QUIZROOM_SCREENSHOTS");
        // Without the variable no picture is drawn, and the tests rest on their checks alone.
        if (!dir) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(RenderSceneToPng(std::string(dir) + "/" + name + ".png", 1920, 1080));
    }

    GuiProgressScreenData& Scene(int index) { return parts.screen->progressScreen[static_cast<size_t>(index)]; }

    // Declared first and so destroyed last, after everything that may still use the folder.
    TempDir data;
    std::unique_ptr<SceneDriver> drive;
    ViewObject* root = nullptr;
    GameplayManager* gameplay = nullptr;
    ProgressParts parts;
};
