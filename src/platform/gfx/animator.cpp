/*
 * Builds clips and state machines through chained calls, then plays them on a view object and its
 * children. An Animator holds a shared controller, its own float copy of each parameter, the
 * current state, and what a running blend starts from. Tick drives it all: start events, at most
 * one transition, blend and time advance, events passed on the way, then Apply, which samples the
 * clip's curves and hands each value to Write. State pointers lead into the controller, so they
 * are valid only while it lives; a blend weight of 1 means no blend is running. Event actions run
 * in the middle of a tick and may change the state or the controller.
 */
#include "platform/gfx/animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/gfx/animated_properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/image.h"
#include "platform/view_object.h"

// Maps progress to eased progress. The input is clamped to 0..1, but the result may leave that
// range: at 0.5 InBack gives about -0.088 and OutBack about 1.088.
float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InBack: {
            const float s = 1.70158f;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            const float s = 1.70158f;
            float u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
        // Four parabola pieces that meet at 1, so the value touches the end several times before
        // it rests. The comma operator shifts t to the middle of its piece before t is squared, so
        // the order inside each return matters. At t = 1 the last piece gives 0.015625 + 0.984375
        // = 1.
        case Ease::OutBounce: {
            const float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
            if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
            return t -= 2.625f / d, n * t * t + 0.984375f;
        }
        // Holds the left key's value until the next key's time is reached, which suits on/off
        // curves.
        case Ease::Step: return t < 1 ? 0 : 1;
    }
    return t;
}

// Needs keys sorted by time, as Curve leaves them. Outside the keys the nearest end value holds,
// and a curve without keys gives 0.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above guarantee a key on both sides here, so next is neither the first key
    // nor the end. The ease of the left key shapes the segment: keys (0, 0) and (1, 10) with a
    // linear ease give 2.5 at time 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1;
    return Lerp(a.value, b.value, ApplyEase(a.ease, t));
}

// Sorts because Evaluate searches by time and length reads the last key. The order of keys that
// share a time is not guaranteed by std::sort. The new curve goes last, which PropertyTween relies
// on.
AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves.push_back({std::move(path), property, std::move(keys), {}});
    return *this;
}

// With a delay of 0.2 and 0.3 seconds the keys sit at 0, 0.2 and 0.5: the start value holds up to
// 0.2, then eases to the end value. The delay therefore counts towards the clip's length.
AnimationClip& AnimationClip::Tween(std::string path, AnimatedProperty property, float from, float to, float seconds,
                                    Ease ease, float delay) {
    std::vector<Keyframe> keys;
    if (delay > 0) keys.push_back({0, from, Ease::Linear});
    keys.push_back({delay, from, ease});
    keys.push_back({delay + seconds, to, Ease::Linear});
    return Curve(std::move(path), property, std::move(keys));
}

AnimationClip& AnimationClip::PropertyTween(std::string path, std::string property, float from, float to, float seconds,
                                            Ease ease, float delay) {
    Tween(std::move(path), AnimatedProperty::Property, from, to, seconds, ease, delay);
    // Tween has just appended its curve, so the last one is ours; the parameter is the name
    // ExposedProperty looks up on the target's components.
    curves.back().parameter = std::move(property);
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string eventName, std::function<void()> action) {
    events.push_back({time, std::move(eventName), std::move(action)});
    return *this;
}

// The later of the last key and the last event, or 0 for an empty clip. An event can lengthen a
// clip: curves ending at 0.5 with an event at 0.8 give 0.8, and a loop then wraps at 0.8.
float AnimationClip::length() const {
    float len = 0;
    for (auto& c : curves)
        if (!c.keys.empty()) len = std::max(len, c.keys.back().time);
    for (auto& e : events) len = std::max(len, e.time);
    return len;
}

