#pragma once

#include <string>
#include <vector>

#include "audio/sound_manager.h"

// One sound of the game scene: the id the code plays it by, the packaged clip behind it
// ("sound/game/click") and the kind of source that plays it.
struct GameSound {
    std::string id;
    std::string resource;
    SoundType type = SoundType::EFFECTS;
};

// Every sound the game scene plays by id: music loops on MUSIC sources, the control sounds on
// BUTTONS sources (never muted), jingles and effects on EFFECTS sources. The last rows ("star",
// "step", "pull") are ids for scene data such as the standings' background sounds.
const std::vector<GameSound>& GameSounds();

// The sound table rows for GameSounds(), in the same order: each row's `targetId` is its place
// among the rows of its type, so the scene makes one source per row, in row order per type.
std::vector<SoundReference> GameSoundReferences();
