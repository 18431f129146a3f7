/*
 * Turns a score into the fill of a bar, either at once or over one second, and places tick marks
 * on the same scale. SetScore stores that scale in lastMax and SetScoreBehaviour reads it through
 * Progress, so SetScore has to come first. Fills and ticks both pass through GetOffsetProgress and
 * therefore line up.
 */
#include "standings/gui_score_view.h"

#include <algorithm>

#include "audio/sound_controller.h"
#include "platform/engine.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"

float GuiScoreView::GetOffsetProgress(float progress) const {
    if (progress <= 0) return progress;
    // Squeezes progress into the part above offset: with offset 0.1, 0.5 becomes 0.45 + 0.1 =
    // 0.55, while 1 stays 1.
    float q = (1 - offset) * progress;
    return q > 0 ? q + offset : q;
}

float GuiScoreView::Progress(float score) const {
    // No scale: the bar is either empty or full, never 0/0.
    if (lastMax <= 0) return score > 0 ? 1.0f : 0.0f;
    return score / lastMax;
}

void GuiScoreView::SetScore(float current, float max) {
    lastMax = max - 1;
    SetMarks(lastMax);
    SetBar(Progress(current));
}

void GuiScoreView::SetBar(float progress) {
    if (bar) bar->fillAmount = GetOffsetProgress(progress);
}

void GuiScoreView::CleanMarks() {
    for (auto& mark : marks)
        if (mark) mark->Destroy();
    marks.clear();
}

void GuiScoreView::SetMarks(float count) {
    CleanMarks();
    if (!bar || count <= 0) return;
    const float w = RectTransform::Of(bar->viewObject())->size().x;
    // A count of 4 gives ticks at 0.25, 0.5 and 0.75; on a bar 200 wide without offset they sit at
    // x -50, 0 and 50.
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        const float f = static_cast<float>(k) / count;
        if (f <= 0) continue;  // never a mark at the start
        ViewObject* mark = markModel.Instantiate();
        if (!mark) return;
        mark->localPosition = {GetOffsetProgress(f) * w - w / 2, 0, 0};
        mark->SetActive(true);
        marks.emplace_back(mark);
    }
}

void GuiScoreView::SetScoreBehaviour(float score) {
    if (behaviour.IsRunning()) StopRoutine(behaviour);
    behaviour = RoutineHandle();
    if (!isActiveAndEnabled()) return;
    behaviour = StartRoutine(Fill(score));
}

Routine GuiScoreView::Fill(float score) {
    // Starting from the drawn fill lets a fill that replaces a stopped one go on without a jump.
    const float start = bar ? bar->fillAmount.value : 0;
    const float target = GetOffsetProgress(Progress(score));
    float t = 0;
    if (anim) anim->SetTrigger("Scored");
    SoundController::CallSound(SoundControllerBehaviour::PlayOneShot, "21");
    while (t < 1) {
        t = std::min(t + Time::deltaTime(), 1.0f);
        if (bar) bar->fillAmount = start + (target - start) * std::clamp(t, 0.0f, 1.0f);
        co_await EndOfFrame{};
    }
    behaviour = RoutineHandle();
}

void GuiScoreView::OnDisable() {
    if (behaviour.IsRunning()) StopRoutine(behaviour);
    behaviour = RoutineHandle();
}