// Repeated calls add conditions that must all hold. If tests for a value other than zero, so the
// threshold is not used.
AnimatorStateTransition& AnimatorStateTransition::When(std::string parameter) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Mode::If, 0});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::WhenNot(std::string parameter) {
    conditions.push_back({std::move(parameter), AnimatorCondition::Mode::IfNot, 0});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::When(std::string parameter, AnimatorCondition::Mode mode,
                                                       float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}
// The fraction is in clip lengths and is compared with normalizedTime, which keeps growing in a
// looping clip: 1.5 means halfway through the second pass.
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float fraction) {
    hasExitTime = true;
    exitTime = fraction;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Duration(float seconds) {
    // Zero, also the result of a negative value, means a cut: TryTransition then sets the blend
    // weight straight to 1.
    duration = std::max(0.0f, seconds);
    return *this;
}

// Evaluate scans the thresholds upwards, so they must be ascending; equal ones keep the order
// given. The clip with the lowest threshold becomes the state's motion, which sets its length, its
// events and the list of curves that Apply walks. An empty list leaves the state without a motion.
AnimatorState& AnimatorState::Blend(std::string parameter,
                                    std::vector<std::pair<float, std::shared_ptr<const AnimationClip>>> motions) {
    blendParameter = std::move(parameter);
    std::stable_sort(motions.begin(), motions.end(), [](auto& a, auto& b) { return a.first < b.first; });
    blendMotions = std::move(motions);
    motion = blendMotions.empty() ? nullptr : blendMotions.front().second;
    return *this;
}

// Transitions are tried in the order they were added, so earlier ones win. They live in a deque,
// where adding another at the end leaves references returned earlier valid.
AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
    transitions.emplace_back();
    transitions.back().destination = std::move(destination);
    return transitions.back();
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // The first state added becomes the one Rebind enters. The name must be copied here, before it
    // is moved into the state below.
    if (states.empty()) defaultState = name;
    states.emplace_back();
    states.back().name = std::move(name);
    states.back().motion = std::move(clip);
    return states.back();
}

// These are tried before the current state's own transitions, whichever state is playing.
AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    anyStateTransitions.emplace_back();
    anyStateTransitions.back().destination = std::move(destination);
    return anyStateTransitions.back();
}

// The first of several states with the same name wins. The pointer leads into the controller and
// must not outlive it.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// --- Animator ---

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Targets are cached by curve address, which means nothing for the curves of another
    // controller. Rebind then replaces the state pointers into the old one.
    targets_.clear();
    Rebind();
}

// Puts every parameter back to its default and enters the default state at time 0, dropping any
// blend. Nothing is written to the scene here; the next Tick does that. Without a controller or a
// matching default state the current state stays empty and Tick does nothing.
void Animator::Rebind() {
    values_.clear();
    current_ = previous_ = {};
    blend_ = 1;
    frozen_.clear();
    if (!controller_) return;
    for (auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
    if (auto s = controller_->FindState(controller_->defaultState)) Enter(s, 0);
}

// The controller's declarations decide whether a parameter exists and of which kind; the value
// itself lives in this animator. Bool access also accepts a trigger, but trigger access does not
// accept a bool. Returns null on a mismatch, with a warning only if asked.
float* Animator::Find(const std::string& name, AnimatorParameterType type, bool warn) const {
    if (controller_)
        for (auto& p : controller_->parameters)
            if (p.name == name &&
                (p.type == type || (type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger)))
                return &values_[name];
    if (warn)
        Console::Warning("Animator on " + (viewObject() ? viewObject()->name : std::string("?")) +
                         " has no parameter '" + name + "' of that kind");
    return nullptr;
}

// The trigger stays set until a transition that tests it is taken, or until it is reset. The
// watcher is told even when the parameter was not found.
void Animator::SetTrigger(const std::string& name) {
    auto v = Find(name, AnimatorParameterType::Trigger, true);
    if (v) *v = 1;
    Watch(AnimatorParameterType::Trigger, name, 1, v);
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto v = Find(name, AnimatorParameterType::Trigger, true)) *v = 0;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    auto v = Find(name, AnimatorParameterType::Trigger, false);
    return v && *v != 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    auto v = Find(name, AnimatorParameterType::Bool, true);
    if (v) *v = value ? 1 : 0;
    Watch(AnimatorParameterType::Bool, name, value ? 1 : 0, v);
}
bool Animator::GetBool(const std::string& name) const {
    auto v = Find(name, AnimatorParameterType::Bool, true);
    return v && *v != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    auto v = Find(name, AnimatorParameterType::Int, true);
    // All kinds share float storage, so whole numbers are exact only up to 16777216 in size.
    if (v) *v = static_cast<float>(value);
    Watch(AnimatorParameterType::Int, name, static_cast<float>(value), v);
}
int Animator::GetInteger(const std::string& name) const {
    auto v = Find(name, AnimatorParameterType::Int, true);
    return v ? static_cast<int>(*v) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    auto v = Find(name, AnimatorParameterType::Float, true);
    if (v) *v = value;
    Watch(AnimatorParameterType::Float, name, value, v);
}

