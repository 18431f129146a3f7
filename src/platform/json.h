#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Records are written with their keys in declared order, so every stored form uses ordered_json.
using Json = nlohmann::ordered_json;

// Parses a document; absent (never an exception) when the text is not JSON.
inline std::optional<Json> ParseJson(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}
