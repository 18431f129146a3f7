#pragma once

// Typed event lists: actions are called in the order they were added.
//
//   button->onClick.AddListener(this, [this] { ButtonNext(); });   // dies with `this`
//   slider->onValueChanged.AddListener([](float v) { ... });       // lives as long as the list
//
// An action added with an owner (any Object: a component, a view object) is dropped once the owner
// is destroyed, so a destroyed voice button or score group is never called. RemoveListeners(owner)
// drops an owner's actions at once (a widget rebinding itself).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace EventUtil {

template <typename... Args>
class Event {
public:
    using Action = std::function<void(Args...)>;
    void AddListener(Action action) { actions_.push_back({std::move(action), {}, false}); }
    void AddListener(const Object* owner, Action action) {
        if (!owner) return;
        actions_.push_back({std::move(action), owner->LifeToken(), true});
    }
    void RemoveListeners(const Object* owner) {
        if (!owner) return;
        auto token = owner->LifeToken();
        std::erase_if(actions_, [&](const Entry& e) {
            return e.owned && !e.owner.owner_before(token) && !token.owner_before(e.owner);
        });
    }
    void RemoveAllListeners() { actions_.clear(); }
    // Calls a snapshot, so an action may add or remove listeners safely; actions whose owner has
    // died are skipped (and forgotten).
    void Invoke(Args... args) const {
        std::erase_if(actions_, [](const Entry& e) { return e.owned && e.owner.expired(); });
        auto snapshot = actions_;
        for (auto& e : snapshot)
            if (e.action && !(e.owned && e.owner.expired())) e.action(args...);
    }
    // Actions that may still be called (those of dead owners do not count).
    size_t Count() const {
        size_t n = 0;
        for (auto& e : actions_) n += !(e.owned && e.owner.expired());
        return n;
    }

private:
    struct Entry {
        Action action;
        std::weak_ptr<void> owner;
        bool owned;
    };
    mutable std::vector<Entry> actions_;
};

using EventVoid = Event<>;
using EventBool = Event<bool>;
using EventInt = Event<int>;
using EventFloat = Event<float>;
using EventString = Event<std::string>;

}  // namespace EventUtil