void Animator::Watch(AnimatorParameterType type, const std::string& name, float value, const float* found) const {
    // The last field tells the watcher whether the controller declares such a parameter.
    if (parameterWatch) parameterWatch({this, type, name, value, found != nullptr});
}
float Animator::GetFloat(const std::string& name) const {
    auto v = Find(name, AnimatorParameterType::Float, true);
    return v ? *v : 0;
}

// Switches without a blend. The start is a fraction of the clip: 0.5 in a two-second clip starts
// at 1 second. An unknown state only logs a warning and leaves the current one playing.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!controller_) return;
    const AnimatorState* s = controller_->FindState(stateName);
    if (!s) {
        Console::Warning("Animator on " + viewObject()->name + " has no state '" + stateName + "'");
        return;
    }
    // Ends any running blend; what it started from is ignored while the weight is 1.
    blend_ = 1;
    float len = s->motion ? s->motion->length() : 0;
    Enter(s, normalizedTime * len);
    // Shows the new pose at once instead of waiting for the next tick.
    Apply();
}

// A state just entered fires the events at its start time on the next tick, whichever way it came.
void Animator::Enter(const AnimatorState* state, float time) { current_ = {state->name, state, time, true}; }

// Turns a state's running time into a position in its clip. A time parameter replaces the running
// time altogether: 0.25 in a two-second clip gives 0.5. Otherwise a loop wraps, 2.5 becoming 0.5,
// and other clips hold at their end. The length check keeps fmod from dividing by zero.
float Animator::ClipTime(const Playing& p) const {
    if (!p.state || !p.state->motion) return 0;
    float len = p.state->motion->length();
    if (!p.state->timeParameter.empty()) {
        auto it = values_.find(p.state->timeParameter);
        float t = it == values_.end() ? 0 : it->second;
        return std::clamp(t, 0.0f, 1.0f) * len;
    }
    if (len <= 0) return 0;
    if (p.state->motion->loop) return std::fmod(p.time, len);
    return std::min(p.time, len);
}

