#include "screens/gui_data.h"

#include "platform/gfx/animator.h"
#include "platform/view_object.h"

namespace {
GuiData* live = nullptr;
}

GuiData* GuiData::Instance() { return live; }

void GuiData::Awake() { live = this; }

void GuiData::OnDestroy() {
    if (live == this) live = nullptr;
}

std::optional<GuiPlayerData> GuiData::GetPlayer(int id) {
    if (!live) return std::nullopt;
    for (auto& p : live->players)
        if (p.id == id) return p;
    return std::nullopt;
}

std::shared_ptr<const AnimatorController> GuiPlayerData::Anim() {
    if (animator || !character) return animator;
    // A copy under an inactive holder: nothing of it runs or shows.
    ViewObject* holder = ViewObject::Create("CharacterProbe");
    holder->SetActive(false);
    if (ViewObject* copy = character(holder))
        if (auto* a = copy->GetComponentInChildren<Animator>(true)) animator = a->runtimeAnimatorController();
    holder->Destroy();
    return animator;
}
