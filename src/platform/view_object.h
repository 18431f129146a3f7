#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

// A node of the scene tree. It owns its children and its components. Children are drawn in index
// order (later ones on top). Destroy is deferred to the end of the frame: until then the object
// is still a child at its index, as game code that destroys and rebuilds lists expects.
class ViewObject : public Object {
public:
    // Makes an object under `parent`, or at the root of the current scene when there is none.
    static ViewObject* Create(std::string name, ViewObject* parent = nullptr);
    ~ViewObject() override;

    std::string name;

    // Transform: position in the parent's space (canvas units), rotation about z (degrees), scale.
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale = Vec3::One();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // The parent; null for an object at a scene's root.
    ViewObject* parent() const;
    // Moves the object under `newParent` (the scene root when null), at `index` or last.
    void SetParent(ViewObject* newParent, int index = -1);
    int childCount() const { return static_cast<int>(children_.size()); }
    ViewObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(childCount() - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // First direct child with that name; null when none.
    ViewObject* FindChild(const std::string& childName) const;

    // Marks the object and its subtree for destruction at the end of the frame.
    void Destroy();
    bool destroying() const { return destroying_; }
    // Keeps the object (a root, or moved to the root) alive when another scene is loaded.
    void DontDestroyOnLoad();
    bool keptAcrossLoads() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const ViewObject* o = this; o; o = o->parent())
            if (auto t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<ViewObject>>& children() const { return children_; }

private:
    friend class Engine;
    explicit ViewObject(std::string n) : name(std::move(n)) {}

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool parentActive);
    std::unique_ptr<ViewObject> Detach();

    ViewObject* parent_ = nullptr;
    std::vector<std::unique_ptr<ViewObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool isRoot_ = false;  // a scene's invisible root
};
