/*
 * Builds the simple widgets that scenes are put together from, each one resting on the one before:
 * Panel makes a coloured image, FramedPanel stacks two of them, and ProgressBar and LabelledButton
 * start from a framed panel. Frames and backdrop pieces are taken out of pointer hits, and only
 * the button turns its frame back on. The functions keep no state except the disc texture, which
 * is shared.
 */
#include "scenes/scene_style.h"

#include <cmath>
#include <memory>

#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/widgets.h"

namespace style {

// Scales the three colour channels and leaves alpha alone: an amount of 0.25 keeps 75% of each.
Color Darker(Color color, float amount) {
    float keep = 1 - amount;
    return {color.r * keep, color.g * keep, color.b * keep, color.a};
}

Image* Panel(const std::string& name, ViewObject* parent, Vec2 size, Vec2 position, Color color) {
    Image* image = Widgets::Create(name, parent, size, position)->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* FramedPanel(const std::string& name, ViewObject* parent, Vec2 size, Vec2 position, Color color, float rim) {
    Image* frame = Panel(name, parent, size, position, Darker(color, 0.25f));
    frame->raycastTarget = false;
    // The face is raised by half the rim, which makes the lower edge thicker, like a raised key.
    // With a rim of 6 the edge is 3 at the top and 9 at the bottom.
    Panel("Face", frame->viewObject(), {size.x - 2 * rim, size.y - 2 * rim}, {0, rim / 2}, color)->raycastTarget =
        false;
    return frame;
}

Text* Caption(ViewObject* parent, const std::string& text, Vec2 size, Vec2 position, int fontSize, Color color,
              TextAnchor alignment, FontStyle fontStyle) {
    Text* caption = Widgets::Create("Text", parent, size, position)->AddComponent<Text>();
    caption->text = text;
    caption->fontSize = fontSize;
    caption->color = color;
    caption->alignment = alignment;
    caption->fontStyle = fontStyle;
    return caption;
}

Image* ProgressBar(const std::string& name, ViewObject* parent, Vec2 size, Vec2 position, Color fill) {
    Image* track = FramedPanel(name, parent, size, position, kTrack, 4);
    // Inset by 6 on each side, so the track stays visible around a full bar. Callers get this
    // image, not the track, and move it through fillAmount.
    Image* bar = Panel("Fill", track->viewObject(), {size.x - 12, size.y - 12}, {0, 0}, fill);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = Image::OriginLeft;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    return bar;
}

Button* LabelledButton(const std::string& name, ViewObject* parent, const std::string& label, Vec2 size, Vec2 position,
                       Color color) {
    Image* frame = FramedPanel(name, parent, size, position, color, 8);
    // FramedPanel switched this off; without it the button would get no clicks, as its face takes
    // none either.
    frame->raycastTarget = true;
    Button* button = frame->viewObject()->AddComponent<Button>();
    button->targetGraphic = frame;
    // The offset of 4 is half the rim of 8, which centres the label on the raised face.
    Caption(frame->viewObject(), label, size, {0, 4}, 56, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
    return button;
}

std::shared_ptr<Texture2D> Disc() {
    // Drawn once: a white disc with a soft edge, tinted by each image's colour.
    constexpr int size = 128;
    // Alpha is the distance left to the rim, measured from the pixel's centre and clamped to 0..1.
    // At x = 0, y = 63 the distance is about 63.5 of 64, giving an alpha near 0.5; the corners
    // come out as 0.
    static const std::shared_ptr<Texture2D> disc = Texture2D::Generate(size, size, [](int x, int y) {
        constexpr float radius = size / 2.0f;
        const float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
        return Color{1, 1, 1, Clamp01(radius - std::sqrt(dx * dx + dy * dy))};
    });
    return disc;
}

void Backdrop(ViewObject* parent) {
    Panel("Sky", parent, {1920, 1080}, {0, 0}, kSky)->raycastTarget = false;
    Panel("Hills", parent, {1920, 220}, {0, -430}, kSkyDeep)->raycastTarget = false;
    // Balloons on strings at the edges, where no text goes.
    struct Balloon {
        Vec2 position;
        float size;
        Color color;
    };
    const Balloon balloons[] = {{{-820, 360}, 110, kYellow}, {{-700, 330}, 80, kPink},    {{800, 380}, 100, kGreen},
                                {{870, 240}, 76, kOrange},   {{-850, -200}, 90, kOrange}, {{840, -180}, 84, kPink}};
    for (const Balloon& b : balloons) {
        // The string is as long as the balloon is high and begins at its lower edge: for size 110
        // at y = 360 it runs from 305 down to 195.
        Panel("String", parent, {3, b.size}, {b.position.x, b.position.y - b.size}, {1, 1, 1, 0.7f})->raycastTarget =
            false;
        Image* balloon = Panel("Balloon", parent, {b.size * 0.85f, b.size}, b.position, b.color);
        balloon->texture = Disc();
        balloon->raycastTarget = false;
    }
}

}  // namespace style
