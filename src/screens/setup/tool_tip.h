#pragma once

// Tool tips: a small panel of lines that follows the pointer while it rests on (or presses) a
// control, after a short delay; one at a time. A control asks through a ToolTipRequest; on the
// mini-game choices of the game configuration the lines are the themes that have that game.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gfx/pointer_events.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/template.h"

class RectTransform;
class Text;
class ToolTipRequest;
class ViewObject;

class ToolTipManager : public Component {
public:
    static ToolTipManager* Instance() { return instance; }
    static ToolTipManager* instance;

    // Scene settings.
    Vec2 offsetPositon{0.01f, 0.02f};  // from the pointer, in shares of the canvas
    Vec2 canvasSize{1920, 1080};
    Ref<RectTransform> holder;    // the panel, placed by its pivot
    Template<Text> contentModel;  // one line, copied under the panel's list
    float delayTime = 0.5f;

    Ref<ToolTipRequest> lastRequest;
    static RoutineHandle behaviour;
    static std::vector<Ref<ViewObject>> tips;
    // Where the pointer was last seen over a control that asks for tips (canvas units, centre
    // origin, y up).
    static Vec2 pointer;

    static void OpenToolTip(ToolTipRequest* request);
    static void CloseToolTip(ToolTipRequest* request);
    void SetToolTipState(ToolTipRequest* request);
    static void CleanToolTip();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Behaviour(float delay, Ref<ToolTipRequest> request);
    void Place();
};

class ToolTipRequest : public Component, public PointerHandler {
public:
    std::vector<std::string> contens;

    void OpenTip();
    void CloseTip();
    // Rebuilds the lines just before they are shown; nothing for a fixed tip.
    virtual void RefreshLines() {}

protected:
    void OnDisable() override;  // a tip of a control that goes away closes with it
    void OnDestroy() override;
};

// The tip of one mini-game choice: the themes that have that game, sorted.
class ToolTipMiniGame : public ToolTipRequest {
public:
    bool autoBehaviour = true;

    void SetUnit();
    void RefreshLines() override { SetUnit(); }

    unsigned handledPointerEvents() const override { return kPointerEnter | kPointerExit | kPointerDown | kPointerUp; }
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void Start() override { SetUnit(); }
};
