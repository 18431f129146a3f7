#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/object.h"

enum class SoundType { EFFECTS = 0, BUTTONS = 1, MUSIC = 2 };

// One row of the sound table (scene data): `id` names source `targetId` of the sources of `type`.
struct SoundReference {
    std::string name;  // for the authors only
    int targetId = 0;
    std::string id;
    SoundType type = SoundType::EFFECTS;
};

// Plays every music, effect and button sound of the game, and keeps the master, music and
// effects volumes and the two mute flags in the settings store ("masterSound", "musicSound",
// "fxSound", "musicMuted", "effectsMuted"): read when created, written when destroyed.
// The newest manager wins: creating one destroys the view object of the one that was live.
class SoundManager : public Component {
public:
    // Scene settings, given at creation because the settings and the id table are read then.
    struct Settings {
        std::vector<Ref<AudioSource>> buttonsSource, effectsSource, musicsSource;
        std::vector<SoundReference> reference;
    };
    SoundManager() = default;
    explicit SoundManager(Settings settings);
    ~SoundManager() override;

    // Shared state.
    static inline bool musicMuted = false;
    static inline bool effectsMuted = false;
    static inline float fxVolume = 1;
    static inline float musicVolume = 1;
    static inline float masterVolume = 1;
    static inline float warningVolume = 1;  // the music volume saved while a warning popup is up
    // Temporary factor on the music sources while a warning is up (0.75), else 1. It is never
    // folded into musicVolume, so the stored "musicSound" cannot keep the reduction.
    static inline float warningFactor = 1;

    std::vector<Ref<AudioSource>> buttonsSource, effectsSource, musicsSource;
    std::vector<SoundReference> reference;         // the sound table
    std::vector<Ref<AudioSource>> dinamicSources;  // registered at run time (the media loader's)

    // The live manager, or null.
    static SoundManager* Instance();

    // EFFECTS: effectsSource then dinamicSources; BUTTONS: buttonsSource; MUSIC: musicsSource.
    // A destroyed source stays in its place (as a dead Ref) so that table indices keep their meaning.
    std::vector<Ref<AudioSource>> SourcesOf(SoundType type) const;
    // EFFECTS and BUTTONS: fxVolume; MUSIC: musicVolume; anything else: 1.
    static float LoadVolumeFromType(SoundType type);

    void LoadingSoundPrefs();
    void SaveSoundPrefs();
    // Every source of every type to (volume of its type) × masterVolume.
    void UpdateAllAudioSourceVolume();
    void ChangeMasterVolume(float value);                       // clamped to 0..1
    void ChangeAudioSourceVolume(SoundType type, float value);  // clamped; MUSIC or else effects
    // Every source of `type` to masterVolume × value.
    void UpdateAudioSourceVolume(SoundType type, float value);
    void UpdateExternalSourceVolume(AudioSource* source, SoundType type);

    // The verbs on one source: each sets its volume first.
    void PlayOneShotSoundFromSource(AudioSource* source, SoundType type);
    void PlaySoundFromSource(AudioSource* source, SoundType type, bool loop);
    void StopSoundFromSouce(AudioSource* source, SoundType type);
    void PauseSoundFromSource(AudioSource* source, SoundType type);
    void UnPauseSoundFromSource(AudioSource* source, SoundType type);

    // true: effects (effectsSource only); false: music. Button sources are never muted.
    void MuteSound(bool effects);
    void UnmuteSound(bool effects);
    void SetMuteSoundState(bool effect, bool state);

    // Registers a source once: it takes fxVolume (without masterVolume) and the effects mute.
    void AddDinamicSource(AudioSource* source);

    // true: remember musicVolume and play the music at 75 % of it; false: back to full. The
    // volume itself stays as the user set it.
    static void SetWarning(bool state);

    // Scene-event operations on the sources of `type` whose view object is called `name`.
    void PlaySoundFromSourceByName(const std::string& name, SoundType type, bool loop);
    // Draws r in 0 .. probability + names − 1 and plays names[r] when there is one, so
    // `probability` counts the silent outcomes.
    void PlayRandomSoundFromSourceByName(const std::vector<std::string>& names, SoundType type, int probability,
                                         bool loop);
    void StopSoundFromSourceByName(const std::string& name, SoundType type);
    void PauseSoundFromSourceByName(const std::string& name, SoundType type);
    void UnPauseSoundFromSourceByName(const std::string& name, SoundType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <typename Action>
    void ForEachNamed(const std::string& name, SoundType type, Action action);
    static void SetAll(const std::vector<Ref<AudioSource>>& sources, float volume);
    // What a source of `type` plays at: its type's volume × masterVolume (× the warning factor).
    static float SourceVolume(SoundType type, float typeVolume);
    static void MuteAll(const std::vector<Ref<AudioSource>>& sources, bool mute);
};
