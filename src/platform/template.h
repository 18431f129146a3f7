#pragma once

// A template that code copies: "copy `scoreGroupModel` under its parent". It holds a build
// function, the parent the copies go under and, optionally, a hidden example built from it (what
// a scene shows in its place before any copy is made; it never wakes).
//
//   // In the scene builder (scenes/...): how one copy looks, and where copies go.
//   screen->scoreGroupModel = Template<GuiTeamGroup>("ScoreGroup", scorePanel, [](ViewObject* root) {
//       auto* group = root->AddComponent<GuiTeamGroup>();
//       group->icon = Ui(root, "Icon").Size(96, 96).Picture("image/ui/icon_check").image();
//       return group;
//   });
//
//   // In the screen's code: each copy, with the copy's own fields set before its Awake runs.
//   GuiTeamGroup* group = scoreGroupModel.Instantiate([&](GuiTeamGroup& g) { g.team = team; });
//
// A copy is built inactive under the parent, `setup` runs, then it is activated (Build), so the
// copy's "when created" step sees both what the build function and what `setup` set. Copies are
// named as the template. Instantiate returns null (and writes a console line) when the template
// is empty or its parent is gone; Instantiate(under, setup) puts the copy under another parent.

#include <functional>
#include <string>
#include <utility>

#include "platform/build.h"
#include "platform/console.h"
#include "platform/object.h"
#include "platform/view_object.h"

template <typename T>
class Template {
public:
    // Fills the (inactive) root of one copy and returns the copy's component (T = ViewObject:
    // the root itself).
    using BuildFunction = std::function<T*(ViewObject* root)>;

    Template() = default;
    Template(std::string name, ViewObject* parent, BuildFunction build)
        : name_(std::move(name)), parent_(parent), build_(std::move(build)) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    ViewObject* parent() const { return parent_.Get(); }
    const std::string& name() const { return name_; }

    T* Instantiate(const std::function<void(T&)>& setup = {}) const { return Instantiate(parent_.Get(), setup); }
    T* Instantiate(ViewObject* under, const std::function<void(T&)>& setup = {}) const {
        if (!build_) {
            Console::Error("template '" + name_ + "' has no build function");
            return nullptr;
        }
        if (!under) {
            Console::Error("template '" + name_ + "' has no parent to copy under");
            return nullptr;
        }
        T* made = nullptr;
        Build(under, name_, [&](ViewObject* root) {
            made = build_(root);
            if (made && setup) setup(*made);
        });
        return made;
    }

    // Builds the hidden example under the parent (once; later calls return the same one). It stays
    // inactive: its components never run, and layout groups skip it.
    ViewObject* MakeExample() {
        if (example_) return example_.Get();
        if (!build_ || !parent_) return nullptr;
        example_ = BuildHidden(parent_.Get(), name_, [&](ViewObject* root) {
            build_(root);
            return root;
        });
        return example_.Get();
    }
    ViewObject* example() const { return example_.Get(); }

private:
    std::string name_;
    Ref<ViewObject> parent_;
    BuildFunction build_;
    Ref<ViewObject> example_;
};
