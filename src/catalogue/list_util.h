#pragma once

// Random picks, shuffles, unions and membership tests over lists of any element type. Element
// equality is the type's own operator== (identity for shared records).

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/random.h"

class ListUtil {
public:
    // Removes a uniformly drawn element and returns it; the type's default for an absent list.
    // The list must not be empty.
    template <typename T>
    static T GetRandomContent(std::vector<T>& l) {
        int index = Random::Range(0, static_cast<int>(l.size()));
        T out = std::move(l[static_cast<size_t>(index)]);
        l.erase(l.begin() + index);
        return out;
    }
    template <typename T>
    static T GetRandomContent(std::vector<T>* l) {
        return l ? GetRandomContent(*l) : T{};
    }

    // A new list with the elements in random order (uniform over all orders); `l` is unchanged.
    // The last pick draws no random number.
    template <typename T>
    static std::vector<T> Shuffle(const std::vector<T>& l) {
        std::vector<T> work = l, out;
        out.reserve(work.size());
        while (!work.empty()) {
            int index = work.size() == 1 ? 0 : Random::Range(0, static_cast<int>(work.size()));
            out.push_back(std::move(work[static_cast<size_t>(index)]));
            work.erase(work.begin() + index);
        }
        return out;
    }

    // The elements of every list in order; without `canRepeted`, each value once at its first place.
    template <typename T>
    static std::vector<T> Plus(const std::vector<std::vector<T>>& lists, bool canRepeted) {
        std::vector<T> out;
        for (auto& list : lists)
            for (auto& e : list) Add(out, e, canRepeted);
        return out;
    }
    // The same over shared lists, skipping absent ones.
    template <typename T>
    static std::vector<T> Plus(const std::vector<std::shared_ptr<std::vector<T>>>& lists, bool canRepeted) {
        std::vector<T> out;
        for (auto& list : lists)
            if (list)
                for (auto& e : *list) Add(out, e, canRepeted);
        return out;
    }

    // Appends `content` unless `canRepeted` is false and the list already holds it.
    template <typename T>
    static void Add(std::vector<T>& list, const T& content, bool canRepeted) {
        if (canRepeted || std::find(list.begin(), list.end(), content) == list.end()) list.push_back(content);
    }

    // Every element of `content` is in `list` (true for an empty `content`).
    template <typename T>
    static bool ContainsAll(const std::vector<T>& list, const std::vector<T>& content) {
        return std::all_of(content.begin(), content.end(), [&](const T& e) { return Has(list, e); });
    }
    // At least one element of `content` is in `list` (false for an empty `content`).
    template <typename T>
    static bool ContainsAnyOne(const std::vector<T>& list, const std::vector<T>& content) {
        return std::any_of(content.begin(), content.end(), [&](const T& e) { return Has(list, e); });
    }

private:
    template <typename T>
    static bool Has(const std::vector<T>& list, const T& e) {
        return std::find(list.begin(), list.end(), e) != list.end();
    }
};
