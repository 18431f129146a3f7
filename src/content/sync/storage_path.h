#pragma once

// Guards on server-relative media paths: a path from the content server may only name a file
// inside the persistent data folder, so nothing is fetched, written or deleted anywhere else.

#include <string>

namespace storage_path {

// The path has no ".." segment, no NUL, and its storage path lies inside the persistent data
// folder and is neither one of the settings store's files nor the log, by the text alone (cheap:
// used for every existence test).
bool IsInside(const std::string& relativePath);
// As IsInside, and also once the links already on the device are followed (before writing or
// deleting).
bool IsInsideResolved(const std::string& relativePath);

}  // namespace storage_path
