#include "catalogue/record_json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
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
    // A parser of its own: its buffers (some fifteen times the document) go with it, where a
    // kept one would hold a megabyte for the rest of the run after a single catalogue.
    simdjson::dom::parser parser;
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

namespace {

// The writer gives the bytes of Json(record).dump() without building the tree: the stored
// catalogue is written after every downloaded item.
void WriteText(std::string& out, std::string_view text) {
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        // Broken UTF-8 from outside: the tree writer's replacement characters, never a throw.
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the characters not yet copied, which need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

template <typename T>
void WriteValue(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        WriteText(out, v);
    } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(v)).ptr;
        out.append(digits, end);
    } else if constexpr (record_json::IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (auto& e : v) {
            if constexpr (requires { typename std::decay_t<decltype(e)>::element_type; })
                if (!e) continue;  // absent records are not written
            if (!first) out += ',';
            first = false;
            WriteValue(out, e);
        }
        out += ']';
    } else if constexpr (requires { typename T::element_type; }) {
        if (v)
            WriteValue(out, *v);
        else if constexpr (record_json::IsVector<typename T::element_type>::value)
            out += "[]";
        else
            out += "null";
    } else {
        out += '{';
        bool first = true;
        std::apply(
            [&](auto... f) {
                ((out += first ? "\"" : ",\"", first = false, out += f.name,
                  out += "\":", WriteValue(out, v.*(f.member))),
                 ...);
            },
            T::Fields());
        out += '}';
    }
}

}  // namespace

std::string WriteGameData(const GameData& data) {
    std::string out;
    out.reserve(1 << 16);
    WriteValue(out, data);
    return out;
}
