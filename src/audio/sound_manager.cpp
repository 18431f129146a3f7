/*
 * Holds the game's audio sources in groups by SoundType and controls their volume, mute and
 * playback. Volumes and mute flags are loaded from Prefs in Awake and written back in OnDestroy. A
 * source's volume is computed from its type's level, the master level and, for music, a warning
 * factor, and is refreshed before each playback verb. One manager is live at a time, and
 * SoundController reaches sources through it by row and index, while the ByName methods search by
 * object name.
 */
#include "audio/sound_manager.h"

#include <algorithm>

#include "audio/sound_controller.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/view_object.h"

namespace {
Ref<SoundManager> live;
}

SoundManager::SoundManager(Settings settings)
    : buttonsSource(std::move(settings.buttonsSource)),
      effectsSource(std::move(settings.effectsSource)),
      musicsSource(std::move(settings.musicsSource)),
      reference(std::move(settings.reference)) {}

SoundManager::~SoundManager() = default;

SoundManager* SoundManager::Instance() { return live.Get(); }

void SoundManager::Awake() {
    // A newly awakened manager replaces the former one, whose whole object is destroyed.
    if (SoundManager* old = Instance(); old && old != this) old->viewObject()->Destroy();
    live = this;
    LoadingSoundPrefs();
    // Must follow the assignment of `live`, because SetController builds its table from
    // Instance().
    SoundController::SetController();
}

void SoundManager::OnDestroy() {
    SaveSoundPrefs();
    // A manager that was already replaced must not clear its successor or reset the successor's
    // warning.
    if (Instance() == this) {
        live = nullptr;
        warningFactor = 1;
    }
}

std::vector<Ref<AudioSource>> SoundManager::SourcesOf(SoundType type) const {
    switch (type) {
        case SoundType::EFFECTS: {
            std::vector<Ref<AudioSource>> all(effectsSource);
            // Added sources come after the fixed ones, so the targetId of a fixed source never
            // shifts: with five fixed effects, the first added source is index 5.
            all.insert(all.end(), dinamicSources.begin(), dinamicSources.end());
            return all;
        }
        case SoundType::BUTTONS: return buttonsSource;
        case SoundType::MUSIC: return musicsSource;
    }
    return {};
}

// Effects and buttons share one level, so there is no separate button volume to store.
float SoundManager::LoadVolumeFromType(SoundType type) {
    switch (type) {
        case SoundType::EFFECTS:
        case SoundType::BUTTONS: return fxVolume;
        case SoundType::MUSIC: return musicVolume;
    }
    return 1;
}

void SoundManager::LoadingSoundPrefs() {
    // With nothing stored yet, all levels start at full and both groups start unmuted.
    fxVolume = Prefs::GetFloat("fxSound", 1);
    musicVolume = Prefs::GetFloat("musicSound", 1);
    masterVolume = Prefs::GetFloat("masterSound", 1);
    UpdateAllAudioSourceVolume();
    // Goes through MuteSound and UnmuteSound so that the flag and the sources are set together.
    if (Prefs::GetInt("musicMuted", 0) == 1)
        MuteSound(false);
    else
        UnmuteSound(false);
    if (Prefs::GetInt("effectsMuted", 0) == 1)
        MuteSound(true);
    else
        UnmuteSound(true);
    Prefs::Save();
}

void SoundManager::SaveSoundPrefs() {
    Prefs::SetFloat("masterSound", masterVolume);
    Prefs::SetFloat("musicSound", musicVolume);
    Prefs::SetFloat("fxSound", fxVolume);
    Prefs::SetInt("musicMuted", musicMuted ? 1 : 0);
    Prefs::SetInt("effectsMuted", effectsMuted ? 1 : 0);
    Prefs::Save();
}

void SoundManager::SetAll(const std::vector<Ref<AudioSource>>& sources, float volume) {
    // The lists may hold empty references, which are skipped.
    for (auto& s : sources)
        if (s) s->SetVolume(volume);
}

void SoundManager::MuteAll(const std::vector<Ref<AudioSource>>& sources, bool mute) {
    for (auto& s : sources)
        if (s) s->SetMute(mute);
}

float SoundManager::SourceVolume(SoundType type, float typeVolume) {
    // With type level 0.8, master 0.5 and a warning on, music gets 0.8 * 0.5 * 0.75 = 0.3, while
    // an effect gets 0.4.
    return typeVolume * masterVolume * (type == SoundType::MUSIC ? warningFactor : 1.0f);
}

void SoundManager::UpdateAllAudioSourceVolume() {
    for (SoundType type : {SoundType::EFFECTS, SoundType::BUTTONS, SoundType::MUSIC})
        SetAll(SourcesOf(type), SourceVolume(type, LoadVolumeFromType(type)));
}

void SoundManager::ChangeMasterVolume(float value) {
    masterVolume = std::clamp(value, 0.0f, 1.0f);
    UpdateAllAudioSourceVolume();
}

// Stores the clamped level without the master or warning factor, which are applied only on the way
// to the sources. EFFECTS and BUTTONS both write fxVolume, but only the sources of `type` change
// at once; the others pick up the level at their next playback verb.
void SoundManager::ChangeAudioSourceVolume(SoundType type, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    (type == SoundType::MUSIC ? musicVolume : fxVolume) = value;
    UpdateAudioSourceVolume(type, value);
}

