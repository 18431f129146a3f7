/*
 * Drives a countdown display and its sounds from repeated SetValor calls, each of which works out
 * the dial, hand, number and ticking level afresh from the elapsed time. SetView animates a change
 * of state and passes it to SetActive, which starts or stops the ticking. The alarm flag lasts
 * between calls, so the alarm rings once per count until Restart or switching off clears it.
 */
#include "gameplay/timer_behaviour.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_controller.h"
#include "platform/audio/audio_mixer.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

float TimerBehaviour::TicVolume(float r, float max, float q) {
    if (r > 6) {
        if (r > max - 7) return ((r - (max - 7)) / -7 + 1) * q;  // the first seven seconds fade down
        return q;
    }
    if (r > 5) return (r - 5) * q;  // back up to full over the sixth second before the end
    if (r > 0) return 0;
    return q;
}

std::string TimerBehaviour::FormatWhole(float value) {
    long long n = std::llround(value);
    bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: for 1234567, before the 2
        // and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void TimerBehaviour::SetValor(float time, float max, const std::string& label, bool inverseNumber) {
    // Written as a negation so that a NaN maximum is refused too.
    if (!(max > 0)) return;  // nothing to count down, and no division by zero
    progress = std::clamp(time / max, 0.0f, 1.0f);
    if (progressImage) progressImage->fillAmount = progress;
    // Negative angles turn the hand clockwise: 5 of 20 seconds gives progress 0.25 and -90
    // degrees.
    if (pointer) pointer->localRotation = -360 * progress;

    float value = inverseNumber ? std::max(0.0f, max - time) : time;
    float volume = TicVolume(value, max, minTicVolume);
    if (value < 0.1f) SetActiveSoundAlarm(true);
    if (!mixer && SoundController::GetSound(ticSoundId)) mixer = &AudioMixer::Main();
    if (mixer) mixer->SetFloat(volumeParameter, volume);

    if (number) number->text = FormatWhole(value) + label;
    if (anim && anim->viewObject()->activeInHierarchy()) anim->SetFloat("Timer", std::max(0.0f, max - time));
}

void TimerBehaviour::SetView(bool state) {
    if (state == active) return;
    if (anim) anim->SetTrigger(state ? "Show" : "Hide");
    SetActive(state);
}

void TimerBehaviour::SetActive(bool value) {
    active = value;
    SoundController::CallSound(value ? SoundControllerBehaviour::Play : SoundControllerBehaviour::Stop, ticSoundId);
    if (!value) SetActiveSoundAlarm(false);
}

void TimerBehaviour::SetActiveSoundAlarm(bool value) {
    // SetValor asks for the alarm on every call below 0.1; this check keeps the one-shot from
    // being started again each time.
    if (value == activeAlarm) return;
    activeAlarm = value;
    if (value) {
        SoundController::CallSound(SoundControllerBehaviour::PlayOneShot, alarmSoundId);
    } else if (AudioSource* source = SoundController::GetSound(alarmSoundId); source && source->isPlaying()) {
        SoundController::CallSound(SoundControllerBehaviour::Stop, alarmSoundId);
    }
}

void TimerBehaviour::Restart() {
    SetActiveSoundAlarm(false);
    if (active) SoundController::CallSound(SoundControllerBehaviour::Play, ticSoundId);
}

void TimerBehaviour::OnEnable() { SetActive(false); }
