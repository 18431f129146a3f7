#pragma once

// The teacher's keyboard on the playing screen: Space or Right moves on (the skip button while a
// question is asked), 1 to 4 mark a score group on the answer, P opens and closes the penalty
// panel, L switches the language, Escape opens the settings. The hint on the first flag goes once
// that flag is left.

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class GuiScreenMiniGame;
class ViewObject;

class PlayKeys : public Component {
public:
    Ref<GuiScreenMiniGame> screen;
    Ref<ViewObject> hint;
    Ref<ViewObject> penaltyButton;  // shown while a question's sub-screens are (waiting to standings)

    // A key by its SDL name ("Space", "Right", "1", "P", "Escape"); true when it did something.
    bool Press(const std::string& key);
    // The live keyboard of the playing screen, or null.
    static PlayKeys* instance;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool sawFirstFlag_ = false;
};
