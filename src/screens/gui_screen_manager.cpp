/*
 * Runs screen and popup changes as coroutines that take turns through canTransition: each waits
 * for the flag, clears it, closes and opens over several frames if need be, and sets it again.
 * SetScreen and SetPopup only start such a coroutine, so currentScreen and currentPopup may still
 * hold the old values when they return. A change also starts the frame fade and writes an
 * event-log line. Fades are coroutines of their own, tracked per CanvasGroup in fades_, and a
 * change does not wait for them.
 */
#include "screens/gui_screen_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "audio/sound_controller.h"
#include "platform/engine.h"
#include "support/event_log.h"

GuiScreenManager* GuiScreenManager::instance = nullptr;

namespace {

// Converts A to Z only, whatever the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string ClassName(const GuiScreen& screen) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw name still contains the class name, as in "13GuiScreenHome", so
    // the search in GetScreen keeps working.
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(screen).name());
}

}  // namespace

void GuiScreenManager::Awake() { instance = this; }

void GuiScreenManager::Start() {
    if (startScreen >= 0) SetScreen(startScreen);
}

void GuiScreenManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GuiScreen* GuiScreenManager::GetScreen(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (auto& s : screens)
        if (GuiScreen* screen = s.Get(); screen && Lower(ClassName(*screen)).find(wanted) != std::string::npos)
            return screen;
    return nullptr;
}

bool GuiScreenManager::GoBack() {
    if (!canTransition) return false;
    if (currentPopup >= 0) {
        // The popup is asked first; an empty list entry has nobody to ask and is simply closed.
        if (GuiScreen* popup = IsValid(currentPopup) ? screens[static_cast<size_t>(currentPopup)].Get() : nullptr;
            popup && popup->Escape())
            return true;
        SetPopup(-1);
        return true;
    }
    switch (currentScreen) {
        case ScreenIndex::GameConfig: SetScreen(ScreenIndex::Home); return true;
        case ScreenIndex::TeamConfig: SetScreen(ScreenIndex::GameConfig); return true;
        default: return false;
    }
}

void GuiScreenManager::SetScreen(int index) { StartRoutine(ScreenChange(index)); }

void GuiScreenManager::SetPopup(int index) { StartRoutine(PopupChange(index)); }

// Testing and clearing the flag happen without a suspension in between, so when several changes
// wait, one takes the flag and the others go on waiting.
Routine GuiScreenManager::WaitTransition() {
    while (!canTransition) co_await NextFrame{};
    canTransition = false;
}

Routine GuiScreenManager::ScreenChange(int index) {
    co_await WaitTransition();
    // Read after the wait, so this is the screen the previous change left open, not the one at the
    // time of the request.
    if (IsValid(currentScreen)) {
        if (GuiScreen* screen = screens[static_cast<size_t>(currentScreen)].Get()) {
            screen->SetActive(false);
            // Gives the hiding animation its time before the next screen appears.
            if (float delay = screen->ClosedDelay(); delay > 0) co_await WaitSeconds{delay};
        }
    }
    if (IsValid(index)) {
        SetFrame(index != ScreenIndex::Home && index != ScreenIndex::Introduction);
        if (GuiScreen* screen = screens[static_cast<size_t>(index)].Get()) screen->SetActive(true);
    }
    // lastScreen must be saved before currentScreen is overwritten, since the music depends on the
    // pair: home to configuration gives 0 and 3.
    lastScreen = currentScreen;
    currentScreen = index;
    UpdateMusic(lastScreen, currentScreen);
    canTransition = true;
    EventLog::Emit("screen", {{"index", currentScreen}, {"last", lastScreen}});
}

Routine GuiScreenManager::PopupChange(int index) {
    co_await WaitTransition();
    const bool closing = !IsValid(index);
    if (closing && currentPopup < 0) {  // nothing open: nothing to close
        // Every way out after WaitTransition has to set the flag again, or later changes would
        // wait for good.
        canTransition = true;
        co_return;
    }
    GuiScreen* current = IsValid(currentScreen) ? screens[static_cast<size_t>(currentScreen)].Get() : nullptr;
    // With no popup open, the screen is only hidden and stays open. With one open, that popup is
    // really closed, and the screen below is hidden already.
    if (currentPopup < 0) {
        if (current) {
            current->SetView(false);
            if (float delay = current->ClosedDelay(); delay > 0) co_await WaitSeconds{delay};
        }
    } else if (GuiScreen* popup = IsValid(currentPopup) ? screens[static_cast<size_t>(currentPopup)].Get() : nullptr) {
        popup->SetActive(false);
        if (float delay = popup->ClosedDelay(); delay > 0) co_await WaitSeconds{delay};
    }
    if (closing) {
        SetFrame(currentScreen != ScreenIndex::Home);
        if (GuiScreen* screen = IsValid(currentScreen) ? screens[static_cast<size_t>(currentScreen)].Get() : nullptr)
            screen->SetView(true);
    } else {
        SetFrame(index != ScreenIndex::Home);
        if (GuiScreen* popup = screens[static_cast<size_t>(index)].Get()) popup->SetActive(true);
    }
    canTransition = true;
    // Any invalid index is stored as -1, so the tests for "no popup" can rely on a negative value.
    currentPopup = closing ? -1 : index;
    EventLog::Emit("popup", {{"index", currentPopup}, {"screen", currentScreen}});
}

