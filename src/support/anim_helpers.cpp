/*
 * Small scene components that do their work in the platform's frame and start-up callbacks,
 * independently of one another. AnimLink passes its public values on to animators each frame. For
 * the drawing order, the parts are collected first, then a text is split into name and number
 * pairs that are matched against the parts' names. The others place children, choose one of them,
 * or keep a scrollbar, a grid or a set of displayed coordinates up to date.
 */
#include "support/anim_helpers.h"

#include <charconv>

#include "platform/engine.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/slider.h"
#include "platform/random.h"
#include "platform/view_object.h"

void AnimLink::SetAnimFloat(const std::vector<Ref<Animator>>& list, const std::string& key, float value) {
    for (auto& a : list)
        if (a) a->SetFloat(key, value);
}

void AnimLink::SetAnimTrigger(const std::vector<Ref<Animator>>& list, const std::string& key) {
    for (auto& a : list)
        if (a) a->SetTrigger(key);
}

void AnimLink::UpdateGameMode(const std::vector<std::vector<Ref<Animator>>*>& lists, int value) {
    for (auto* list : lists)
        for (auto& a : *list)
            if (a) {
                // The number is set before the trigger, so that it is in place when the transition
                // is evaluated.
                a->SetInteger("Screen", value);
                a->SetTrigger("ChangeScreen");
            }
}

void AnimLink::Step() {
    auto show = [](Ref<ViewObject>& o, bool state) {
        if (o) o->SetActive(state);
    };
    // Runs once per change of mode; otherwise the ChangeScreen trigger would be set again in each
    // frame. As lastGameMode starts at -1, a first mode of 0 counts as a change too.
    if (gameMode != lastGameMode) {
        lastGameMode = gameMode;
        UpdateGameMode({&crossLakeAnims, &pullRopeAnims_A, &pullRopeAnims_B, &blockTowerAnims}, gameMode);
        show(crossLakeRope, gameMode == 0);
        show(pullRopeRopes, gameMode == 1);
    }
    switch (gameMode) {
        case 2:
            // A one-shot request, cleared once it is passed on. Raised in another mode, it waits
            // until mode 2 is active.
            if (triggerBlockTower) {
                SetAnimTrigger(blockTowerAnims, blockTowerKey);
                triggerBlockTower = false;
            }
            show(crossLakeRope, false);
            show(pullRopeRopes, false);
            break;
        case 1:
            SetAnimFloat(pullRopeAnims_A, pullRopeKey, pullRopeValue);
            // The second list gets the complement: a value of 0.7 for the first means 0.3 here.
            SetAnimFloat(pullRopeAnims_B, pullRopeKey, 1 - pullRopeValue);
            show(crossLakeRope, false);
            show(pullRopeRopes, true);
            break;
        case 0:
            SetAnimFloat(crossLakeAnims, crossLakeKey, crossLakeValue);
            show(crossLakeRope, true);
            show(pullRopeRopes, false);
            break;
        default: break;
    }
    enableCrossLake = gameMode == 0;
    enablePullRope = gameMode == 1;
}

LinkValor::LinkValor(const std::string& v) {
    std::string text;
    for (char c : v)
        if (c != '[' && c != ']' && c != ' ') text += c;
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return;  // an authoring slip: no order given
    localization = text.substr(0, eq);
    value = text.substr(eq + 1);
    // A second "=" ends the value, so "arm=3=4" gives 3.
    if (size_t next = value.find('='); next != std::string::npos) value.resize(next);
    int parsed = 0;
    // from_chars does not take a leading plus sign, so it is stepped over: "+3" is read as 3.
    const char* first = value.data() + (!value.empty() && value[0] == '+');
    auto [end, ec] = std::from_chars(first, value.data() + value.size(), parsed);
    // The number must fill the whole value and fit an int: "3x", an empty value and "99999999999"
    // all stay invalid.
    valid = ec == std::errc() && end == value.data() + value.size() && first != end;
}

// Splits at the commas. An empty text gives one item and a trailing comma an empty last one; both
// lack a "=" and so come out invalid.
std::vector<LinkValor> CharacterAnimationLink::MakeLinks(const std::string& value) {
    std::vector<LinkValor> out;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        out.emplace_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Looks exactly two levels down: children with "mesh" in their name, in upper or lower case, and
// below them the direct children that have a SpriteRenderer. Parts added later need another call.
void CharacterAnimationLink::SetMeshs() {
    meshs.clear();
    ViewObject* o = viewObject();
    for (int i = 0; i < o->childCount(); ++i) {
        ViewObject* child = o->GetChild(i);
        std::string lower = child->name;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower.find("mesh") == std::string::npos) continue;
        for (int j = 0; j < child->childCount(); ++j)
            if (auto* part = child->GetChild(j)->GetComponent<SpriteRenderer>()) meshs.emplace_back(part);
    }
}

