#pragma once

// Small components the screens' animations and layouts rely on.

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/gfx/gfx_component.h"
#include "platform/math.h"
#include "platform/object.h"

class Animator;
class GridLayoutGroup;
class Scrollbar;
class SpriteRenderer;
class ViewObject;

// Passes animation-driven values to the characters of the standings scenes. Modes: 0 cross
// lake, 1 rope pull, 2 block tower.
class AnimLink : public GfxComponent {
public:
    int gameMode = -1, lastGameMode = -1;
    Ref<ViewObject> crossLakeRope;
    std::vector<Ref<Animator>> crossLakeAnims;
    std::string crossLakeKey;
    float crossLakeValue = 0;
    bool enableCrossLake = false;
    Ref<ViewObject> pullRopeRopes;
    std::vector<Ref<Animator>> pullRopeAnims_A, pullRopeAnims_B;
    std::string pullRopeKey;
    float pullRopeValue = 1;
    bool enablePullRope = false;
    std::vector<Ref<Animator>> blockTowerAnims;
    std::string blockTowerKey;
    bool triggerBlockTower = false;
    bool enableBlockTower = false;  // not used

    static void SetAnimFloat(const std::vector<Ref<Animator>>& list, const std::string& key, float value);
    static void SetAnimTrigger(const std::vector<Ref<Animator>>& list, const std::string& key);
    static void UpdateGameMode(const std::vector<std::vector<Ref<Animator>>*>& lists, int value);
    void Step();  // one frame's work

protected:
    void LateUpdate() override { Step(); }
};

// One item of a drawing-order text: parts whose name contains `localization` get `value`.
struct LinkValor {
    std::string localization, value;
    bool valid = false;  // the piece had a "name=order" form
    LinkValor() = default;
    // "[ name = 3 ]": brackets and spaces removed, split at "=".
    explicit LinkValor(const std::string& v);
};

// Sets the drawing order of a character's parts from a text such as "[arm=3],[leg=-1]".
class CharacterAnimationLink : public GfxComponent {
public:
    std::vector<Ref<SpriteRenderer>> meshs;
    bool move = false;
    float moveSpeed = 5;

    void SetMeshs();
    static std::vector<LinkValor> MakeLinks(const std::string& value);
    // Pieces without "=" or without a number are skipped.
    void SetOrderInLayer(const std::string& value);

protected:
    void Awake() override { SetMeshs(); }
    void Update() override;
};

// Spreads its children evenly over `dimension`, centred on itself.
class AlignViewObject : public GfxComponent {
public:
    Vec2 dimension{100, 100};
    bool horizontal = true, vertical = false, onlyEnable = false;
    std::vector<Ref<ViewObject>> ignore;
    std::vector<Ref<ViewObject>> contents;

    // Children in order, leaving out ignored ones and those being destroyed.
    void SetContent();
    void UpdateAling();

protected:
    void OnEnable() override { SetContent(); }
    void LateUpdate() override;

private:
    int seenChildren_ = -1;
};

// Keeps one child, chosen at random, active.
class RandomChildren : public Component {
protected:
    void Awake() override;
};

class UpdateGridLayout : public GfxComponent {
public:
    Ref<GridLayoutGroup> g;

protected:
    void Awake() override;
    void Update() override;
};

class FixedScrollbarSize : public GfxComponent {
public:
    Ref<Scrollbar> scrollbar;
    float size = 0.1f;

protected:
    void LateUpdate() override;

private:
    bool listening_ = false;
};

class DebugPosition : public Component {
public:
    Vec3 position, localPosition, rectPosition, rectLocalPosition, rectAnchoredPosition;

protected:
    void Update() override;
};

class ImmortalObject : public Component {
protected:
    void Awake() override;
};
