/*
 * Gives a gameplay test a known starting point: an engine with a set frame step, a
 * GameplayManager, and an emptied catalogue, settings and queue. A test fills the catalogue with
 * Add, sets players and choices, then starts a game and inspects its matches through Plan(). The
 * catalogue, settings and game flags are static and would carry over from one test to the next, so
 * the constructor resets them.
 */
#pragma once

// A small game for the gameplay tests: a test engine, a gameplay manager, a catalogue built
// record by record and seeded random numbers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/game_data.h"
#include "catalogue/game_manager.h"
#include "gameplay/gameplay_manager.h"
#include "platform/random.h"
#include "platform/view_object.h"
#include "test_support.h"

template <typename Record>
std::shared_ptr<Record> MakeRecord(AgeMode type, const std::string& id) {
    auto r = std::make_shared<Record>();
    // A record type without a type or id field still compiles here; that assignment is just left
    // out.
    if constexpr (requires { r->type; }) r->type = type;
    if constexpr (requires { r->id; }) r->id = id;
    return r;
}

class GameplayTest : public ::testing::Test {
protected:
    // `step` is the clock seconds of one frame.
    explicit GameplayTest(double step = 0.1) : engine(MakeTestEngine(step)) {
        // A fixed seed makes the draws from Random repeat from run to run.
        Random::InitState(1234);
        manager = ViewObject::Create("gameplay")->AddComponent<GameplayManager>();
        GameManager::SetData(GameData());
        GameManager::config() = GameplayConfig();
        GameplayManager::inGame = false;
        GameplayManager::queue = 0;
    }
    ~GameplayTest() override {
        // Runs while the engine member is still alive; members are freed only after this body.
        engine->DestroyEverything();
        GameManager::SetData(GameData());
        GameManager::config() = GameplayConfig();
    }

    // Adds `count` records of a kind under a theme, ids "<theme>/<kind><i>".
    template <typename Record>
    void Add(const std::string& theme, int count, AgeMode type = AgeMode::Blue) {
        for (int i = 0; i < count; ++i) {
            // The suffix counts the records already there, so a second Add carries on: two quizzes
            // end in .0 and .1, the next call starts at .2.
            auto id = theme + "/" + std::to_string(static_cast<int>(KindOf<Record>())) + "." +
                      std::to_string(Count<Record>(theme));
            GameData::AddData(GameManager::data(), MakeRecord<Record>(type, id), theme);
        }
    }
    template <typename Record>
    int Count(const std::string& theme) {
        auto t = GameManager::data().GetTheme(theme);
        return t && t->ListOf<Record>() ? static_cast<int>(t->ListOf<Record>()->size()) : 0;
    }

    PlayerList& Players(int count) {
        // This is the live settings list: a later call refills it, and references from earlier
        // calls then see the new players.
        auto& players = GameManager::config().players;
        players.clear();
        for (int i = 0; i < count; ++i) {
            auto p = std::make_shared<PlayerData>();
            p->name = std::string("P").append(std::to_string(i + 1));
            p->character = i + 1;
            players.push_back(p);
        }
        return players;
    }

    // Chooses the settings of a game.
    void Choose(int minutes, std::vector<MiniGamesMode> modes, std::vector<std::string> themes,
                std::vector<int> years = {1}) {
        auto& config = GameManager::config();
        config.totalTime = minutes;
        config.miniGames = std::move(modes);
        config.themes = std::move(themes);
        config.years = std::move(years);
    }

    // Call only while a plan exists; the optional is empty once a game has ended.
    std::vector<std::shared_ptr<MiniGameMatch>>& Plan() { return *manager->minigamesMatch; }

    std::unique_ptr<Engine> engine;
    GameplayManager* manager = nullptr;
};