// Names match by substring and with case, and the items apply in text order, so a later one wins:
// with "[arm=3],[armLeft=5]", the part armLeft is set to 3 and then to 5, while arm stays at 3.
void CharacterAnimationLink::SetOrderInLayer(const std::string& value) {
    for (const LinkValor& link : MakeLinks(value)) {
        if (!link.valid) continue;
        const int order = std::stoi(link.value);
        for (auto& part : meshs)
            if (part && part->viewObject()->name.find(link.localization) != std::string::npos)
                part->sortingOrder = order;
    }
}

void CharacterAnimationLink::Update() {
    if (move) viewObject()->localPosition.y -= moveSpeed * Time::deltaTime();
}

void AlignViewObject::SetContent() {
    contents.clear();
    ViewObject* o = viewObject();
    for (int i = 0; i < o->childCount(); ++i) {
        ViewObject* child = o->GetChild(i);
        if (child->destroying()) continue;
        bool ignored = false;
        for (auto& x : ignore) ignored |= x == child;
        if (!ignored) contents.emplace_back(child);
    }
    // Counts all children, the ignored and dying ones too, because LateUpdate compares it with the
    // same raw count.
    seenChildren_ = o->childCount();
    UpdateAling();
}

// Only a different child count starts a new layout. After a change to dimension, or to a child's
// active state under onlyEnable, UpdateAling has to be called.
void AlignViewObject::LateUpdate() {
    if (viewObject()->childCount() != seenChildren_) SetContent();
}

// Divides the dimension into one step more than there are children, which leaves a gap at both
// ends: three children over a width of 100 have a step of 25 and stand at -25, 0 and 25. An axis
// that is switched off keeps its coordinates.
void AlignViewObject::UpdateAling() {
    std::vector<ViewObject*> list;
    for (auto& c : contents)
        if (c && !c->destroying() && (!onlyEnable || c->activeSelf())) list.push_back(c.Get());
    const float n = static_cast<float>(list.size());
    const Vec2 step{dimension.x / (n + 1), dimension.y / (n + 1)};
    // Children are placed in this object's space, so its own position is the origin's centre.
    const Vec2 origin{-dimension.x / 2, -dimension.y / 2};
    for (size_t i = 0; i < list.size(); ++i) {
        Vec3& p = list[i]->localPosition;
        const float k = static_cast<float>(i + 1);
        if (horizontal) p.x = origin.x + step.x * k;
        if (vertical) p.y = origin.y + step.y * k;
    }
}

void RandomChildren::Awake() {
    ViewObject* o = viewObject();
    // Without children there is nothing to choose from, and the range below would be empty.
    if (o->childCount() == 0) return;
    const int keep = Random::Range(0, o->childCount());
    for (int i = 0; i < o->childCount(); ++i) o->GetChild(i)->SetActive(i == keep);
}

void UpdateGridLayout::Awake() { g = viewObject()->GetComponent<GridLayoutGroup>(); }

void UpdateGridLayout::Update() {
    if (g) g->SetLayout();
}

void FixedScrollbarSize::LateUpdate() {
    if (!scrollbar) scrollbar = viewObject()->GetComponent<Scrollbar>();
    if (!scrollbar) return;
    // The flag keeps the listener to a single registration; without it one more would be added
    // each frame.
    if (!listening_) {
        listening_ = true;
        // The listener holds a Ref instead of a bare this, since the scrollbar may still call it
        // after this component is destroyed.
        Ref<FixedScrollbarSize> self(this);
        scrollbar->onValueChanged.AddListener([self](float) {
            if (self && self->scrollbar) self->scrollbar->SetSize(self->size);
        });
    }
    scrollbar->SetSize(size);
}

void DebugPosition::Update() {
    ViewObject* o = viewObject();
    position = WorldPosition(*o);
    localPosition = o->localPosition;
    // Without a RectTransform the rect fields keep their earlier values.
    if (auto* rect = o->GetComponent<RectTransform>()) {
        rectPosition = position;
        rectLocalPosition = localPosition;
        const Vec2 anchored = rect->anchoredPosition();
        rectAnchoredPosition = {anchored.x, anchored.y, 0};
    }
}

void ImmortalObject::Awake() { viewObject()->DontDestroyOnLoad(); }
