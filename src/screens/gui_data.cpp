/*
 * Answers character lookups from the GuiData that woke last, so callers need no reference to the
 * scene object.
 */
#include "screens/gui_data.h"

#include "platform/gfx/animator.h"
#include "platform/view_object.h"

namespace {
GuiData* live = nullptr;
}

GuiData* GuiData::Instance() { return live; }

void GuiData::Awake() { live = this; }

void GuiData::OnDestroy() {
    // An old table destroyed after its replacement woke must not clear the pointer to the new one.
    if (live == this) live = nullptr;
}

std::optional<GuiPlayerData> GuiData::GetPlayer(int id) {
    if (!live) return std::nullopt;
    for (auto& p : live->players)
        if (p.id == id) return p;
    return std::nullopt;
}

// The cache belongs to the entry it is called on. GetPlayer returns a copy, so a result found
// there is not stored in the table.
std::shared_ptr<const AnimatorController> GuiPlayerData::Anim() {
    if (animator || !character) return animator;
    if (ViewObject* example = character.MakeExample())
        if (auto* a = example->GetComponentInChildren<Animator>(true)) animator = a->runtimeAnimatorController();
    return animator;
}
