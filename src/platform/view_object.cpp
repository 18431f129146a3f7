/*
 * Keeps the scene tree: each node owns its children and components, and hidden roots hold the
 * top-level objects of the current scene and of those kept across loads. Moves take the owning
 * pointer out of one child list and put it into another, so parent_ and the list must change
 * together. Activity flows downwards: a node is active when its own flag and its parent's state
 * both are, and PropagateActive carries changes to the components' callbacks and the children.
 * Those callbacks may change the tree again, so the flags are set before each call and tested
 * again after it.
 */
#include "platform/view_object.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/engine.h"

ViewObject* ViewObject::Create(std::string name, ViewObject* parent) {
    ViewObject* p = parent ? parent : &Engine::Get().SceneRoot();
    // The constructor is private, so make_unique cannot reach it. A new object has no components
    // yet, so copying the parent's active state needs no callbacks.
    std::unique_ptr<ViewObject> o(new ViewObject(std::move(name)));
    o->parent_ = p;
    o->activeInHierarchy_ = p->activeInHierarchy_;
    ViewObject* raw = o.get();
    p->children_.push_back(std::move(o));
    return raw;
}

ViewObject::~ViewObject() {
    // Children and components go before the members they may still point into.
    children_.clear();
    components_.clear();
}

// A top-level object does have a parent_, the hidden root, which callers see as null. Code here
// uses parent_ itself when it needs the root's child list.
ViewObject* ViewObject::parent() const { return parent_ && !parent_->isRoot_ ? parent_ : nullptr; }

ViewObject* ViewObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int ViewObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void ViewObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = GetSiblingIndex();
    // The target is the index in the finished list: in A B C D, moving B to 2 leaves A C D after
    // the erase, and the insert gives A C B D.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

ViewObject* ViewObject::FindChild(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Needs a non-null parent_. The caller receives ownership, and dropping the result would destroy
// the whole subtree.
std::unique_ptr<ViewObject> ViewObject::Detach() {
    auto& siblings = parent_->children_;
    int i = GetSiblingIndex();
    auto self = std::move(siblings[static_cast<size_t>(i)]);
    siblings.erase(siblings.begin() + i);
    parent_ = nullptr;
    return self;
}

void ViewObject::SetParent(ViewObject* newParent, int index) {
    // With no parent given, an object that survives loads goes to the kept root, so unparenting it
    // does not end its survival.
    ViewObject* target =
        newParent ? newParent : (keptAcrossLoads() ? &Engine::Get().KeptRoot() : &Engine::Get().SceneRoot());
    // The walk starts at the target itself, so it also catches an object made its own parent. Such
    // a move would leave the subtree owning itself, cut off from the root.
    for (ViewObject* a = target; a; a = a->parent_)
        if (a == this) {
            Console::Error("'" + name + "' cannot become a child of its own subtree");
            return;
        }
    if (target == parent_) {
        if (index >= 0) SetSiblingIndex(index);
        return;
    }
    auto self = Detach();
    parent_ = target;
    auto& siblings = target->children_;
    if (index < 0 || index >= static_cast<int>(siblings.size()))
        siblings.push_back(std::move(self));
    else
        siblings.insert(siblings.begin() + index, std::move(self));
    PropagateActive(target->activeInHierarchy_);
}

void ViewObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state does not change: showing a child of a hidden parent only sets
// its own flag, and nothing below it is visited.
void ViewObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    auto& engine = Engine::Get();
    // Index loops: callbacks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            // An earlier callback hid the object again; the nested call has already disabled what
            // was enabled.
            if (!activeInHierarchy_) break;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                // Set before the callback so that a nested call cannot enable the component twice,
                // and so that OnDisable goes only to components that had OnEnable.
                c->enabledCalled_ = true;
                c->OnEnable();
            }
            if (!c->started_ && !c->startQueued_) engine.QueueStart(c);
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // OnDisable showed the object again; that call has enabled what needed it.
            if (activeInHierarchy_) break;
            c->StopAllRoutines();
        }
    }
    // A callback may move children out (a pooled item going back to its pool) or in; a child that
    // moved in was brought up to date by SetParent, one that moved out is no longer ours.
    std::vector<ViewObject*> children;
    children.reserve(children_.size());
    for (auto& child : children_) children.push_back(child.get());
    // Passes the current flag, not now, because a callback may have changed it since.
    for (ViewObject* child : children)
        if (child->parent_ == this) child->PropagateActive(activeInHierarchy_);
}

// The owner is set and the component registered before Awake, which may use both. On an inactive
// object Awake waits until PropagateActive first shows it.
void ViewObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->viewObject_ = this;
    components_.push_back(std::move(component));
    auto& engine = Engine::Get();
    engine.Register(c);
    if (!activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have hidden the object, destroyed the component or caused a nested call that
    // enabled it, so all of this is tested afresh.
    if (c->enabled_ && activeInHierarchy_ && !c->destroyed_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    if (!c->started_ && !c->startQueued_) engine.QueueStart(c);
}

void ViewObject::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    Engine::Get().QueueDestroy(this);
}

bool ViewObject::keptAcrossLoads() const {
    const ViewObject* o = this;
    while (o->parent_) o = o->parent_;
    auto e = Engine::Current();
    return e && o == &e->KeptRoot();
}

void ViewObject::DontDestroyOnLoad() {
    // Climbs to the top-level ancestor and moves that whole tree: called on C in A > B > C, it
    // keeps A, B and C.
    ViewObject* root = this;
    while (root->parent_ && !root->parent_->isRoot_) root = root->parent_;
    auto& engine = Engine::Get();
    if (!root->parent_ || root->parent_ == &engine.KeptRoot()) return;
    auto self = root->Detach();
    self->parent_ = &engine.KeptRoot();
    engine.KeptRoot().children_.push_back(std::move(self));
}
