#pragma once

#include <functional>
#include <string>
#include <vector>

// Typed event lists: actions are called in the order they were added.
namespace EventUtil {

template <typename... Args>
class Event {
public:
    using Action = std::function<void(Args...)>;
    void AddListener(Action action) { actions_.push_back(std::move(action)); }
    void RemoveAllListeners() { actions_.clear(); }
    // Calls a snapshot, so an action may add or remove listeners safely.
    void Invoke(Args... args) const {
        auto snapshot = actions_;
        for (auto& a : snapshot)
            if (a) a(args...);
    }
    size_t Count() const { return actions_.size(); }

private:
    std::vector<Action> actions_;
};

using EventVoid = Event<>;
using EventBool = Event<bool>;
using EventInt = Event<int>;
using EventFloat = Event<float>;
using EventString = Event<std::string>;

}  // namespace EventUtil
