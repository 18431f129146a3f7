#pragma once

// Small components that connect controls to the sound manager by sound id: click, cancel and
// typing sounds, id lists for scene events, and a slider mirrored onto a scrollbar. None holds
// clips; every sound goes through SoundController::CallSound.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event_util.h"
#include "platform/gfx/gfx_component.h"
#include "platform/gfx/pointer_events.h"
#include "platform/object.h"

class Button;
class InputField;
class Scrollbar;
class Slider;
class Toggle;

// Verbs for scene events over a comma-separated list of ids (nothing is trimmed).
class SoundLink : public Component {
public:
    static std::vector<std::string> GetIds(const std::string& ids);
    void PlaySoundOneShot(const std::string& ids);
    void PlaySound(const std::string& ids);
    void PlaySoundLoop(const std::string& ids);
    void StopSound(const std::string& ids);
    void PauseSound(const std::string& ids);
    void ContinueSound(const std::string& ids);
    // One id of the list, drawn uniformly.
    void PlaySoundOneShotRandom(const std::string& ids);
    void PlaySoundRandom(const std::string& ids);
};

// A button's click, and its cancel sound when a press slides off it.
class SoundButtonLink : public GfxComponent, public PointerHandler {
public:
    std::string clickSound = "4.0", cancelSound = "4.1", overSound = "4.2";
    bool cancelClick = false;
    Ref<Button> b;

    void OnPointerDown(const PointerEventData&) override { cancelClick = true; }
    void OnPointerClick(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;

protected:
    void Awake() override;
};

// A toggle's on and off sounds.
class SoundToggleLink : public GfxComponent {
public:
    std::string clickSound = "4.0", cancelSound = "4.1", overSound = "4.2";
    Ref<Toggle> toggle;
    void OnValueChanged(bool state);

protected:
    void Awake() override;
};

// An input field's click and typing sounds.
class SoundInputFieldLink : public GfxComponent, public PointerHandler {
public:
    std::string clickSound = "4.0", overSound = "4.2", addInput = "7.1", deleteInput = "7.0";
    Ref<InputField> inputField;
    EventUtil::EventVoid OnStartEdit;

    // 1: the text grew (or changed at the same length), 2: it shrank, 0: unchanged.
    static int GetIncrementInputField(const std::string& lastInput, const std::string& newInput);
    void OnValueChanged(const std::string& value);
    unsigned handledPointerEvents() const override { return kPointerClick; }
    void OnPointerClick(const PointerEventData&) override;

protected:
    void Awake() override;

private:
    std::string last_;
};

// Mirrors a slider onto a scrollbar (and back) in the opposite direction.
class SliderLink : public Component {
public:
    Ref<Slider> slider;
    Ref<Scrollbar> scroll;
    void SetScrollValue(float value);
    void SetSliderValue(float value);
};
