/*
 * Shows one tip at a time, owned by the request kept in lastRequest. OpenTip starts a routine that
 * waits for the delay, refreshes the request's lines, copies a text for each and then keeps the
 * panel beside the pointer until the tip is closed. The routine handle, the line copies and the
 * pointer position are static, so the pointer handlers can store the position without a manager at
 * hand, and they do so before asking for a tip.
 */
#include "screens/setup/tool_tip.h"

#include <algorithm>

#include "catalogue/game_manager.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"
#include "screens/setup/gui_screen_game_config.h"

ToolTipManager* ToolTipManager::instance = nullptr;
RoutineHandle ToolTipManager::behaviour;
std::vector<Ref<ViewObject>> ToolTipManager::tips;
Vec2 ToolTipManager::pointer;

void ToolTipManager::Awake() {
    instance = this;
    if (ViewObject* example = contentModel.example()) example->SetActive(false);
    if (holder) holder->viewObject()->SetActive(false);
}

void ToolTipManager::OnDestroy() {
    // A newer manager may have replaced this one; the shared state is then its own and must stay.
    if (instance == this) {
        instance = nullptr;
        behaviour = {};
        tips.clear();
    }
}

void ToolTipManager::OpenToolTip(ToolTipRequest* request) {
    ToolTipManager* m = instance;
    // Asking again for the current tip is ignored, so a press after entering doesn't restart the
    // delay.
    if (!m || !request || m->lastRequest.Get() == request) return;
    // Must precede the next assignment, because closing the old tip sets lastRequest to null.
    if (behaviour.IsRunning()) m->SetToolTipState(nullptr);
    m->lastRequest = request;
    behaviour = m->StartRoutine(m->Behaviour(m->delayTime, Ref<ToolTipRequest>(request)));
}

void ToolTipManager::CloseToolTip(ToolTipRequest* request) {
    ToolTipManager* m = instance;
    // If the pointer enters B before A reports its exit, A's late close leaves B's tip open.
    if (!m || !request || m->lastRequest.Get() != request) return;
    m->SetToolTipState(nullptr);
}

void ToolTipManager::SetToolTipState(ToolTipRequest* request) {
    CleanToolTip();
    if (holder) holder->viewObject()->SetActive(request != nullptr);
    if (request) {
        for (const std::string& line : request->contens) {
            Text* copy = contentModel.Instantiate();
            if (!copy) continue;
            copy->text = "- " + line;
            copy->viewObject()->SetActive(true);
            tips.emplace_back(copy->viewObject());
        }
        // Returns before the stop below: Behaviour makes this call itself and must go on placing
        // the panel.
        return;
    }
    if (behaviour.IsRunning()) StopRoutine(behaviour);
    behaviour = {};
    lastRequest = nullptr;
}

void ToolTipManager::CleanToolTip() {
    for (auto& t : tips)
        if (t) t->Destroy();
    tips.clear();
}

void ToolTipManager::Place() {
    if (!holder) return;
    // With the default settings the shift is 0.01 * 1920 = 19.2 and 0.02 * 1080 = 21.6, so a
    // pointer at (100, 50) puts the panel at (119.2, 71.6).
    holder->SetAnchoredPosition(
        {pointer.x + offsetPositon.x * canvasSize.x, pointer.y + offsetPositon.y * canvasSize.y});
}

Routine ToolTipManager::Behaviour(float delay, Ref<ToolTipRequest> request) {
    co_await WaitSeconds{delay};
    // The null test is needed as well: two empty references would compare equal and the code below
    // would use a null request.
    if (!lastRequest || lastRequest.Get() != request.Get()) co_return;
    // The lines are made now: made when the screen was built, before the catalogue had loaded,
    // they stayed empty.
    request->RefreshLines();
    SetToolTipState(request.Get());
    // Has no exit of its own; SetToolTipState(nullptr) ends it through `behaviour`.
    while (true) {
        Place();
        co_await NextFrame{};
    }
}

void ToolTipRequest::OpenTip() { ToolTipManager::OpenToolTip(this); }
void ToolTipRequest::CloseTip() { ToolTipManager::CloseToolTip(this); }
void ToolTipRequest::OnDisable() { CloseTip(); }
void ToolTipRequest::OnDestroy() { CloseTip(); }

void ToolTipMiniGame::SetUnit() {
    const auto* selector = viewObject()->GetComponent<MiniGameSelector>();
    if (!selector && viewObject()->parent()) selector = viewObject()->parent()->GetComponent<MiniGameSelector>();
    if (!selector) return;
    const MiniGamesMode mode = selector->mode;
    std::vector<std::string> names;
    for (const ThemeData& theme : GameManager::Data().themes) {
        size_t count = 0;
        switch (mode) {
            case MiniGamesMode::Quiz_Solo: count = theme.quiz ? theme.quiz->size() : 0; break;
            case MiniGamesMode::HiddenObject_Solo: count = theme.hiddenObject ? theme.hiddenObject->size() : 0; break;
            case MiniGamesMode::MisteryBox_Solo: count = theme.misteryBox ? theme.misteryBox->size() : 0; break;
            case MiniGamesMode::MusicFlow_Solo: count = theme.musicFlow ? theme.musicFlow->size() : 0; break;
            // Modes without a case of their own count the theme's memory game.
            default: count = theme.memoryGame ? theme.memoryGame->size() : 0; break;
        }
        if (count > 0) names.push_back(theme.label);
    }
    std::sort(names.begin(), names.end());
    contens = names;
}

void ToolTipMiniGame::OnPointerEnter(const PointerEventData& e) {
    ToolTipManager::pointer = e.position;
    if (autoBehaviour) OpenTip();
}
void ToolTipMiniGame::OnPointerDown(const PointerEventData& e) {
    ToolTipManager::pointer = e.position;
    if (autoBehaviour) OpenTip();
}
void ToolTipMiniGame::OnPointerExit(const PointerEventData&) {
    if (autoBehaviour) CloseTip();
}
void ToolTipMiniGame::OnPointerUp(const PointerEventData&) {
    if (autoBehaviour) CloseTip();
}
