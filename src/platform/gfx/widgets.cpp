/*
 * Builds child objects with a RectTransform already attached, one with an explicit size and one
 * that follows its parent.
 */
#include "platform/gfx/widgets.h"

ViewObject* Widgets::Create(std::string name, ViewObject* parent, Vec2 size, Vec2 position) {
    ViewObject* o = ViewObject::Create(std::move(name), parent);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    o->localPosition = {position.x, position.y, 0};
    return o;
}

Text* Widgets::Label(ViewObject* parent, std::string text, int fontSize, Color color) {
    ViewObject* o = ViewObject::Create("Label", parent);
    // No size is given here: the centring below works within whatever rectangle the parent
    // provides.
    o->AddComponent<RectTransform>()->StretchToParent();
    Text* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}
