#pragma once

// Makes a voice button pulse with the sound while one of its own clips plays on its source.

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/event_util.h"
#include "platform/math.h"
#include "platform/object.h"

class AudioSource;

class GuiSoundContent : public Component {
public:
    Ref<AudioSource> audioSource;               // the source it listens to
    Vec2 minSize{1, 1}, maxSize{1.25f, 1.25f};  // scale at rest and at full loudness
    int spectrumSize = 64;                      // bands read per frame; at least 64
    float waveRange = 0.15f;                    // the band value that counts as full loudness
    float changeSpeed = 3;
    float progress = 0;      // current loudness, 0..1
    bool behaviour = false;  // pulsing
    std::vector<float> spectrum;
    EventUtil::EventVoid enableBehaviour, disableBehaviour;
    std::vector<std::shared_ptr<AudioClip>> targetClips;  // the clips of this button

    // One frame of pulsing. While the source plays a clip of another button, this one decays
    // as if silent (it never freezes enlarged); the decay takes one step per frame.
    void Behaviour();
    void SetWave(float value);
    void SetView();

protected:
    void Update() override { Behaviour(); }
};
