/*
 * Decodes UTF-8 into code points, scans them for markers or spaces, and encodes the result again.
 * Working on code points lets a marker be any character and makes the wrapping count characters,
 * not bytes. RemoveContentFromString is the exception and works on the bytes directly. Broken
 * input becomes U+FFFD on the way in, so the scanning functions return valid UTF-8 even then.
 */
#include "catalogue/string_util.h"

std::u32string StringUtil::ToCodePoints(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character. For C3 A9, extra is 1, the lead gives 3, and the next byte makes it
        // E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // Rejects a sequence cut off by the end of the text before its bytes are read.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 0x2)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Only one byte is skipped, so a good character after a broken sequence is kept: E2 82
            // 41 reads as two U+FFFD and then "A".
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += 1 + static_cast<size_t>(extra);
    }
    return out;
}

std::string StringUtil::FromCodePoints(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Surrogates and values above 10FFFF have no UTF-8 form, so they are replaced before the
        // length is chosen.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = U'\uFFFD';
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string StringUtil::GetContent(const std::string& text, char32_t start, char32_t end) {
    std::u32string out;
    bool inside = false;
    for (char32_t c : ToCodePoints(text)) {
        // The end marker is tested first, so equal markers give an empty result. With "[" and "]",
        // "a[b[c]d" gives "bc".
        if (c == end) break;
        if (c == start)
            inside = true;
        else if (inside)
            out += c;
    }
    return FromCodePoints(out);
}

std::string StringUtil::GetBeforeContent(const std::string& text, char32_t flag, bool removeSpace) {
    std::u32string out;
    for (char32_t c : ToCodePoints(text)) {
        // The flag is tested before spaces are dropped, so a space can itself be the flag.
        if (c == flag) break;
        if (!(removeSpace && c == U' ')) out += c;
    }
    return FromCodePoints(out);
}

std::string StringUtil::GetAfterContent(const std::string& text, char32_t flag) {
    std::u32string out;
    bool after = false;
    for (char32_t c : ToCodePoints(text)) {
        if (c == flag)
            after = true;
        else if (after)
            out += c;
    }
    return FromCodePoints(out);
}

std::string StringUtil::RemoveContentFromString(const std::string& text, const std::string& toRemove) {
    if (toRemove.empty()) return text;
    // A byte search is enough: in valid UTF-8 a whole character never matches in the middle of
    // another.
    size_t at = text.find(toRemove);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + text.substr(at + toRemove.size());
}

// With a count of 4, "aaa bb cc" keeps its first space, since only 3 characters precede it, and
// breaks at the second: "aaa bb", then "cc".
std::string StringUtil::SplitQuestionLabel(const std::string& text, int lineCharCount) {
    std::u32string out;
    int n = 0;
    for (char32_t c : ToCodePoints(text)) {
        if (c == U'\n' || c == U'\r') continue;
        // The inserted break counts as the first character of the new line.
        if (n >= lineCharCount && c == U' ') {
            out += U'\n';
            n = 0;
        } else {
            out += c;
        }
        ++n;
    }
    return FromCodePoints(out);
}
