#pragma once

// The character table: per character id its face, its second picture, its animated figure and
// its happy and sad voices. PlayerData.character holds such an id.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/template.h"

class AnimatorController;
class Texture2D;
class ViewObject;

struct GuiPlayerData {
    int id = -1;
    std::shared_ptr<Texture2D> faceIcon;
    std::shared_ptr<Texture2D> penalityIcon;   // the card picture, also shown in the penalty panel
    Template<ViewObject> character;            // the animated figure, copied wherever it is shown
    std::string positiveSpeak, negativeSpeak;  // sound ids of the happy and sad voice
    std::shared_ptr<const AnimatorController> animator;

    // The figure's state machine: `animator`, else the one of the template's example (cached).
    std::shared_ptr<const AnimatorController> Anim();
};

class GuiData : public Component {
public:
    static GuiData* Instance();

    // Scene settings.
    std::vector<GuiPlayerData> players;
    std::vector<Color> answerColor;  // the memory game's pair colours

    // The first character with that id; nothing when the table lacks it or there is no table.
    static std::optional<GuiPlayerData> GetPlayer(int id);

protected:
    void Awake() override;
    void OnDestroy() override;
};
