#include "catalogue/record_json.h"

#include <simdjson.h>

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The DOM parser picks the fastest kernel for the processor at run time and validates the whole
// document first; walking its tape into records then cannot fail. A value of the wrong kind only
// leaves the field at its default, as the tree reader in record_json.h does.
template <typename T>
bool ReadValue(element v, T& out);

template <JsonRecord T>
void ReadRecord(simdjson::dom::object object, T& out) {
    for (auto [key, value] : object) {
        std::apply(
            [&](auto... f) { (void)((key == f.name ? (ReadValue(value, out.*(f.member)), true) : false) || ...); },
            T::Fields());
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
        for (element e : array) {
            typename T::value_type item{};
            if (ReadValue(e, item)) out.push_back(std::move(item));
        }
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
