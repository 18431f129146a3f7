#pragma once

// The team configuration screen: a player takes a character by typing a name on its card. A game
// needs four players, or two when the team form of the memory game is not chosen. Next makes the
// players in a shuffled order and opens the playing screen.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event_util.h"
#include "platform/object.h"
#include "screens/gui_screen.h"

class Button;
class Graphic;
class GuiScreenTeamConfig;
class InputField;
class RectTransform;

// One character card.
class GameTeamSelector : public Component {
public:
    static constexpr float kRaise = 130;  // how far a chosen card's content rises

    // Scene settings.
    Ref<Graphic> teamImage, teamOutline, iconImage, iconOutline;  // iconImage may be absent
    int id = -1;                                                  // character id
    Ref<RectTransform> content;
    Ref<InputField> nameField;

    EventUtil::EventString onSelect, offSelect;
    bool selected = false;
    Ref<GuiScreenTeamConfig> manager;

    // Empties the name and lowers the card, without a voice.
    void ResetTeam();
    void SetSelect(bool state, bool configSet);
    void ChangeAlpha(float v);
    void ChangeName(const std::string& n);
    // The name typed on the card.
    std::string Name() const;

protected:
    void Awake() override;
};

class GuiScreenTeamConfig : public GuiScreen {
public:
    // Scene settings.
    Ref<Button> nextButton;
    std::vector<Ref<GameTeamSelector>> teams;

    void SetActive(bool state) override;
    void ResetConfig();
    void CheckTeams();
    void CreateTeams();
    // The cards that may make a player: present in the character table, first of their id.
    std::vector<GameTeamSelector*> PlayableCards() const;
    int ChosenCount() const;

    void ButtonToGameConfig();
    void ButtonToAppConfig();
    void ButtonToMiniGame();

protected:
    void Awake() override;
};
