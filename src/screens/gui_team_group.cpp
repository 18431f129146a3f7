/*
 * Shows a group of players as copies of playerModel and turns clicks on the button into a toggle
 * of isOn, announced through onSelect. SetPlayers appends to the pictures already there, so call
 * ResetGroup first to replace a group.
 */
#include "screens/gui_team_group.h"

#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "platform/view_object.h"

void GuiTeamGroup::Awake() {
    // The example is only a pattern and stays hidden; SetPlayers switches on each copy once its
    // picture is set.
    if (ViewObject* example = playerModel.example()) example->SetActive(false);
    if (selectButton) {
        // The listener holds a Ref and tests it, so a click after the group is gone does nothing.
        Ref<GuiTeamGroup> self(this);
        selectButton->onClick.AddListener([self] {
            if (self) self->Click();
        });
    }
}

void GuiTeamGroup::SetPlayers(const PlayerList& newPlayer, bool isFace) {
    if (!playerModel) return;
    for (const Player& player : newPlayer) {
        if (!player) continue;
        ViewObject* copy = playerModel.Instantiate();
        if (!copy) continue;
        TeamGroupPlayer entry;
        entry.o = copy;
        entry.id = player->character;
        if (ViewObject* pictureObject = copy->GetChild(0)) entry.icon = pictureObject->GetComponent<Image>();
        // A character missing from the table keeps the template's own picture.
        if (auto character = GuiData::GetPlayer(entry.id); character && entry.icon)
            entry.icon->texture = isFace ? character->faceIcon : character->penalityIcon;
        copy->SetActive(true);
        players.push_back(entry);
    }
    // Places the new pictures at once instead of leaving it to a later layout pass.
    if (alignment) LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(alignment->viewObject()));
}

void GuiTeamGroup::ResetGroup() {
    for (auto& p : players)
        if (p.o) p.o->Destroy();
    players.clear();
}

void GuiTeamGroup::SetSelect(bool state, bool fake) {
    isOn = state;
    if (!fake) onSelect.Invoke(state);
}
