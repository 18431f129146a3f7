/*
 * Translates control events into SoundController calls. SoundLink splits a list of ids and applies
 * one verb to all of them or to a random one. The button link hears pointer events directly, while
 * the toggle and input field links subscribe to value changes in Awake and stay quiet while their
 * control is disabled or hidden. SliderLink plays nothing and only copies inverted values.
 */
#include "audio/sound_links.h"

#include "audio/sound_controller.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/slider.h"
#include "platform/random.h"
#include "platform/view_object.h"

using B = SoundControllerBehaviour;

std::vector<std::string> SoundLink::GetIds(const std::string& ids) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t comma; (comma = ids.find(',', start)) != std::string::npos; start = comma + 1)
        out.push_back(ids.substr(start, comma - start));
    // The rest after the last comma is added even when empty, so the result has at least one
    // element: "4.0,7.1" gives two ids, "" gives one empty id, which CallSound ignores.
    out.push_back(ids.substr(start));
    return out;
}

namespace {
void ForEach(const std::string& ids, B verb) {
    for (auto& id : SoundLink::GetIds(ids)) SoundController::CallSound(verb, id);
}
void OneOf(const std::string& ids, B verb) {
    auto list = SoundLink::GetIds(ids);
    // The upper bound is exclusive, and GetIds never returns an empty list, so the index is valid.
    SoundController::CallSound(verb, list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))]);
}
}  // namespace

void SoundLink::PlaySoundOneShot(const std::string& ids) { ForEach(ids, B::PlayOneShot); }
void SoundLink::PlaySound(const std::string& ids) { ForEach(ids, B::Play); }
void SoundLink::PlaySoundLoop(const std::string& ids) { ForEach(ids, B::PlayLoop); }
void SoundLink::StopSound(const std::string& ids) { ForEach(ids, B::Stop); }
void SoundLink::PauseSound(const std::string& ids) { ForEach(ids, B::Pause); }
void SoundLink::ContinueSound(const std::string& ids) { ForEach(ids, B::Resume); }
void SoundLink::PlaySoundOneShotRandom(const std::string& ids) { OneOf(ids, B::PlayOneShot); }
void SoundLink::PlaySoundRandom(const std::string& ids) { OneOf(ids, B::Play); }

void SoundButtonLink::Awake() { b = viewObject()->GetComponent<Button>(); }

void SoundButtonLink::OnPointerClick(const PointerEventData&) {
    if (b && b->IsInteractable()) SoundController::CallSound(B::Play, clickSound);
    // Ends the press, so leaving the button after a completed click plays no cancel sound.
    cancelClick = false;
}

void SoundButtonLink::OnPointerExit(const PointerEventData&) {
    // Plain hovering also raises an exit; only one that follows a press counts as a cancel.
    if (!cancelClick) return;
    if (b && b->IsInteractable()) SoundController::CallSound(B::Play, cancelSound);
    cancelClick = false;
}

void SoundToggleLink::Awake() {
    toggle = viewObject()->GetComponent<Toggle>();
    if (!toggle) return;
    Ref<SoundToggleLink> self(this);
    toggle->onValueChanged.AddListener([self](bool state) {
        if (self) self->OnValueChanged(state);
    });
}

void SoundToggleLink::OnValueChanged(bool state) {
    // Code may set the value while the control is disabled or its screen hidden; such changes make
    // no sound.
    if (!toggle || !toggle->IsInteractable() || !viewObject()->activeInHierarchy()) return;
    SoundController::CallSound(B::Play, state ? clickSound : cancelSound);
}

void SoundInputFieldLink::Awake() {
    inputField = viewObject()->GetComponent<InputField>();
    if (!inputField) return;
    // Text already in the field is the starting point, so the first edit is compared with it and
    // not with an empty string.
    last_ = inputField->text();
    Ref<SoundInputFieldLink> self(this);
    inputField->onValueChanged.AddListener([self](const std::string& value) {
        if (self) self->OnValueChanged(value);
    });
}

int SoundInputFieldLink::GetIncrementInputField(const std::string& lastInput, const std::string& newInput) {
    // Lengths are compared first: "ab" to "abc" gives 1, "abc" to "ab" gives 2, and "abc" to "abd"
    // falls through to 1.
    if (newInput.size() != lastInput.size()) return newInput.size() > lastInput.size() ? 1 : 2;
    return newInput != lastInput ? 1 : 0;
}

void SoundInputFieldLink::OnValueChanged(const std::string& value) {
    const std::string before = last_;
    // Updated before the early return, so a silent change is not counted again as part of the next
    // audible one.
    last_ = value;
    if (!inputField || !inputField->IsInteractable() || !viewObject()->activeInHierarchy()) return;
    switch (GetIncrementInputField(before, value)) {
        case 1: SoundController::CallSound(B::Play, addInput); break;
        case 2: SoundController::CallSound(B::Play, deleteInput); break;
        default: break;
    }
}

void SoundInputFieldLink::OnPointerClick(const PointerEventData&) {
    SoundController::CallSound(B::Play, clickSound);
    OnStartEdit.Invoke();
}

void SliderLink::SetScrollValue(float value) {
    // Both directions use 1 - value, so 0.25 on one control is 0.75 on the other, and converting
    // back gives 0.25 again.
    if (scroll) scroll->SetValue(1 - value);
}

void SliderLink::SetSliderValue(float value) {
    if (slider) slider->SetValue(1 - value);
}
