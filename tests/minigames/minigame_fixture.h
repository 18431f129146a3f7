#pragma once

// Option widgets and a one-question game for the mini-game tests.

#include <string>
#include <vector>

#include "audio/gui_sound_content.h"
#include "audio/language_manager.h"
#include "audio/language_sound_button.h"
#include "minigames/gui_mini_game.h"
#include "play_fixture.h"

class MiniGameTest : public PlayTest {
protected:
    // A standard option widget with every part: its root carries the animator.
    GuiStandardAnswer Option(ViewObject* parent, const std::string& name, bool withVoice = false) {
        GuiStandardAnswer a;
        auto* root = Widgets::Create(name, parent, {300, 100});
        a.anim = KeepingAnimator(root);
        a.canvas = root->AddComponent<Canvas>();
        a.textHolder = ViewObject::Create("TextHolder", root);
        a.text = Widgets::Create("Text", a.textHolder.Get(), {300, 100})->AddComponent<Text>();
        a.image = Widgets::Create("Image", root, {100, 100})->AddComponent<Image>();
        if (withVoice) a.soundButton = VoiceButton(root);
        return a;
    }
    LanguageSoundButton* VoiceButton(ViewObject* parent) {
        auto* o = Widgets::Create("Voice", parent, {60, 60});
        o->AddComponent<Image>();
        o->AddComponent<Button>();
        o->AddComponent<GuiSoundContent>();
        return o->AddComponent<LanguageSoundButton>();
    }
    static MultiData Text_(const std::string& label) { return MultiData{label, "", "", ""}; }

    // A game of one mini-game with `count` records made by `make`, two solo players, on its flag.
    template <typename Record>
    void Play(MiniGamesMode mode, int count, std::function<void(Record&, int)> make) {
        for (int i = 0; i < count; ++i) {
            auto r = std::make_shared<Record>();
            if constexpr (requires { r->type; }) r->type = AgeMode::Blue;
            make(*r, i);
            GameData::AddData(GameManager::data(), r, "A");
        }
        players = Players(2);
        Choose(20, {mode}, {"A"});
        controller->SetActive(true);
        ASSERT_TRUE(GameplayManager::inGame);
        controller->SetScreen(1);
    }
    // The record of the question being played.
    template <typename Record>
    std::shared_ptr<Record> Current() {
        return GameplayManager::GetQueueQuestion()->As<Record>();
    }
    void Skip() { controller->skipButton->onClick.Invoke(); }
    bool SkipShown() { return controller->skipButton->viewObject()->activeSelf(); }

    PlayerList players;
};
