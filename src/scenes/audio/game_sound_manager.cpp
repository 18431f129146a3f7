/*
 * Builds the game's sound manager with one audio source per sound, then fills those sources with
 * clips over later frames. The builder queues each new source in the loader as it files it in the
 * music, button or effect list, so the manager exists before its clips do. Both share the sources:
 * the manager through its settings, the loader through its queue.
 */
#include "scenes/audio/game_sound_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/build.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "scenes/screens/characters.h"
#include "scenes/sound_table.h"

namespace {

// Gives each source its clip once decoded. Decoding starts after the first frame and a few clips
// at a time (in table order: the home music first), so the introduction shows at once.
class ClipLoader : public Component {
public:
    struct Pending {
        Ref<AudioSource> source;
        std::string resource;
        std::shared_ptr<AudioClipRequest> request;  // null until started
    };
    std::vector<Pending> pending;
    int atOnce = 4;

protected:
    void Start() override { firstFrame_ = Time::frameCount(); }
    void Update() override {
        if (Time::frameCount() <= firstFrame_) return;
        int running = 0;
        for (Pending& p : pending) {
            // Started requests sit ahead of unstarted ones in the queue, so running already counts
            // each unfinished one when the first unstarted entry is reached.
            if (!p.request && running < atOnce) p.request = AudioClipRequest::LoadResource(p.resource);
            running += p.request && !p.request->isDone();
        }
        // A failed request leaves the queue too, after its error is logged, so it cannot keep the
        // loader enabled.
        std::erase_if(pending, [](Pending& p) {
            if (!p.request || !p.request->isDone()) return false;
            if (auto clip = p.request->clip(); clip && p.source) {
                p.source->SetClip(clip);
                if (p.source->loop()) p.source->Play();  // asked to loop while it had no clip
            } else if (!clip) {
                Console::Error("sound " + p.resource + ": " + p.request->error());
            }
            return true;
        });
        if (pending.empty()) SetEnabled(false);
    }

private:
    long firstFrame_ = 0;
};

}  // namespace

SoundManager* BuildSoundManager(ViewObject* parent) {
    return Build(parent, "SoundManager", [](ViewObject* root) {
        std::vector<GameSound> sounds = GameSounds();
        std::vector<SoundReference> table = GameSoundReferences();
        int effects = 0;
        // Counts the effect rows so that voices continue their numbering: with 10 effects, the
        // first voice gets 10 and the next 11.
        for (auto& row : table) effects += row.type == SoundType::EFFECTS;
        for (const std::string& animal : CharacterAnimals())
            for (const char* mood : {"happy", "sad"}) {
                const std::string id = animal + "_" + mood;
                sounds.push_back({id, "sound/voice/" + id, SoundType::EFFECTS});
                table.push_back({id, effects++, id, SoundType::EFFECTS});
            }

        SoundManager::Settings settings;
        settings.reference = table;
        auto* loader = root->AddComponent<ClipLoader>();
        for (const GameSound& sound : sounds) {
            // The object is named after the last path part: "sound/voice/lion_happy" gives
            // "lion_happy".
            auto* source = ViewObject::Create(sound.resource.substr(sound.resource.rfind('/') + 1), root)
                               ->AddComponent<AudioSource>();
            loader->pending.push_back({source, sound.resource, nullptr});
            // Appending in the order of sounds puts the voices after the table's own effects, as
            // their numbers require.
            auto& list = sound.type == SoundType::MUSIC     ? settings.musicsSource
                         : sound.type == SoundType::BUTTONS ? settings.buttonsSource
                                                            : settings.effectsSource;
            list.emplace_back(source);
        }
        return root->AddComponent<SoundManager>(std::move(settings));
    });
}
