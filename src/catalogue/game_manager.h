#pragma once

// The application object: one scene component for the whole run. It holds the loaded catalogue
// (and, through gameplay, the game's settings) as process-wide values, hosts the frame routines
// of static services (the catalogue load, media loading, file logging), resolves stored and
// packaged media paths, and moves an optional pointer marker.

#include <string>

#include "catalogue/game_data.h"
#include "gameplay/gameplay_records.h"  // header-only records: no link to the gameplay library
#include "platform/component.h"
#include "platform/object.h"

class ViewObject;

class GameManager : public Component {
public:
    ~GameManager() override;

    // Scene data.
    GameVersion version = GameVersion::HOME;  // the edition the build is made for
    GameplayConfig* viewConfig = nullptr;     // the same object as config()
    GameData* viewData = nullptr;             // the same object as data()
    Ref<ViewObject> o;                        // a marker that follows the pointer; may be absent

    static GameManager* Instance();
    // The game's settings, made new when the application object is created; refilled by the
    // setup screens, read by gameplay.
    static GameplayConfig& config();
    // The loaded catalogue (plain read and write); empty until the start-up load ends.
    static GameData& data();
    // A fresh copy: new theme and record lists, shared records. Read this to filter or remove.
    static GameData Data();
    static void SetData(GameData value);
    // Loads the catalogue (packaged, then stored) and makes it data() when it arrives.
    static void LoadingGameData();
    // Empties the catalogue and loads it again (after the stored catalogue has changed).
    void ResetGameData();
    static bool usingResourceStorage() { return true; }

    // The device path of a stored media file: the persistent data folder, "/" unless `uri`
    // starts with one, and `uri` with each "//" made "/". `appendExtension` has no effect.
    static std::string GetExtenalAssetPath(const std::string& uri, bool appendExtension = false);
    // The packaged resource name of an authoring path: what follows its "resources" folder (any
    // letter case), with the extension when `appendExtension`, else cut at the first ".".
    static std::string GetInternalAssetPath(const std::string& uri, bool appendExtension);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
};