void GuiScreenManager::Fade(Ref<CanvasGroup> group, bool state, float transition) {
    if (!group) return;
    if (auto it = fades_.find(group.Get()); it != fades_.end()) {
        // The old fade stops before the new one starts; the new one goes on from the alpha reached
        // so far, so turning round midway does not jump.
        StopRoutine(it->second);
        fades_.erase(it);
    }
    // Taken before `group` is moved from in the next statement.
    const CanvasGroup* key = group.Get();
    RoutineHandle handle = StartRoutine(CanvasGroupFade(state, std::move(group), transition, {}));
    // A fade with nothing left to do may be over already and needs no entry.
    if (handle.IsRunning()) fades_[key] = handle;
}

void GuiScreenManager::SetFrame(bool state) {
    if (GuiScreenManager* m = instance) m->Fade(m->screenFrame, state, m->transitionTime);
}

void GuiScreenManager::SetFrameBackground(int background) {
    GuiScreenManager* m = instance;
    if (!m) return;
    auto valid = [m](int i) { return i >= 0 && i < static_cast<int>(m->frameBackground.size()); };
    // Going from 0 to 2 fades panel 0 out and 2 in. Asking for the current panel skips the fade
    // out, and -1 fades the old one out with nothing coming in.
    if (background != m->lastFrameBackground && valid(m->lastFrameBackground))
        m->Fade(m->frameBackground[static_cast<size_t>(m->lastFrameBackground)], false, m->backgroundTransitionTime);
    if (valid(background))
        m->Fade(m->frameBackground[static_cast<size_t>(background)], true, m->backgroundTransitionTime);
    m->lastFrameBackground = background;
}

// Pairs not listed leave the music as it is: between the two configuration screens "5" plays on.
void GuiScreenManager::UpdateMusic(int last, int current) {
    using B = SoundControllerBehaviour;
    if (last == -1 && current == ScreenIndex::Introduction) {
        SoundController::CallSound(B::PlayLoop, "0");
    } else if (current == ScreenIndex::Home &&
               (last == ScreenIndex::GameConfig || last == ScreenIndex::MiniGame || last == ScreenIndex::Progress)) {
        SoundController::CallSound(B::Stop, "5");
        SoundController::CallSound(B::PlayLoop, "0");
    } else if (current == ScreenIndex::GameConfig && last == ScreenIndex::Home) {
        SoundController::CallSound(B::Stop, "0");
        SoundController::CallSound(B::PlayLoop, "5");
    } else if (current == ScreenIndex::MiniGame && last == ScreenIndex::TeamConfig) {
        SoundController::CallSound(B::Stop, "5");
    }
}

Routine GuiScreenManager::CanvasGroupFade(bool state, Ref<CanvasGroup> canvas, float transition, VoidAction callBack) {
    const float target = state ? 1.0f : 0.0f;
    // A canvas that is gone counts as reached, so the loop ends and callBack still runs. The
    // comparisons accept values past 0 or 1, since a step can overshoot.
    auto reached = [&] { return !canvas || (state ? canvas->alpha >= 1 : canvas->alpha <= 0); };
    // Reaching the target here skips the loop, which also keeps the division below away from zero.
    if (canvas && transition <= 0) canvas->alpha = target;
    while (!reached()) {
        // `transition` is the time of a full fade: at 0.3 seconds and 60 frames a second a step is
        // about 0.056, some 18 frames, and a fade from half way takes half as long.
        const float step = Time::deltaTime() / transition;
        canvas->alpha = canvas->alpha + (state ? step : -step);
        // Tested before waiting, so callBack runs in the frame that reaches the target.
        if (reached()) break;
        co_await EndOfFrame{};
    }
    if (callBack) callBack();
}

Routine GuiScreenManager::CanvasGroupFadeList(bool state, std::vector<Ref<CanvasGroup>> group, float transition,
                                              Component* caller) {
    if (group.empty() || !caller) co_return;
    // Shared with the callbacks, because the fades run on `caller` and can outlive this coroutine.
    auto counter = std::make_shared<int>(static_cast<int>(group.size()));
    for (auto& g : group) {
        RoutineHandle h = caller->StartRoutine(CanvasGroupFade(state, g, transition, [counter] { --*counter; }));
        if (!h) --*counter;  // a refused start never counts down
    }
    while (*counter > 0) co_await NextFrame{};
}
