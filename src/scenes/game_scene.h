#pragma once

// The game scene (build index 1). Until its screens are built it holds the application object,
// which runs the start-up load, and a card that shows what the loaded catalogue holds.

#include <array>
#include <string>

#include "platform/component.h"
#include "platform/object.h"

class GameData;
class Text;

// Shows how many themes and records the loaded catalogue has, once per change.
class CatalogueSummary : public Component {
public:
    Ref<Text> themesText;   // "3 themes"
    Ref<Text> recordsText;  // "42 questions"
    Ref<Text> kindsText;    // "Quiz 20 · Missing Object 12 · ..."

    struct Counts {
        int themes = 0;
        std::array<int, 5> records{};  // Quiz, Missing Object, Magic Box, Music Flow, Memory
        int total() const;
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    static Counts Count(const GameData& data);
    // The three texts for `counts`: themes, records and the line per kind.
    static std::array<std::string, 3> Texts(const Counts& counts);

protected:
    void Update() override;

private:
    Counts shown_{-1, {}};
};

// Builds the scene under the current scene root (a SceneManager builder).
void BuildGameScene();
