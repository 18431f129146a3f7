/*
 * Resolves a sound id to an AudioSource and applies a verb to it through the live SoundManager.
 * SetController maps each id to its row in the manager's reference table; CallSound finds the row,
 * SourceOf turns its type and targetId into a source, and SoundBehaviour picks the manager call.
 * SoundManager::Awake builds the table, so ids work from then on.
 */
#include "audio/sound_controller.h"

#include "support/log_manager.h"

bool SoundController::SetController() {
    SoundManager* live = SoundManager::Instance();
    if (!live) {
        hasSet = false;
        return hasSet;
    }
    // Built once per manager: a replacing manager gets its own table.
    if (hasSet && manager == live) return hasSet;
    manager = live;
    // Rows of a former manager must go first, since emplace keeps an existing entry and the old
    // row numbers may not fit the new table.
    referenceDictionary.clear();
    for (size_t i = 0; i < live->reference.size(); ++i) {
        const std::string& id = live->reference[i].id;
        // The first row with an id wins; later ones are only logged.
        if (!referenceDictionary.emplace(id, static_cast<int>(i)).second)
            LogManager::PrintLog("SoundController: the sound id \"" + id + "\" is in the table twice; row " +
                                     std::to_string(i) + " is ignored",
                                 true);
    }
    hasSet = true;
    return hasSet;
}

const SoundReference* SoundController::Row(const std::string& id) {
    // `manager` is tested as well as hasSet, because the manager may have been destroyed since the
    // table was built.
    if (id.empty() || !hasSet || !manager) return nullptr;
    auto it = referenceDictionary.find(id);
    return it == referenceDictionary.end() ? nullptr : &manager->reference[static_cast<size_t>(it->second)];
}

void SoundController::CallSound(SoundControllerBehaviour behaviour, const std::string& id) {
    if (callWatch) callWatch(behaviour, id);
    if (const SoundReference* row = Row(id)) SoundBehaviour(*row, behaviour);
}

void SoundController::CallSound(int behaviour, const std::string& id) {
    // Checked before the cast, so SoundBehaviour's switch gets only the six listed verbs.
    if (behaviour < 0 || behaviour > 5) return;
    CallSound(static_cast<SoundControllerBehaviour>(behaviour), id);
}

AudioSource* SoundController::SourceOf(const SoundReference& sound) {
    if (!manager) return nullptr;
    auto sources = manager->SourcesOf(sound.type);
    // targetId is a position within the sources of the sound's own type: with three music sources,
    // 0 to 2 are valid and 3 is logged and gives null.
    if (sound.targetId < 0 || sound.targetId >= static_cast<int>(sources.size())) {
        LogManager::PrintLog("SoundController: the sound \"" + sound.id + "\" names source " +
                                 std::to_string(sound.targetId) + " of " + std::to_string(sources.size()),
                             true);
        return nullptr;
    }
    return sources[static_cast<size_t>(sound.targetId)].Get();
}

void SoundController::SoundBehaviour(const SoundReference& sound, SoundControllerBehaviour behaviour) {
    AudioSource* source = SourceOf(sound);
    if (!source) return;
    // Not null here, since SourceOf returns null without a manager.
    SoundManager& m = *manager;
    switch (behaviour) {
        case SoundControllerBehaviour::PlayOneShot: m.PlayOneShotSoundFromSource(source, sound.type); break;
        case SoundControllerBehaviour::Play: m.PlaySoundFromSource(source, sound.type, false); break;
        case SoundControllerBehaviour::PlayLoop: m.PlaySoundFromSource(source, sound.type, true); break;
        case SoundControllerBehaviour::Stop: m.StopSoundFromSouce(source, sound.type); break;
        case SoundControllerBehaviour::Pause: m.PauseSoundFromSource(source, sound.type); break;
        case SoundControllerBehaviour::Resume: m.UnPauseSoundFromSource(source, sound.type); break;
    }
}

AudioSource* SoundController::GetSound(const std::string& id) {
    const SoundReference* row = Row(id);
    return row ? SourceOf(*row) : nullptr;
}
