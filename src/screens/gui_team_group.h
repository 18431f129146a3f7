#pragma once

// The team group widget: the pictures of a group of players, selectable as one.

#include <memory>
#include <vector>

#include "gameplay/gameplay_records.h"
#include "platform/component.h"
#include "platform/event_util.h"
#include "platform/object.h"
#include "screens/gui_data.h"

class Button;
class Image;
class LayoutGroup;

struct TeamGroupPlayer {
    Ref<Image> icon;    // the picture
    int id = -1;        // character id
    Ref<ViewObject> o;  // the copy of the template
};

class GuiTeamGroup : public Component {
public:
    // Scene settings.
    Ref<ViewObject> teamSelect;  // shown while the group is selected (driven by the playing screen)
    Ref<Button> selectButton;    // toggles the group
    // One player's picture, copied under the template's parent; its first child carries the picture.
    Template<ViewObject> playerModel;
    Ref<LayoutGroup> alignment;

    std::vector<TeamGroupPlayer> players;
    bool isOn = false;
    EventUtil::EventBool onSelect;

    // One picture per player, in order: the face when `isFace`, else the card picture.
    void SetPlayers(const PlayerList& newPlayer, bool isFace);
    void ResetGroup();
    void Click() { SetSelect(!isOn, false); }
    // `fake`: set without raising onSelect.
    void SetSelect(bool state, bool fake);

protected:
    void Awake() override;
};
