#include "catalogue/record_json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The DOM parser picks the fastest kernel for the processor at run time and validates the whole
// document first; walking its tape into records then cannot fail. A value of the wrong kind only
// leaves the field at its default, as the tree reader in record_json.h does.
template <typename T>
bool ReadValue(element v, T& out);

template <JsonRecord T, size_t... I>
void ReadField(size_t index, element value, T& out, std::index_sequence<I...>) {
    constexpr auto fields = T::Fields();
    (void)((index == I ? (ReadValue(value, out.*(std::get<I>(fields).member)), true) : false) || ...);
}

template <JsonRecord T>
void ReadRecord(simdjson::dom::object object, T& out) {
    constexpr size_t count = std::tuple_size_v<decltype(T::Fields())>;
    static const auto names = std::apply(
        [](auto... f) { return std::array<std::string_view, count>{std::string_view(f.name)...}; }, T::Fields());
    // Keys mostly come in declared order (every writer of ours keeps it): try the next one first.
    size_t next = 0;
    for (auto [key, value] : object) {
        size_t index = next < count && names[next] == key
                           ? next
                           : static_cast<size_t>(std::find(names.begin(), names.end(), key) - names.begin());
        if (index == count) continue;  // an unknown key
        ReadField(index, value, out, std::make_index_sequence<count>{});
        next = index + 1;
    }
}

template <typename T>
bool ReadValue(element v, T& out) {
    element_type type = v.type();
    if constexpr (std::is_same_v<T, std::string>) {
        if (type != element_type::STRING) return false;
        out.assign(std::string_view(v));
    } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
        double d;
        if (v.get_double().get(d)) return false;
        int i = d >= -2147483648.0 && d <= 2147483647.0 ? static_cast<int>(d) : 0;
        out = static_cast<T>(i);
    } else if constexpr (record_json::IsVector<T>::value) {
        if (type != element_type::ARRAY) return false;
        simdjson::dom::array array(v);
        out.clear();
        out.reserve(array.size());
        for (element e : array)
            if (!ReadValue(e, out.emplace_back())) out.pop_back();
    } else if constexpr (requires { typename T::element_type; }) {
        auto p = std::make_shared<typename T::element_type>();
        if (!ReadValue(v, *p)) return false;
        out = std::move(p);
    } else {
        if (type != element_type::OBJECT) return false;
        ReadRecord(simdjson::dom::object(v), out);
    }
    return true;
}

template <JsonRecord T>
std::optional<T> ReadDocument(std::string_view text, std::string* error) {
    // One parser per thread: it keeps its buffers between documents.
    thread_local simdjson::dom::parser parser;
    element doc;
    if (auto e = parser.parse(text.data(), text.size()).get(doc)) {
        if (error) *error = simdjson::error_message(e);
        return std::nullopt;
    }
    if (doc.type() != element_type::OBJECT) {
        if (error) *error = "the document is not a JSON object";
        return std::nullopt;
    }
    T out;
    ReadRecord(simdjson::dom::object(doc), out);
    return out;
}

}  // namespace

std::optional<GameData> ReadGameData(std::string_view text, std::string* error) {
    return ReadDocument<GameData>(text, error);
}

std::optional<InternalData> ReadInternalData(std::string_view text, std::string* error) {
    return ReadDocument<InternalData>(text, error);
}

std::string WriteGameData(const GameData& data) {
    // Texts from outside may hold broken UTF-8: write a replacement character, never throw.
    return Json(data).dump(-1, ' ', false, Json::error_handler_t::replace);
}
