#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/event_util.h"
#include "platform/gfx/gfx_component.h"
#include "platform/object.h"

class ViewObject;

// Properties a clip can drive on an object of the animated subtree.
enum class AnimatedProperty {
    Alpha,      // the CanvasGroup's alpha, else the Graphic's colour alpha
    PositionX,  // localPosition
    PositionY,
    PositionZ,
    Scale,  // localScale x and y together
    ScaleX,
    ScaleY,
    Rotation,  // degrees about z
    ColorR,    // the Graphic's colour
    ColorG,
    ColorB,
    Active,      // SetActive(value >= 0.5)
    FillAmount,  // an Image's fill amount
    Float,       // the animator's own float parameter named by the curve's `parameter`
    Property,    // a component's number exposed by name (animated_properties.h), named by `parameter`
};

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, OutBounce, Step };
float ApplyEase(Ease ease, float t);

// A key of a curve: at `time` (seconds) the property has `value`; `ease` shapes the way to the
// next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
};

// One property of one object, found by `path` below the animator's object ("" is the object
// itself; "Panel/Title" goes down by child names).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    std::vector<Keyframe> keys;  // in time order
    std::string parameter;       // for AnimatedProperty::Float
    float Evaluate(float time) const;
};

// A callback at a clip time, run once each time playback passes it; an event at the time a state
// starts from (0 after a transition) runs once as the state is entered.
struct AnimationEvent {
    float time = 0;
    std::string name;              // also sent to Animator::onEvent
    std::function<void()> action;  // may be empty
};

class AnimationClip {
public:
    explicit AnimationClip(std::string clipName = {}) : name(std::move(clipName)) {}
    std::string name;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // Builders: a curve, a two-key tween from `from` to `to` over `seconds`, an event.
    AnimationClip& Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& Tween(std::string path, AnimatedProperty property, float from, float to, float seconds,
                         Ease ease = Ease::Linear, float delay = 0);
    AnimationClip& Event(float time, std::string eventName, std::function<void()> action = {});
    // A two-key tween of a component's exposed number (AnimatedProperty::Property).
    AnimationClip& PropertyTween(std::string path, std::string property, float from, float to, float seconds,
                                 Ease ease = Ease::Linear, float delay = 0);
    // Seconds: the last key or event time.
    float length() const;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

// A way from one state to another. It fires when every condition holds (and, with hasExitTime,
// once the source state has played `exitTime` of its clip, as a fraction; without conditions
// an exit time alone suffices); the triggers its conditions read are consumed. Over `duration`
// seconds the two poses blend. A transition with conditions may cut into a running blend (it then
// blends from the pose on screen); one on exit time alone waits for the blend to end.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool canTransitionToSelf = false;  // any-state transitions only

    // Builders.
    AnimatorStateTransition& When(std::string parameter);  // trigger set, or bool true
    AnimatorStateTransition& WhenNot(std::string parameter);
    AnimatorStateTransition& When(std::string parameter, AnimatorCondition::Mode mode, float threshold);
    AnimatorStateTransition& ExitTime(float fraction);
    AnimatorStateTransition& Duration(float seconds);
};

// A state plays its clip at `speed`, or, when timeParameter names a float, shows the clip's pose
// at that parameter (0..1 of the clip) without playing.
// A one-float blend (Blend): the state plays several clips in step (at the same fraction of each)
// and mixes the two whose thresholds surround the float `blendParameter` (walk slow to fast, pull
// light to hard); below the first threshold or above the last, that clip alone. The clips should
// animate the same properties; `motion` is the first clip (its length and curves lead).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> motion;  // may be empty (a state that holds the pose)
    float speed = 1;
    std::string timeParameter;
    std::deque<AnimatorStateTransition> transitions;
    std::string blendParameter;
    std::vector<std::pair<float, std::shared_ptr<const AnimationClip>>> blendMotions;  // by rising threshold

    AnimatorStateTransition& AddTransition(std::string destination);
    AnimatorState& Blend(std::string parameter,
                         std::vector<std::pair<float, std::shared_ptr<const AnimationClip>>> motions);
};

// A state machine built in code and shared by every Animator that runs it. The first state added
// is the default one.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float defaultValue = 0;
    };
    std::vector<Parameter> parameters;
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;
    std::string defaultState;

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = {});
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);
    const AnimatorState* FindState(const std::string& name) const;
};

// Runs a controller on its object's subtree, once per frame (scaled time). Parameters keep their
// values until set; a trigger stays set until a transition consumes it or ResetTrigger. Asking
// for a parameter the controller does not have logs a console line and does nothing.
// When its object becomes active again after being deactivated, it starts over: default state,
// default parameters, the default state's first pose applied at once (a popup switched off while
// shown comes back hidden). keepStateOnDisable opts out (the few that keep state).
class Animator : public GfxComponent {
public:
    bool keepStateOnDisable = false;

    // Every parameter set through the setters below, on any animator (tests and automation record
    // them); `known` tells whether the controller has that parameter of that kind.
    struct ParameterSet {
        const Animator* animator;
        AnimatorParameterType type;
        std::string name;
        float value;
        bool known;
    };
    static inline std::function<void(const ParameterSet&)> parameterWatch;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    float speed = 1;
    EventUtil::EventString onEvent;  // names of clip events as they pass

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;

    // The state being played (the destination while a transition runs); empty without controller.
    const std::string& currentStateName() const { return current_.name; }
    bool IsInState(const std::string& name) const { return current_.name == name; }
    bool IsInTransition() const { return blend_ < 1; }
    // How far the current state has played: 1 is once through its clip.
    float normalizedTime() const;

    // Jumps to a state now (no transition).
    void Play(const std::string& stateName, float normalizedTime = 0);
    // Back to the default state with every parameter at its default.
    void Rebind();
    // Advances by `seconds` (Update does this with the frame's time).
    void Tick(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Evaluate(const AnimatorState& state, size_t curve, float time);
    struct Playing {
        std::string name;
        const AnimatorState* state = nullptr;
        float time = 0;        // seconds into the clip
        bool entered = false;  // events at `time` itself still to fire
    };
    float* Find(const std::string& name, AnimatorParameterType type, bool warn) const;
    void Watch(AnimatorParameterType type, const std::string& name, float value, const float* found) const;
    void Enter(const AnimatorState* state, float time);
    bool TryTransition(const std::deque<AnimatorStateTransition>& list, bool anyState);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void Consume(const AnimatorStateTransition& t);
    void Apply();
    void FireEvents(const AnimatorState* state, float from, float to, bool fromIncluded);
    void Freeze(const AnimatorState& destination);
    std::optional<float> Read(const AnimationCurve& curve);
    float ClipTime(const Playing& p) const;
    void Write(const AnimationCurve& curve, float value);

    ViewObject* Target(const AnimationCurve& curve);

    std::shared_ptr<const AnimatorController> controller_;
    // Objects found by curve path, so that paths are walked once, not every frame.
    std::unordered_map<const AnimationCurve*, Ref<ViewObject>> targets_;
    mutable std::unordered_map<std::string, float> values_;
    Playing current_, previous_;
    float blend_ = 1, blendDuration_ = 0;
    // The pose on screen when a blend was cut into, by curve of the current clip; empty otherwise.
    std::vector<std::optional<float>> frozen_;
    bool disabledOnce_ = false;
};
