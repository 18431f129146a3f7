#include "content/sync/storage_path.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "content/sync/download_manager.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "support/log_manager.h"

namespace fs = std::filesystem;

namespace {

bool HasParentSegment(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// `inner` lies strictly below `folder` (both normalised, absolute or both relative).
bool Below(const fs::path& folder, const fs::path& inner) {
    auto f = folder.begin(), i = inner.begin();
    for (; f != folder.end(); ++f, ++i) {
        if (f->empty()) continue;  // a trailing separator of the folder
        if (i == inner.end() || *f != *i) return false;
    }
    return i != inner.end() && !i->empty();
}

// The settings store (which holds the stored catalogue), its journal files and the diagnostic
// log share the folder with the media files: no media path may name them.
bool NamesOwnFile(const fs::path& file, bool resolved) {
    const std::string& store = Prefs::Path();
    std::vector<std::string> own{LogManager::GetLocalLogPath()};
    if (!store.empty())
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) own.push_back(store + suffix);
    for (auto& path : own) {
        std::error_code ec;
        fs::path named = resolved ? fs::weakly_canonical(path, ec) : fs::absolute(path, ec).lexically_normal();
        if (!ec && named == file) return true;
    }
    return false;
}

}  // namespace

namespace storage_path {

bool IsInside(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.find('\0') != std::string::npos) return false;
    if (HasParentSegment(relativePath)) return false;
    // Absolute first: a folder given as "." normalises to "." while its files lose the prefix.
    std::error_code ec;
    fs::path folder = fs::absolute(Application::persistentDataPath(), ec).lexically_normal();
    fs::path file = fs::absolute(DownloadManager::BindAssetPath(relativePath), ec).lexically_normal();
    if (ec) return false;
    return Below(folder, file) && !NamesOwnFile(file, false);
}

bool IsInsideResolved(const std::string& relativePath) {
    if (!IsInside(relativePath)) return false;
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(Application::persistentDataPath(), ec);
    if (ec) return false;
    fs::path file = fs::weakly_canonical(DownloadManager::BindAssetPath(relativePath), ec);
    return !ec && Below(folder, file) && !NamesOwnFile(file, true);
}

}  // namespace storage_path