void SoundManager::UpdateAudioSourceVolume(SoundType type, float value) {
    SetAll(SourcesOf(type), SourceVolume(type, value));
}

void SoundManager::UpdateExternalSourceVolume(AudioSource* source, SoundType type) {
    if (source) source->SetVolume(SourceVolume(type, LoadVolumeFromType(type)));
}

void SoundManager::PlayOneShotSoundFromSource(AudioSource* source, SoundType type) {
    if (!source) return;
    // Applied before each verb because the source may not belong to any list here and so may have
    // missed earlier volume changes.
    UpdateExternalSourceVolume(source, type);
    source->PlayOneShot(source->clip());
}

void SoundManager::PlaySoundFromSource(AudioSource* source, SoundType type, bool loop) {
    if (!source) return;
    UpdateExternalSourceVolume(source, type);
    source->SetLoop(loop);
    source->Play();
}

void SoundManager::StopSoundFromSouce(AudioSource* source, SoundType type) {
    if (!source) return;
    UpdateExternalSourceVolume(source, type);
    source->Stop();
}

void SoundManager::PauseSoundFromSource(AudioSource* source, SoundType type) {
    if (!source) return;
    UpdateExternalSourceVolume(source, type);
    source->Pause();
}

void SoundManager::UnPauseSoundFromSource(AudioSource* source, SoundType type) {
    if (!source) return;
    UpdateExternalSourceVolume(source, type);
    source->UnPause();
}

// Muting leaves the stored volumes alone, so unmuting brings back the level in force, including
// changes made in the meantime.
void SoundManager::MuteSound(bool effects) {
    (effects ? effectsMuted : musicMuted) = true;
    MuteAll(effects ? effectsSource : musicsSource, true);
}

void SoundManager::UnmuteSound(bool effects) {
    (effects ? effectsMuted : musicMuted) = false;
    MuteAll(effects ? effectsSource : musicsSource, false);
}

void SoundManager::SetMuteSoundState(bool effect, bool state) {
    if (state)
        MuteSound(effect);
    else
        UnmuteSound(effect);
}

void SoundManager::AddDinamicSource(AudioSource* source) {
    // Adding a null source or one already in this list changes nothing, so SourcesOf does not gain
    // repeats from it.
    if (!source || std::find(dinamicSources.begin(), dinamicSources.end(), source) != dinamicSources.end()) return;
    dinamicSources.emplace_back(source);
    source->SetVolume(fxVolume);
    source->SetMute(effectsMuted);
}

// Lowers the music to three quarters during a warning. Only the factor changes and musicVolume
// stays as it was, so SaveSoundPrefs never stores the lowered level. Repeating a call with true
// does not lower the music further.
void SoundManager::SetWarning(bool state) {
    SoundManager* manager = Instance();
    if (state) warningVolume = musicVolume;
    if (!manager) return;
    warningFactor = state ? 0.75f : 1.0f;
    manager->UpdateAudioSourceVolume(SoundType::MUSIC, musicVolume);
}

template <typename Action>
void SoundManager::ForEachNamed(const std::string& name, SoundType type, Action action) {
    // Acts on every source whose object has the name, not just the first. SourcesOf returns a
    // copy, so the action runs over a fixed list.
    for (auto& s : SourcesOf(type))
        if (s && s->viewObject()->name == name) action(s.Get());
}

void SoundManager::PlaySoundFromSourceByName(const std::string& name, SoundType type, bool loop) {
    ForEachNamed(name, type, [&](AudioSource* s) {
        // Needed for the one-shot branch, which does not touch the loop flag itself and would
        // leave one set by an earlier looping call.
        s->SetLoop(loop);
        if (loop)
            PlaySoundFromSource(s, type, true);
        else
            PlayOneShotSoundFromSource(s, type);
    });
}

void SoundManager::PlayRandomSoundFromSourceByName(const std::vector<std::string>& names, SoundType type,
                                                   int probability, bool loop) {
    const int count = static_cast<int>(names.size());
    // `probability` is the number of silent outcomes added to the names, so a higher value makes a
    // sound rarer: two names and 3 give draws 0 to 4, of which 0 and 1 play, two chances in five.
    // With 0, one of the names is always chosen.
    const int r = Random::Range(0, probability + count);
    // Also covers an empty list, where count is 0 and no draw passes.
    if (r >= 0 && r < count) PlaySoundFromSourceByName(names[static_cast<size_t>(r)], type, loop);
}

void SoundManager::StopSoundFromSourceByName(const std::string& name, SoundType type) {
    ForEachNamed(name, type, [&](AudioSource* s) { StopSoundFromSouce(s, type); });
}

void SoundManager::PauseSoundFromSourceByName(const std::string& name, SoundType type) {
    ForEachNamed(name, type, [&](AudioSource* s) { PauseSoundFromSource(s, type); });
}

void SoundManager::UnPauseSoundFromSourceByName(const std::string& name, SoundType type) {
    ForEachNamed(name, type, [&](AudioSource* s) { UnPauseSoundFromSource(s, type); });
}
