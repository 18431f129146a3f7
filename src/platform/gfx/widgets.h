#pragma once

// The presentation layer in one include: rectangles, fade groups and draw order, images, texts,
// controls, layout, scroll areas, animation state machines, camera, quality and the display.
//
// How scene code makes a panel with an image, a text and a button:
//
//   ViewObject* panel = Widgets::Create("Panel", parent, {800, 500});       // 800 x 500 at the centre
//   panel->AddComponent<Image>()->color = {0.15f, 0.2f, 0.35f, 1};
//   auto* group = panel->AddComponent<CanvasGroup>();                  // group->alpha = 0.5f
//
//   Text* title = Widgets::Create("Title", panel, {760, 80}, {0, 180})->AddComponent<Text>();
//   title->text = "Coração";
//   title->fontSize = 48;
//   title->alignment = TextAnchor::MiddleCenter;
//
//   ViewObject* ok = Widgets::Create("Ok", panel, {240, 90}, {0, -170});
//   ok->AddComponent<Image>()->texture = Texture2D::Load("image/button");
//   ok->AddComponent<Button>()->onClick.AddListener([] { /* ... */ });
//   Widgets::Label(ok, "OK", 40);                                             // centred text child
//
//   Animator* anim = panel->AddComponent<Animator>();                  // see animator.h
//   anim->SetController(controller);  anim->SetTrigger("Show");
//
// Tests and tools: RenderSceneToPng(path, width, height) (display.h) draws the current scene
// offscreen once and writes a PNG.

#include <string>

#include "platform/gfx/animator.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/display.h"
#include "platform/gfx/event_system.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/image.h"
#include "platform/gfx/input_field.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/pointer_events.h"
#include "platform/gfx/quality_settings.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/scroll_rect.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/slider.h"
#include "platform/gfx/text.h"
#include "platform/gfx/texture.h"
#include "platform/view_object.h"

namespace Widgets {
// A view object with a RectTransform of `size`, its centre at `position` from the parent's centre.
ViewObject* Create(std::string name, ViewObject* parent, Vec2 size, Vec2 position = {});
// A text child stretched over `parent`, centred, in `color`.
Text* Label(ViewObject* parent, std::string text, int fontSize = 36, Color color = Color::White());
}  // namespace Widgets
