#pragma once

// The media files of a content record, in the order the download fetches them, with what the
// download screen calls each one and the failure code the download notes for it. Shared by the
// update check (existence tests, removal, counting) and the download.

#include <string>
#include <type_traits>

#include "catalogue/content_records.h"

namespace record_media {

// One file of a record: `path` is the record's field. `counted` is false for the picture step of
// a Magic Box option, which the download runs but the checks and the removal never look at.
template <typename Path>
struct MediaFile {
    Path& path;
    std::string description;
    int code;
    bool counted = true;
};

inline std::string Described(const char* format, int i) {
    std::string text = format;
    text.replace(text.find("{0}"), 3, std::to_string(i));
    return text;
}

template <typename R>
using PathOf = std::conditional_t<std::is_const_v<R>, const std::string, std::string>;

// Calls `visit(MediaFile)` for each file of a Quiz, Magic Box or Missing Object record.
template <typename R, typename Visit>
void ForEachMediaFile(R& r, Visit&& visit) {
    using Record = std::remove_const_t<R>;
    using P = PathOf<R>;
    if constexpr (std::is_same_v<Record, QuizData>) {
        visit(MediaFile<P>{r.questionImage, "Question Image", 0});
        visit(MediaFile<P>{r.questionSound_en, "Question Sound EN", 1});
        visit(MediaFile<P>{r.questionSound_pt, "Question Sound PT", 2});
        for (int i = 0; i < static_cast<int>(r.answer.size()); ++i) {
            auto& option = r.answer[i];
            visit(MediaFile<P>{option.imageFile, Described("Answer @{0} Image", i), 10 * i + 3});
            visit(MediaFile<P>{option.soundFile_en, Described("Answer @{0} Sound EN", i), 10 * i + 4});
            visit(MediaFile<P>{option.soundFile_pt, Described("Answer @{0} Sound PT", i), 10 * i + 5});
        }
    } else if constexpr (std::is_same_v<Record, MisteryBoxData>) {
        visit(MediaFile<P>{r.questionImage, "Question Image", 0});
        for (int i = 0; i < static_cast<int>(r.tips.size()); ++i) {
            auto& tip = r.tips[i];
            visit(MediaFile<P>{tip.soundFile_en, Described("Tip @{0} Sound EN", i), i + 11});
            visit(MediaFile<P>{tip.soundFile_pt, Described("Tip @{0} Sound PT", i), i + 12});
        }
        for (int i = 0; i < static_cast<int>(r.answer.size()); ++i) {
            auto& option = r.answer[i];
            visit(MediaFile<P>{option.imageFile, Described("Answer @{0} Image", i), i + 103, false});
            visit(MediaFile<P>{option.soundFile_en, Described("Answer @{0} Sound EN", i), i + 104});
            visit(MediaFile<P>{option.soundFile_pt, Described("Answer @{0} Sound PT", i), i + 25});
        }
    } else {
        static_assert(std::is_same_v<Record, HiddenObjectData>);
        visit(MediaFile<P>{r.questionBackground, "Question Background Image", 0});
        visit(MediaFile<P>{r.questionObject, "Question Object Image", 1});
        for (int i = 0; i < static_cast<int>(r.answer.size()); ++i) {
            auto& option = r.answer[i];
            visit(MediaFile<P>{option.imageFile, Described("Answer @{0} Image", i), 10 * i + 2});
            visit(MediaFile<P>{option.soundFile_en, Described("Answer @{0} Sound EN", i), 10 * i + 3});
            visit(MediaFile<P>{option.soundFile_pt, Described("Answer @{0} Sound PT", i), 10 * i + 4});
        }
    }
}

// The checks' view: the non-empty paths that the removal lists, in its order.
template <typename R, typename Visit>
void ForEachStoredPath(const R& r, Visit&& visit) {
    ForEachMediaFile(r, [&](const auto& file) {
        if (file.counted && !file.path.empty()) visit(file.path);
    });
}

}  // namespace record_media
