#pragma once

// The question timer of the playing screen: a dial that fills, a hand that sweeps clockwise, the
// seconds left ("20 SEC") and a ticking that is loud at first, quiet in the middle and loud again
// for the last six seconds, then an alarm. The ticking level is a named level of the audio mixer,
// in decibels.

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class Animator;
class AudioMixer;
class Image;
class Text;
class ViewObject;

class TimerBehaviour : public Component {
public:
    // Scene settings; every view part may be absent.
    Ref<Animator> anim;  // "Show", "Hide", float "Timer" (seconds left)
    Ref<Image> progressImage;
    Ref<ViewObject> pointer;
    Ref<Text> number;
    std::string ticSoundId = "15.1";
    std::string alarmSoundId = "15.0";
    std::string volumeParameter = "ClockVolume";
    float minTicVolume = -30;  // decibels of the quiet ticking

    float progress = 0;  // elapsed share of the time, 0..1
    bool activeAlarm = false;
    bool active = false;
    AudioMixer* mixer = nullptr;  // found on first use

    // Shows `time` of `max` seconds: dial, hand, number (seconds left when `inverseNumber`,
    // rounded, followed by `label`) and ticking. A maximum of 0 or less is refused; the time
    // left never goes below 0 and `progress` never above 1.
    void SetValor(float time, float max, const std::string& label, bool inverseNumber);
    // "Show" or "Hide" when the state changes; the ticking starts and stops with it.
    void SetView(bool state);
    bool Active() const { return active; }
    void SetActive(bool value);
    // Plays the alarm once when switched on; stops it when switched off.
    void SetActiveSoundAlarm(bool value);
    // A new count: the alarm off and the ticking from its start, so a restarted timer rings again.
    void Restart();

    // Ticking level in decibels with `remaining` of `max` seconds left and `quiet` the quiet level.
    static float TicVolume(float remaining, float max, float quiet);
    // A whole number with digit grouping: 1234.6 -> "1,235".
    static std::string FormatWhole(float value);

protected:
    void OnEnable() override;
};
