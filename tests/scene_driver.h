#pragma once

// Drives a built scene the way a user and the frame loop would, on a fixed clock.
//
//   SceneDriver drive;                                   // engine on a 1/60 s FixedClock, event system
//   BuildGameScene();
//   drive.Frames(2);                                     // Start, then a frame
//   ASSERT_TRUE(drive.RunUntil([] { return GuiScreenManager::instance->currentScreen == 0; }));
//   ASSERT_TRUE(drive.Click("GameScene/Home/Settings")); // fails: "covered by ...", "hidden: ..."
//   drive.Seconds(0.5f);
//   ASSERT_TRUE(drive.Type("GameScene/TeamConfig/Name", "Ana"));
//   EXPECT_TRUE(drive.WasSet("Settings", "Show"));       // an animator on an object named Settings
//   EXPECT_EQ(drive.SoundIds(), (std::vector<std::string>{"0", "4.0"}));
//   ASSERT_TRUE(drive.Key("Tab"));                       // keyboard navigation, by SDL key name
//   ASSERT_TRUE(drive.Shot("/tmp/home.png"));            // look at it
//
// Click lays the tree out first (as a drawn frame would), then clicks the control's centre, and
// fails (with the reason) when the control is inactive, not interactable, faded out, off the
// canvas or covered there by something else. The driver records every animator parameter set
// and every sound call while it lives (one driver at a time).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_controller.h"
#include "platform/engine.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/display.h"
#include "platform/gfx/event_system.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/ui_probe.h"
#include "platform/view_object.h"

class SceneDriver {
public:
    struct ParameterSet {
        std::string path;  // of the animator's object
        AnimatorParameterType type;
        std::string name;
        float value;
        bool known;  // the controller has it
    };
    struct SoundCall {
        SoundControllerBehaviour verb;
        std::string id;
    };

    explicit SceneDriver(double step = 1.0 / 60.0)
        : step_(step),
          engine_(std::make_unique<Engine>(std::make_unique<FixedClock>(step))),
          events_(std::make_unique<EventSystem>()) {
        Animator::parameterWatch = [this](const Animator::ParameterSet& s) {
            parameters.push_back({UiProbe::PathOf(s.animator->viewObject()), s.type, s.name, s.value, s.known});
        };
        SoundController::callWatch = [this](SoundControllerBehaviour verb, const std::string& id) {
            sounds.push_back({verb, id});
        };
    }
    ~SceneDriver() {
        KeyboardNavigation::Focus(nullptr);
        engine_->DestroyEverything();
        Animator::parameterWatch = nullptr;
        SoundController::callWatch = nullptr;
    }
    SceneDriver(const SceneDriver&) = delete;

    Engine& engine() { return *engine_; }
    EventSystem& events() { return *events_; }
    double step() const { return step_; }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->Frame();
    }
    // Frames covering `seconds` at the fixed step (game time, at time scale 1).
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / step_ - 1e-6))); }
    // Frames until `done` holds (checked before each frame); false when `maxSeconds` pass first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        long limit = static_cast<long>(std::ceil(maxSeconds / step_));
        for (long i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_->Frame();
        }
        return done();
    }

    ViewObject* Find(const std::string& path) const { return UiProbe::Find(path); }
    template <typename T>
    T* Get(const std::string& path) const {
        ViewObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    ::testing::AssertionResult Click(const std::string& path) {
        ViewObject* o = Find(path);
        if (!o) return ::testing::AssertionFailure() << "no object at " << path;
        return Click(o);
    }
    ::testing::AssertionResult Click(ViewObject* control) {
        UiProbe::Reach r = UiProbe::Reachable(control);
        if (!r)
            return ::testing::AssertionFailure()
                   << "cannot click " << (control ? UiProbe::PathOf(control) : "null") << ": " << r.problem;
        events_->Click(r.point);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Click(const Component* control) {
        return Click(control ? control->viewObject() : nullptr);
    }
    // Clicks the input at `path` (which focuses it and selects its text), then types `text`.
    ::testing::AssertionResult Type(const std::string& path, const std::string& text) {
        if (auto r = Click(path); !r) return r;
        auto* field = Get<InputField>(path);
        if (!field || !field->isFocused()) return ::testing::AssertionFailure() << path << " took no focus";
        events_->TypeText(text);
        return ::testing::AssertionSuccess();
    }
    void PressKey(Key key) { events_->PressKey(key); }
    // A key by SDL name, as the display sends it: navigation, Enter, Escape ("Shift+Tab" too).
    ::testing::AssertionResult Key(const std::string& name) {
        bool shift = name.rfind("Shift+", 0) == 0;
        if (!KeyboardNavigation::KeyDownByName(*events_, shift ? name.substr(6) : name, shift))
            return ::testing::AssertionFailure() << "no key named " << name;
        return ::testing::AssertionSuccess();
    }
    // The scene drawn offscreen now, as PNG (layout included).
    ::testing::AssertionResult Shot(const std::string& path, int width = 1920, int height = 1080) {
        if (!RenderSceneToPng(path, width, height)) return ::testing::AssertionFailure() << "no picture at " << path;
        return ::testing::AssertionSuccess();
    }

    // Recordings.
    std::vector<ParameterSet> parameters;
    std::vector<SoundCall> sounds;
    void ClearRecords() {
        parameters.clear();
        sounds.clear();
    }
    // Whether `name` was set on an animator whose object's path ends with `object`.
    bool WasSet(const std::string& object, const std::string& name) const {
        for (auto& p : parameters)
            if (p.name == name && EndsWith(p.path, object)) return true;
        return false;
    }
    // Sets of parameters their controller does not have ("path: name"); empty when all exist.
    std::vector<std::string> UnknownParameters() const {
        std::vector<std::string> out;
        for (auto& p : parameters)
            if (!p.known) out.push_back(p.path + ": " + p.name);
        return out;
    }
    // The ids of the sound calls with `verb` (every verb when absent), in order.
    std::vector<std::string> SoundIds() const {
        std::vector<std::string> out;
        for (auto& s : sounds) out.push_back(s.id);
        return out;
    }
    // The ids started (PlayOneShot, Play, PlayLoop), in order.
    std::vector<std::string> PlayedIds() const {
        std::vector<std::string> out;
        for (auto& s : sounds)
            if (s.verb == SoundControllerBehaviour::PlayOneShot || s.verb == SoundControllerBehaviour::Play ||
                s.verb == SoundControllerBehaviour::PlayLoop)
                out.push_back(s.id);
        return out;
    }
    std::vector<std::string> SoundIds(SoundControllerBehaviour verb) const {
        std::vector<std::string> out;
        for (auto& s : sounds)
            if (s.verb == verb) out.push_back(s.id);
        return out;
    }

private:
    static bool EndsWith(const std::string& path, const std::string& tail) {
        if (path == tail) return true;
        return path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
               path[path.size() - tail.size() - 1] == '/';
    }

    double step_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<EventSystem> events_;
};
