#pragma once

// A small standings world: the scene driver's fixed clock, the real character table (figures with
// their animators), a gameplay manager holding one planned mini-game, and players by character.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/game_manager.h"
#include "gameplay/gameplay_manager.h"
#include "platform/console.h"
#include "platform/gfx/ui_builder.h"
#include "scene_driver.h"
#include "scenes/screens/characters.h"

class StandingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Console::SetEchoToStderr(false);
        drive = std::make_unique<SceneDriver>();
        root = Ui(nullptr, "World").Size(1920, 1080);
        BuildCharacterTable(root);
        gameplay = ViewObject::Create("Gameplay", root)->AddComponent<GameplayManager>();
    }
    void TearDown() override {
        GameplayManager::inGame = false;
        GameManager::config().players.clear();
        drive.reset();
        Console::SetEchoToStderr(true);
    }

    static Player Make(int character, int before, int after, int total = 0) {
        auto p = std::make_shared<PlayerData>();
        p->name = std::string("P").append(std::to_string(character));
        p->character = character;
        p->miniGameOldScore = before;
        p->miniGameScore = after;
        p->score = total;
        return p;
    }
    // One planned mini-game of `questions` single-question matches with these teams.
    std::shared_ptr<MiniGameMatch> Plan(int questions, std::vector<PlayerList> teams = {}, int scene = 0,
                                        int mode = 0) {
        auto m = std::make_shared<MiniGameMatch>();
        m->mode = mode;
        m->progressScreen = scene;
        m->matchs.resize(static_cast<size_t>(questions));
        for (auto& match : m->matchs) match.questions.resize(1);
        m->teams = std::move(teams);
        GameManager::config().players.clear();
        for (auto& t : m->teams)
            for (auto& p : t) GameManager::config().players.push_back(p);
        gameplay->minigamesMatch = std::vector<std::shared_ptr<MiniGameMatch>>{m};
        GameplayManager::queue = 0;
        GameplayManager::inGame = true;
        return m;
    }
    size_t Count(const std::string& id) const {
        size_t n = 0;
        for (auto& s : drive->SoundIds()) n += s == id;
        return n;
    }
    // The last value set for `name` on an animator whose object's path contains `part`.
    float LastSet(const std::string& part, const std::string& name) const {
        float value = -1;
        for (auto& p : drive->parameters)
            if (p.name == name && p.path.find(part) != std::string::npos) value = p.value;
        return value;
    }

    std::unique_ptr<SceneDriver> drive;
    ViewObject* root = nullptr;
    GameplayManager* gameplay = nullptr;
};