// Not wrapped or capped for running time: 3 seconds into a two-second clip is 1.5, which exit
// times count on. A state without a motion stays at 0, while a clip of zero length counts as
// finished with 1.
float Animator::normalizedTime() const {
    if (!current_.state || !current_.state->motion) return 0;
    float len = current_.state->motion->length();
    if (!current_.state->timeParameter.empty()) return len > 0 ? ClipTime(current_) / len : 0;
    return len > 0 ? current_.time / len : 1;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (auto& c : t.conditions) {
        auto it = values_.find(c.parameter);
        // A condition on an undeclared parameter fails in every mode, IfNot included. A transition
        // without conditions passes.
        if (it == values_.end()) return false;
        float v = it->second;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = v != 0; break;
            case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
            case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
            case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
            case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only the triggers this transition tested; other pending triggers stay set for later
// transitions.
void Animator::Consume(const AnimatorStateTransition& t) {
    for (auto& c : t.conditions)
        for (auto& p : controller_->parameters)
            if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) values_[p.name] = 0;
}

// Takes the first transition in the list that may run and returns true, or changes nothing and
// returns false.
bool Animator::TryTransition(const std::deque<AnimatorStateTransition>& list, bool anyState) {
    const bool blending = blend_ < 1;
    for (auto& t : list) {
        // While blending, the current state is already the destination, so a condition that stays
        // true does not restart it every tick.
        if (anyState && !t.canTransitionToSelf && t.destination == current_.name) continue;
        if (t.conditions.empty() && (!t.hasExitTime || blending)) continue;  // every frame; or a blend cut short
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        const AnimatorState* dest = controller_->FindState(t.destination);
        // Consume comes after every check, so a transition that cannot be taken leaves its
        // triggers set.
        if (!dest) continue;
        Consume(t);
        blendDuration_ = t.duration;
        if (blending && t.duration > 0) {
            // Cut into a running blend: the new one starts from the pose on screen, not from
            // either state of the old one, so nothing jumps.
            Freeze(*dest);
            previous_ = {};
        } else {
            // An empty frozen pose makes Apply blend from the previous state instead. The current
            // state must be saved before Enter overwrites it.
            frozen_.clear();
            previous_ = current_;
        }
        Enter(dest, 0);
        blend_ = t.duration > 0 ? 0 : 1;
        return true;
    }
    return false;
}

// Records what the scene shows now for each curve of the destination, in the same order, so Apply
// can pair them by index. It has to run before the new state writes anything. A curve with nothing
// to read gets an empty entry.
void Animator::Freeze(const AnimatorState& dest) {
    frozen_.clear();
    if (!dest.motion) return;
    frozen_.reserve(dest.motion->curves.size());
    for (auto& curve : dest.motion->curves) frozen_.push_back(Read(curve));
}

// Covers the span after from, up to and including to, so an event on the border of two ticks fires
// once; fromIncluded adds the start itself for a state just entered. States positioned by a time
// parameter fire no events.
void Animator::FireEvents(const AnimatorState* state, float from, float to, bool fromIncluded) {
    if (!state || !state->motion || state->motion->events.empty() || !state->timeParameter.empty()) return;
    const AnimationClip& clip = *state->motion;
    float len = clip.length();
    for (auto& e : clip.events) {
        if (clip.loop && len > 0) {
            // Each pass of a looping clip fires the event again.
            for (float base = std::floor(std::max(0.0f, from) / len) * len; base <= to; base += len) {
                // With a length of 1 and an event at 0.2, going from 0.9 to 1.3 skips 0.2 and
                // fires at 1.2. A long tick from 0.1 to 2.3 fires it three times. Events are
                // walked in list order, each through all its passes, so calls for different events
                // may not come in time order.
                float at = base + e.time;
                if ((at > from || (fromIncluded && at == from)) && at <= to) {
                    if (e.action) e.action();
                    onEvent.Invoke(e.name);
                }
            }
        } else if ((e.time > from || (fromIncluded && e.time == from)) && e.time <= to) {
            if (e.action) e.action();
            onEvent.Invoke(e.name);
        }
    }
}

// Zero seconds is a valid step: transitions are still tried and the pose is written.
void Animator::Tick(float seconds) {
    if (!controller_ || !current_.state) return;
    // An event action may set another controller; the states walked here stay alive meanwhile.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    float dt = seconds * speed;
    // A state entered without a transition (the default one, Play) fires its start events before
    // anything can leave it.
    if (current_.entered) {
        // Cleared before the events fire, so an action that calls Play leaves its own flag
        // standing.
        current_.entered = false;
        FireEvents(current_.state, current_.time, current_.time, true);
        // The action may have removed the controller or left no current state.
        if (!controller_ || !current_.state) return;
    }
    // Any-state transitions first, then the state's own. A transition on conditions may cut into
    // a running blend; one on exit time alone waits for it to end.
    if (!TryTransition(controller_->anyStateTransitions, true)) TryTransition(current_.state->transitions, false);
    // A blend begun just above advances in this same tick: 0.2 seconds at steps of 0.05 take four
    // ticks. The state being left keeps moving at its own speed, but its events no longer fire. A
    // blend from a frozen pose has no previous state, hence the fallback speed.
    if (blend_ < 1) {
        previous_.time += dt * (previous_.state ? previous_.state->speed : 1);
        blend_ = blendDuration_ > 0 ? std::min(1.0f, blend_ + dt / blendDuration_) : 1;
    }
    float from = current_.time;
    // True for a state entered by the transition above or by Play from a start event; its events
    // at the start time then fire here. The flag is read and cleared before the actions run, since
    // they may enter another state.
    bool fromIncluded = current_.entered;
    current_.entered = false;
    current_.time += dt * current_.state->speed;
    FireEvents(current_.state, from, current_.time, fromIncluded);
    if (current_.state) Apply();
}

// Uses scaled time, so the global time scale slows animations and blends alike.
void Animator::Update() { Tick(Time::deltaTime()); }

void Animator::OnDisable() { disabledOnce_ = true; }

// The first enabling changes nothing. Later ones start over with default parameters, unless the
// state is to be kept, and the zero-length tick writes the first pose and fires the start events
// right away.
void Animator::OnEnable() {
    if (!disabledOnce_ || keepStateOnDisable || !controller_) return;
    Rebind();
    Tick(0);
}

// A property found by name on the components of `o`.
static const AnimatedProperties::Property* ExposedProperty(ViewObject* o, const std::string& name) {
    // The first component that exposes the name wins. The cast goes sideways, from a component to
    // the separate base class that holds the exposed properties.
    for (auto& c : o->components())
        if (auto* a = dynamic_cast<AnimatedProperties*>(c.get()))
            if (auto* p = a->FindAnimatedProperty(name)) return p;
    return nullptr;
}

// Gives the value of one curve of the state's motion, mixed with the matching curve of a
// neighbouring clip when the state blends by parameter. The time is in seconds of the state's
// motion.
float Animator::Evaluate(const AnimatorState& state, size_t index, float time) {
    const AnimationCurve& curve = state.motion->curves[index];
    float v = curve.Evaluate(time);
    if (state.blendParameter.empty() || state.blendMotions.size() < 2) return v;
    auto it = values_.find(state.blendParameter);
    float p = it == values_.end() ? 0 : it->second;
    auto& m = state.blendMotions;
    // Finds the first threshold not below the parameter. With thresholds 0 and 1 and a parameter
    // of 0.25, the clips at 0 and 1 are mixed with weight 0.25, so values 10 and 20 give 12.5.
    size_t hi = 0;
    while (hi < m.size() && m[hi].first < p) ++hi;
    if (hi == 0) return v;  // at or below the first threshold: the first clip
    size_t lo = hi - 1;
    if (hi == m.size()) hi = lo;  // above the last: the last clip
    float len = state.motion->length();
    // Clips of different lengths are kept in step by fraction: 0.5 seconds into a one-second
    // motion reads a two-second clip at 1 second.
    float fraction = len > 0 ? time / len : 0;
    auto valueIn = [&](const AnimationClip& clip) {
        // Tries the same index first, as clips often list their curves alike, then searches by
        // path, property and parameter. A clip without such a curve contributes the motion's own
        // value.
        const AnimationCurve* c = index < clip.curves.size() && clip.curves[index].path == curve.path &&
                                          clip.curves[index].property == curve.property &&
                                          clip.curves[index].parameter == curve.parameter
                                      ? &clip.curves[index]
                                      : nullptr;
        for (size_t k = 0; !c && k < clip.curves.size(); ++k)
            if (clip.curves[k].path == curve.path && clip.curves[k].property == curve.property &&
                clip.curves[k].parameter == curve.parameter)
                c = &clip.curves[k];
        return c ? c->Evaluate(fraction * clip.length()) : v;
    };
    float a = valueIn(*m[lo].second), b = valueIn(*m[hi].second);
    // Above the last threshold both neighbours are the same clip, so the span is 0 and the weight
    // must not be divided out.
    float span = m[hi].first - m[lo].first;
    float w = span > 0 ? std::clamp((p - m[lo].first) / span, 0.0f, 1.0f) : 0;
    return Lerp(a, b, w);
}

// Walks a path such as "Panel/Title" one child at a time. An empty path gives the root, and a
// missing child ends the walk with null.
static ViewObject* Resolve(ViewObject* root, const std::string& path) {
    ViewObject* o = root;
    size_t start = 0;
    while (o && start < path.size()) {
        size_t end = path.find('/', start);
        o = o->FindChild(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return o;
}

ViewObject* Animator::Target(const AnimationCurve& curve) {
    if (curve.path.empty()) return viewObject();
    auto it = targets_.find(&curve);
    // An empty entry is looked up again on every call, so a child that appears later is still
    // found. A filled one is used without checking the path again, so renaming the child does not
    // redirect the curve.
    if (it != targets_.end() && it->second) return it->second.Get();
    ViewObject* o = Resolve(viewObject(), curve.path);
    targets_[&curve] = o;
    return o;
}

void Animator::Write(const AnimationCurve& curve, float value) {
    // Drives this animator's own parameter instead of the scene, so a clip can feed conditions and
    // blends. It bypasses the parameter watcher.
    if (curve.property == AnimatedProperty::Float) {
        if (auto v = Find(curve.parameter, AnimatorParameterType::Float, false)) *v = value;
        return;
    }
    ViewObject* o = Target(curve);
    if (!o) return;
    switch (curve.property) {
        case AnimatedProperty::Property:
            if (auto* p = ExposedProperty(o, curve.parameter)) p->set(value);
            break;
        case AnimatedProperty::Alpha:
            // A canvas group takes precedence over a graphic on the same object; Read must choose
            // in the same order or a frozen blend would start from the wrong value.
            if (auto g = o->GetComponent<CanvasGroup>())
                g->alpha = value;
            else if (auto gr = o->GetComponent<Graphic>())
                gr->color.a = value;
            break;
        case AnimatedProperty::PositionX: o->localPosition.x = value; break;
        case AnimatedProperty::PositionY: o->localPosition.y = value; break;
        case AnimatedProperty::PositionZ: o->localPosition.z = value; break;
        case AnimatedProperty::Scale: o->localScale.x = o->localScale.y = value; break;
        case AnimatedProperty::ScaleX: o->localScale.x = value; break;
        case AnimatedProperty::ScaleY: o->localScale.y = value; break;
        case AnimatedProperty::Rotation: o->localRotation = value; break;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
            if (auto gr = o->GetComponent<Graphic>()) {
                float& ch = curve.property == AnimatedProperty::ColorR   ? gr->color.r
                            : curve.property == AnimatedProperty::ColorG ? gr->color.g
                                                                         : gr->color.b;
                ch = value;
            }
            break;
        case AnimatedProperty::Active:
            // The curve is read as on from 0.5 upwards. SetActive is called only on a change, not
            // on every tick.
            if (o->activeSelf() != (value >= 0.5f)) o->SetActive(value >= 0.5f);
            break;
        case AnimatedProperty::FillAmount:
            if (auto im = o->GetComponent<Image>()) im->fillAmount = value;
            break;
        case AnimatedProperty::Float: break;
    }
}

// The counterpart of Write, used to freeze a pose. An empty result means there is nothing to blend
// from, and Apply then uses the new value directly.
std::optional<float> Animator::Read(const AnimationCurve& curve) {
    if (curve.property == AnimatedProperty::Float) {
        auto v = Find(curve.parameter, AnimatorParameterType::Float, false);
        return v ? std::optional<float>(*v) : std::nullopt;
    }
    ViewObject* o = Target(curve);
    if (!o) return std::nullopt;
    auto graphic = [o] { return o->GetComponent<Graphic>(); };
    switch (curve.property) {
        case AnimatedProperty::Property:
            if (auto* p = ExposedProperty(o, curve.parameter)) return p->get();
            return std::nullopt;
        case AnimatedProperty::Alpha:
            if (auto g = o->GetComponent<CanvasGroup>()) return g->alpha;
            if (auto gr = graphic()) return gr->color.a;
            return std::nullopt;
        case AnimatedProperty::PositionX: return o->localPosition.x;
        case AnimatedProperty::PositionY: return o->localPosition.y;
        case AnimatedProperty::PositionZ: return o->localPosition.z;
        // Write sets x and y to the same value for a uniform scale, so x stands for both.
        case AnimatedProperty::Scale:
        case AnimatedProperty::ScaleX: return o->localScale.x;
        case AnimatedProperty::ScaleY: return o->localScale.y;
        case AnimatedProperty::Rotation: return o->localRotation;
        case AnimatedProperty::ColorR:
            if (auto gr = graphic()) return gr->color.r;
            return std::nullopt;
        case AnimatedProperty::ColorG:
            if (auto gr = graphic()) return gr->color.g;
            return std::nullopt;
        case AnimatedProperty::ColorB:
            if (auto gr = graphic()) return gr->color.b;
            return std::nullopt;
        case AnimatedProperty::FillAmount:
            if (auto im = o->GetComponent<Image>()) return static_cast<float>(im->fillAmount);
            return std::nullopt;
        // On/off values are not blended, so none is recorded; Float was answered above.
        case AnimatedProperty::Active:
        case AnimatedProperty::Float: return std::nullopt;
    }
    return std::nullopt;
}

// Writes one value for each curve of the current clip. Something that only the previous clip
// animated is not written any more and keeps its last value.
void Animator::Apply() {
    if (!current_.state || !current_.state->motion) return;
    const AnimationClip& clip = *current_.state->motion;
    float t = ClipTime(current_);
    const bool blending = blend_ < 1;
    // A frozen pose holds one entry for each curve of the destination, so equal sizes let both be
    // walked with one index.
    const bool fromFrozen = blending && frozen_.size() == clip.curves.size();
    const AnimationClip* before =
        blending && !fromFrozen && previous_.state && previous_.state->motion ? previous_.state->motion.get() : nullptr;
    float tb = before ? ClipTime(previous_) : 0;
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationCurve& curve = clip.curves[i];
        float v = Evaluate(*current_.state, i, t);
        // Active takes the new state's value from the first tick of a blend, as there is nothing
        // between on and off.
        if (blending && curve.property != AnimatedProperty::Active) {
            if (fromFrozen) {
                if (frozen_[i]) v = Lerp(*frozen_[i], v, blend_);
            } else if (before) {
                for (auto& old : before->curves)
                    if (old.property == curve.property && old.path == curve.path && old.parameter == curve.parameter) {
                        v = Lerp(old.Evaluate(tb), v, blend_);
                        break;
                    }
            }
        }
        Write(curve, v);
    }
}
