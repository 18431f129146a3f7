#pragma once

// Building a subtree the one way scenes are built: inactive while it is filled, then activated
// once whole, so that every "when created" step (Awake) and OnEnable below it already sees the
// fields, children and siblings the builder set.
//
//   ViewObject* panel = Build(parent, "Panel", [&](ViewObject* root) {
//       auto* screen = root->AddComponent<GuiScreenHome>();
//       screen->playButton = MakeButton(root, "Play");   // Awake runs after this line
//   });
//
//   // A builder that returns the struct of its parts: Build returns what the function returns.
//   HomeParts parts = Build(parent, "Home", [&](ViewObject* root) { return HomeParts{...}; });
//
// Builds nest: an inner Build under an outer one wakes nothing until the outer one ends. Under an
// inactive parent the subtree wakes when the parent is activated. BuildHidden leaves the root
// inactive (a popup that starts hidden): it wakes on its first activation, as a scene object
// saved inactive does.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/view_object.h"

template <typename Fn>
auto BuildHidden(ViewObject* parent, std::string name, Fn&& fn) {
    ViewObject* root = ViewObject::Create(std::move(name), parent);
    root->SetActive(false);
    if constexpr (std::is_void_v<std::invoke_result_t<Fn, ViewObject*>>) {
        std::forward<Fn>(fn)(root);
        return root;
    } else {
        return std::forward<Fn>(fn)(root);
    }
}

template <typename Fn>
auto Build(ViewObject* parent, std::string name, Fn&& fn) {
    ViewObject* root = nullptr;
    auto wrapped = [&](ViewObject* r) {
        root = r;
        return std::forward<Fn>(fn)(r);
    };
    if constexpr (std::is_void_v<std::invoke_result_t<Fn, ViewObject*>>) {
        BuildHidden(parent, std::move(name), wrapped);
        root->SetActive(true);
        return root;
    } else {
        auto result = BuildHidden(parent, std::move(name), wrapped);
        root->SetActive(true);
        return result;
    }
}
