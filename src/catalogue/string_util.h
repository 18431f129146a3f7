#pragma once

// Cutting texts at marker characters and wrapping question texts. Texts are UTF-8; characters
// are counted and compared as code points.

#include <string>

class StringUtil {
public:
    // The characters between the first `start` and the first `end` after it, further `start`s left
    // out; empty when an `end` comes first, the rest of the text when no `end` follows.
    static std::string GetContent(const std::string& text, char32_t start, char32_t end);
    // The characters before the first `flag` (all when none), spaces removed with `removeSpace`.
    static std::string GetBeforeContent(const std::string& text, char32_t flag, bool removeSpace);
    // The characters after the first `flag`, every later `flag` left out; empty when none.
    static std::string GetAfterContent(const std::string& text, char32_t flag);
    // `text` without the first occurrence of `toRemove`.
    static std::string RemoveContentFromString(const std::string& text, const std::string& toRemove);
    // Line breaks removed, then a break in place of the first space after at least
    // `lineCharCount` characters of each line; words are never cut.
    static std::string SplitQuestionLabel(const std::string& text, int lineCharCount);

    // UTF-8 to code points and back; a broken byte reads as U+FFFD.
    static std::u32string ToCodePoints(const std::string& text);
    static std::string FromCodePoints(const std::u32string& text);
};
