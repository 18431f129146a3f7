#pragma once

#include <functional>
#include <map>
#include <string>

#include "audio/sound_manager.h"

// The verbs that code and scene events apply to a sound id.
enum class SoundControllerBehaviour { PlayOneShot = 0, Play = 1, PlayLoop = 2, Stop = 3, Pause = 4, Resume = 5 };

// The entry point for every sound of the program: a short text id ("4.0", "24.1") and a verb.
// The id table is built from the live manager, and rebuilt when another manager becomes the
// live one, so that an id never reaches a destroyed manager.
class SoundController {
public:
    static inline Ref<SoundManager> manager;                       // the manager the id table was built from
    static inline bool hasSet = false;                             // the id table is built
    static inline std::map<std::string, int> referenceDictionary;  // id → row of manager->reference
    // Sees every call, before the id is looked up (tests and automation record the sounds played).
    static inline std::function<void(SoundControllerBehaviour, const std::string&)> callWatch;

    // Builds the id table from the live manager when it is not built for that manager; with no
    // live manager, marks it not built. Returns hasSet.
    static bool SetController();
    // Unknown, empty ids and calls before the table is built do nothing.
    static void CallSound(SoundControllerBehaviour behaviour, const std::string& id);
    // For scene events that pass the verb as a number; outside 0..5 nothing happens.
    static void CallSound(int behaviour, const std::string& id);
    static void SoundBehaviour(const SoundReference& sound, SoundControllerBehaviour behaviour);
    // The source an id names, or null.
    static AudioSource* GetSound(const std::string& id);

private:
    static const SoundReference* Row(const std::string& id);  // null: unknown id or no table
    static AudioSource* SourceOf(const SoundReference& sound);
};
