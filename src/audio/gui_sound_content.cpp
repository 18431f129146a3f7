/*
 * Scales its own object with the loudness of an AudioSource. Each frame Behaviour decides whether
 * the sound belongs to this button, SetWave moves `progress` towards the measured level and
 * SetView turns it into a scale.
 */
#include "audio/gui_sound_content.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/view_object.h"

void GuiSoundContent::Behaviour() {
    AudioSource* source = audioSource.Get();
    bool ours = source != nullptr;
    // With no target clips, whatever the source plays counts as this button's.
    if (ours && !targetClips.empty()) {
        const auto& clip = source->clip();
        ours = clip && std::find(targetClips.begin(), targetClips.end(), clip) != targetClips.end();
    }
    if (ours && source->isPlaying()) {
        if (!behaviour) {
            behaviour = true;
            enableBehaviour.Invoke();
        }
        spectrumSize = std::max(spectrumSize, 64);
        if (static_cast<int>(spectrum.size()) != spectrumSize) spectrum.assign(static_cast<size_t>(spectrumSize), 0);
        source->GetSpectrumData(spectrum, 0, FFTWindow::BlackmanHarris);
        SetWave(spectrum[0]);
    } else if (behaviour) {
        // Smoothing alone would only creep towards zero, so below 0.1 the pulse ends and snaps to
        // rest.
        if (progress >= 0.1f) {
            SetWave(0);
        } else {
            behaviour = false;
            disableBehaviour.Invoke();
            progress = 0;
            SetView();
        }
    }
}

void GuiSoundContent::SetWave(float value) {
    const float t = std::clamp(Time::deltaTime() * changeSpeed, 0.0f, 1.0f);
    // With waveRange 0.15, a value of 0.075 aims at 0.5; at t = 0.05 progress goes from 0 to
    // 0.025.
    progress = std::clamp(progress + (value / waveRange - progress) * t, 0.0f, 1.0f);
    SetView();
}

void GuiSoundContent::SetView() {
    Vec3& s = viewObject()->localScale;
    s.x = minSize.x + (maxSize.x - minSize.x) * progress;
    s.y = minSize.y + (maxSize.y - minSize.y) * progress;
    s.z = 0;
}
