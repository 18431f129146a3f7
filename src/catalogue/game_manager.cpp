/*
 * Keeps the settings and the catalogue in function-local statics and publishes one component as
 * their host. Awake claims the instance pointer and empties both stores, Start then asks for the
 * catalogue load, and the load's callback hands its result to SetData. config() and data() work
 * without an instance, but loading needs one, because the load runs as a routine on it. Two path
 * helpers map media paths to the device folder or to packaged resource names.
 */
#include "catalogue/game_manager.h"

#include <cctype>

#include "platform/application.h"
#include "platform/gfx/camera.h"
#include "platform/view_object.h"
#include "support/log_manager.h"

namespace {

GameManager* instance = nullptr;

GameplayConfig& Settings() {
    static GameplayConfig config;
    return config;
}

GameData& Catalogue() {
    static GameData data;
    return data;
}

// One left-to-right pass: "///" becomes "//".
std::string CollapseDoubleSlashes(const std::string& uri) {
    std::string out;
    out.reserve(uri.size());
    for (size_t i = 0; i < uri.size(); ++i) {
        out += uri[i];
        if (uri[i] == '/' && i + 1 < uri.size() && uri[i + 1] == '/') ++i;
    }
    return out;
}

bool IsResourcesFolder(const std::string& piece) {
    static constexpr std::string_view name = "resources";
    if (piece.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(piece[i])) != name[i]) return false;
    return true;
}

}  // namespace

GameManager::~GameManager() {
    // A duplicate must not clear the pointer that belongs to the surviving object.
    if (instance == this) instance = nullptr;
}

GameManager* GameManager::Instance() { return instance; }

GameplayConfig& GameManager::config() { return Settings(); }

GameData& GameManager::data() { return Catalogue(); }

GameData GameManager::Data() { return GameData(Catalogue()); }

// Assigns into the same static object, so references from data() and the viewData pointer stay
// valid; references to elements of its former lists do not.
void GameManager::SetData(GameData value) { Catalogue() = std::move(value); }

void GameManager::LoadingGameData() {
    // viewData points at the catalogue's storage, so it follows every replacement.
    GameData::LoadingData("", [](GameData loaded) { SetData(std::move(loaded)); });
}

void GameManager::ResetGameData() {
    // Readers see an empty catalogue from here until the load's callback runs.
    SetData(GameData());
    LoadingGameData();
}

std::string GameManager::GetExtenalAssetPath(const std::string& uri, bool /*appendExtension*/) {
    std::string path = CollapseDoubleSlashes(uri);
    // An empty path names the folder itself rather than failing.
    if (!path.empty() && path[0] == '/') return Application::persistentDataPath() + path;
    return Application::persistentDataPath() + "/" + path;
}

std::string GameManager::GetInternalAssetPath(const std::string& uri, bool appendExtension) {
    std::string path = CollapseDoubleSlashes(uri);
    std::string out;
    bool afterResources = false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string piece = path.substr(start, end - start);
        if (afterResources)
            out += piece + "/";
        else
            afterResources = IsResourcesFolder(piece);
        start = end + 1;
    }
    if (appendExtension) {
        // Each kept piece was added with a slash after it: "Assets/Resources/img/a.png" has become
        // "img/a.png/", and the last slash goes here.
        if (!out.empty()) out.pop_back();
        return out;
    }
    size_t dot = out.find('.');
    return dot == std::string::npos ? out : out.substr(0, dot);
}

void GameManager::Awake() {
    if (instance && instance != this) {
        // Start checks this flag, so a duplicate that still reaches it does not load the catalogue
        // a second time.
        duplicate_ = true;
        viewObject()->Destroy();
        return;
    }
    instance = this;
    Settings() = GameplayConfig();
    SetData(GameData());
    viewConfig = &Settings();
    viewData = &Catalogue();
    LogManager::SetFileLogHost(this);
}

void GameManager::Start() {
    if (!duplicate_) LoadingGameData();
}

void GameManager::LateUpdate() {
    if (!o) return;
    // The marker lives at the canvas root, where local and world points are the same.
    Vec3 point = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
    point.z = 0;
    o->localPosition = point;
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed leaves here, which keeps the first object's pointer and log host
    // in place.
    if (instance != this) return;
    instance = nullptr;
    LogManager::SetFileLogHost(nullptr);
}
