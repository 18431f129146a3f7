#pragma once

// JSON forms of the content and catalogue records: keys are the field names in declared order
// (each record's Fields()). Reading is lenient: a missing key, or a value of another kind, leaves
// the field at its default; unknown keys are ignored. `Json j = record;` and
// `j.get<QuizData>()` work for every record through the to_json/from_json hooks below.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalogue/game_data.h"
#include "platform/json.h"

template <typename T>
concept JsonRecord = requires {
    T::Fields();
};

namespace record_json {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
void Write(Json& j, const T& v);

template <JsonRecord T>
void WriteRecord(Json& j, const T& v) {
    j = Json::object();
    std::apply([&](auto... field) { ((Write(j[field.name], v.*(field.member))), ...); }, T::Fields());
}

template <typename T>
void Write(Json& j, const T& v) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, int>) {
        j = v;
    } else if constexpr (std::is_enum_v<T>) {
        j = static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (IsVector<T>::value) {
        j = Json::array();
        for (auto& e : v) {
            Json item;
            Write(item, e);
            if (!item.is_null()) j.push_back(std::move(item));  // absent records are not written
        }
    } else if constexpr (requires { typename T::element_type; }) {
        using E = typename T::element_type;
        if (v)
            Write(j, *v);
        else if constexpr (IsVector<E>::value)
            j = Json::array();  // an absent list reads back empty
        else
            j = nullptr;
    } else {
        WriteRecord(j, v);
    }
}

// True when `j` had the kind of `v` (for lists: the elements that do not are left out).
template <typename T>
bool Read(const Json& j, T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        int i = d >= -2147483648.0 && d <= 2147483647.0 ? static_cast<int>(d) : 0;
        v = static_cast<T>(i);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        v.clear();
        v.reserve(j.size());
        for (auto& e : j) {
            typename T::value_type item{};
            if (Read(e, item)) v.push_back(std::move(item));
        }
    } else if constexpr (requires { typename T::element_type; }) {
        auto p = std::make_shared<typename T::element_type>();
        if (!Read(j, *p)) return false;
        v = std::move(p);
    } else {
        if (!j.is_object()) return false;
        std::apply(
            [&](auto... field) {
                ((j.contains(field.name) ? (void)Read(j[field.name], v.*(field.member)) : (void)0), ...);
            },
            T::Fields());
    }
    return true;
}

}  // namespace record_json

template <JsonRecord T>
void to_json(Json& j, const T& v) {
    record_json::Write(j, v);
}
template <JsonRecord T>
void from_json(const Json& j, T& v) {
    record_json::Read(j, v);
}

// Whole catalogues, read straight into records without a generic tree (the start-up load reads
// megabytes of them). Absent, with a reason in `error`, when the text is not a JSON object.
std::optional<GameData> ReadGameData(std::string_view text, std::string* error = nullptr);
std::optional<InternalData> ReadInternalData(std::string_view text, std::string* error = nullptr);
// Compact JSON of a catalogue, keys in declared order (the stored catalogue's form).
std::string WriteGameData(const GameData& data);
