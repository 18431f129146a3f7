/*
 * The building blocks of the menus: rounded shapes, cards, texts, pictures, buttons and a slider.
 * Shapes are drawn in white and take their colour from the Image that shows them, so one texture
 * serves many colours. The buttons assemble a face, an icon and words, then pass through
 * MakeButton for the click and the sound. RoundedRect keeps its textures in a cache for the life
 * of the program, and callers share them.
 */
#include "scenes/screens/menu_style.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "audio/sound_links.h"
#include "platform/gfx/widgets.h"
#include "scenes/scene_style.h"

namespace menu {

namespace {
// Rounded shapes are drawn small and scaled up (at most this many pixels a side, and at least
// halved): soft shapes need no more, and the start stays quick.
constexpr int kShapePixels = 320;

// Shows a slider's value as the filled share of a rounded bar the size of the track, so the
// bar keeps its round ends instead of being squeezed.
class SliderFill : public Component {
public:
    Ref<Slider> slider;
    Ref<Image> bar;

protected:
    // Reads the value each time instead of listening for changes, so a value set from code shows
    // too.
    void LateUpdate() override {
        if (slider && bar) bar->fillAmount = slider->normalizedValue();
    }
};
}  // namespace

// The result is shared by whoever asks for the same three measures, so it must not be altered
// after it is returned.
std::shared_ptr<Texture2D> RoundedRect(int width, int height, int radius) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<Texture2D>> cache;
    // A first request creates an empty slot; the reference stays valid and is filled below.
    auto& slot = cache[{width, height, radius}];
    if (slot) return slot;
    // Rounds up, so the longer side never exceeds kShapePixels. A 620 by 230 button with radius 60
    // gets scale 2 and is drawn at 310 by 115 with radius 30.
    const int scale = std::max(2, (std::max(width, height) + kShapePixels - 1) / kShapePixels);
    const int w = std::max(1, width / scale), h = std::max(1, height / scale);
    const float r = static_cast<float>(radius) / static_cast<float>(scale);
    slot = Texture2D::Generate(w, h, [w, h, r](int x, int y) {
        const float px = x + 0.5f, py = y + 0.5f;
        // dx and dy measure how far the pixel centre lies outside the straight middle part, and
        // are 0 within it. In the 310 by 115 example, pixel (0, 0) is 41.7 from the corner's
        // centre, so edge is -11.7 and alpha 0, while (0, 57) has edge 0.5 and alpha 1. The middle
        // is fully opaque only if the scaled radius is at least half a pixel.
        const float dx = std::max({r - px, 0.0f, px - (w - r)});
        const float dy = std::max({r - py, 0.0f, py - (h - r)});
        const float edge = r - std::sqrt(dx * dx + dy * dy);
        return Color{1, 1, 1, std::clamp(edge + 0.5f, 0.0f, 1.0f)};
    });
    return slot;
}

// Gives the opaque colour that top at this alpha would show over bottom; the alphas of both inputs
// are ignored. For example 1 over 0.2 at 0.25 gives 0.25 + 0.15 = 0.4.
Color Over(Color top, float alpha, Color bottom) {
    auto mix = [alpha](float a, float b) { return a * alpha + b * (1 - alpha); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1};
}

// Made of a middle band, two strips and four discs. These overlap, so a translucent colour would
// show the joints. The returned Image is just the middle band: the other parts are its children
// and move with it, but recolouring it leaves them as they were.
Image* RoundedPanel(ViewObject* parent, const std::string& name, Vec2 size, Vec2 position, Color color, float radius) {
    // The middle band reaches a unit into the strips, so no seam shows at any window size.
    auto* middle = Widgets::Create(name, parent, {size.x, size.y - 2 * radius + 2}, position)->AddComponent<Image>();
    middle->color = color;
    ViewObject* o = middle->viewObject();
    auto part = [&](const char* partName, Vec2 partSize, Vec2 at, bool round) {
        auto* image = Widgets::Create(partName, o, partSize, at)->AddComponent<Image>();
        image->color = color;
        if (round) image->texture = style::Disc();
        return image;
    };
    // For 1000 by 600 with radius 40 the strips are 920 by 40 at y 280 and -280, and the discs are
    // centred 460 across and 260 up or down.
    const float bandY = size.y / 2 - radius / 2, cornerX = size.x / 2 - radius, cornerY = size.y / 2 - radius;
    part("Top", {size.x - 2 * radius, radius}, {0, bandY}, false);
    part("Bottom", {size.x - 2 * radius, radius}, {0, -bandY}, false);
    for (Vec2 at : {Vec2{-cornerX, cornerY}, Vec2{cornerX, cornerY}, Vec2{-cornerX, -cornerY}, Vec2{cornerX, -cornerY}})
        part("Corner", {2 * radius, 2 * radius}, at, true);
    return middle;
}

// Wide opaque cards are put together from parts over a rim; others, including one exactly 800
// wide, get a single texture and a soft shadow. The rim or shadow is a sibling named after the
// card, so moving, hiding or destroying the card leaves it behind.
Image* Card(ViewObject* parent, const std::string& name, Vec2 size, Vec2 position, Color color, int radius) {
    if (size.x > 800 && color.a >= 1) {
        // The rim shows only below the card: it reaches up just past the card's rounded corners,
        // so a fading card does not blend a second card-sized panel under itself.
        const float r = static_cast<float>(radius), rimHeight = 14 + 2 * r;
        // With radius 40 the rim is 94 high and runs from 14 below the card's lower edge to 80
        // above it.
        RoundedPanel(parent, name + "Rim", {size.x, rimHeight},
                     {position.x, position.y - size.y / 2 - 14 + rimHeight / 2}, {0.30f, 0.48f, 0.78f, 1}, r)
            ->raycastTarget = false;
        return RoundedPanel(parent, name, size, position, color, static_cast<float>(radius));
    }
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto* shadow =
        Widgets::Create(name + "Shadow", parent, size, {position.x + 10, position.y - 14})->AddComponent<Image>();
    shadow->texture = RoundedRect(w, h, radius);
    shadow->color = {0.05f, 0.15f, 0.35f, 0.25f};
    shadow->raycastTarget = false;
    auto* card = Widgets::Create(name, parent, size, position)->AddComponent<Image>();
    // Same measures as the shadow, so this comes from the cache.
    card->texture = RoundedRect(w, h, radius);
    card->color = color;
    return card;
}

// The object is named "Text"; callers that need to find it later rename it.
Text* Words(ViewObject* parent, const std::string& text, Vec2 size, Vec2 position, int fontSize, Color color,
            bool bold) {
    auto* t = Widgets::Create("Text", parent, size, position)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    return t;
}

Text* Title(ViewObject* parent, const std::string& text, Vec2 position, int fontSize) {
    Text* t = Words(parent, text, {1800, fontSize * 1.4f}, position, fontSize, Color::White(), true);
    t->viewObject()->name = "Title";
    // A drop shadow under the letters, baked into the title's own picture.
    const float depth = fontSize * 0.045f;
    // The offset grows with the letters: size 190 gives 8.55 to the right and about 11.1 down.
    auto* shadow = t->viewObject()->AddComponent<Shadow>();
    shadow->effectColor = {0.12f, 0.30f, 0.58f, 0.85f};
    shadow->effectDistance = {depth, -depth * 1.3f};
    return t;
}

Image* Picture(ViewObject* parent, const std::string& name, const std::string& resource, Vec2 size, Vec2 position) {
    auto* image = Widgets::Create(name, parent, size, position)->AddComponent<Image>();
    image->texture = Texture2D::Load(resource);
    image->preserveAspect = true;
    image->raycastTarget = false;
    // An Image without a texture draws as a plain box, so a picture that did not load is made
    // transparent. Callers still get an Image that keeps its place.
    if (!image->texture) image->color = {1, 1, 1, 0};
    return image;
}

namespace {
// The click handler may be empty and is then left out, since calling an empty std::function
// throws.
Button* MakeButton(ViewObject* o, Image* face, std::function<void()> onClick) {
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = face;
    if (onClick) button->onClick.AddListener(std::move(onClick));
    o->AddComponent<SoundButtonLink>();
    return button;
}
}  // namespace

Button* PictureButton(ViewObject* parent, const std::string& name, const std::string& icon, const std::string& label,
                      const std::string& secondLabel, Vec2 size, Vec2 position, Color color,
                      std::function<void()> onClick) {
    Image* face = Card(parent, name, size, position, color, static_cast<int>(std::min(size.y * 0.3f, 60.0f)));
    ViewObject* o = face->viewObject();
    const float iconSize = size.y * 0.78f;
    // For 620 by 230 the icon is 179.4 wide, centred at -192.7; the text starts at -93 and is 383
    // wide. The text width is size.x - 0.9 * size.y - 30, so a button must be wider than 0.9 of
    // its height plus 30.
    const float left = -size.x / 2 + size.y * 0.12f + iconSize / 2;
    Picture(o, "Icon", icon, {iconSize, iconSize}, {left, 0});
    const float textLeft = left + iconSize / 2 + 10;
    const float textWidth = size.x / 2 - textLeft - 20;
    const Vec2 textCentre{textLeft + textWidth / 2, 0};
    const int big = static_cast<int>(size.y * (secondLabel.empty() ? 0.42f : 0.38f));
    if (secondLabel.empty()) {
        Words(o, label, {textWidth, size.y}, textCentre, big, Color::White(), true)->viewObject()->name = "Label";
    } else {
        Words(o, label, {textWidth, size.y * 0.5f}, {textCentre.x, size.y * 0.14f}, big, Color::White(), true)
            ->viewObject()
            ->name = "Label";
        Words(o, secondLabel, {textWidth, size.y * 0.34f}, {textCentre.x, -size.y * 0.24f},
              static_cast<int>(size.y * 0.22f), {1, 1, 1, 0.92f});
    }
    return MakeButton(o, face, std::move(onClick));
}

// The label hangs below the circle, outside the face's own square: at diameter 170 it is centred
// 127 below the middle. The shadow is a sibling, so hiding the button's object does not hide it.
Button* RoundButton(ViewObject* parent, const std::string& name, const std::string& icon, const std::string& label,
                    float diameter, Vec2 position, Color color, std::function<void()> onClick) {
    auto* shadow = Widgets::Create(name + "Shadow", parent, {diameter, diameter}, {position.x + 8, position.y - 10})
                       ->AddComponent<Image>();
    shadow->texture = style::Disc();
    shadow->color = {0.05f, 0.15f, 0.35f, 0.25f};
    shadow->raycastTarget = false;
    auto* face = Widgets::Create(name, parent, {diameter, diameter}, position)->AddComponent<Image>();
    face->texture = style::Disc();
    face->color = color;
    ViewObject* o = face->viewObject();
    Picture(o, "Icon", icon, {diameter * 0.68f, diameter * 0.68f}, {0, 0});
    Text* t = Words(o, label, {diameter * 2, 64}, {0, -diameter / 2 - 42}, 46, Color::White(), true);
    t->viewObject()->name = "Label";
    auto* outline = t->viewObject()->AddComponent<Outline>();
    outline->effectColor = kOutline;
    outline->effectDistance = {3, -4};
    return MakeButton(o, face, std::move(onClick));
}

Slider* ThickSlider(ViewObject* parent, const std::string& name, Vec2 size, Vec2 position, Color fill) {
    ViewObject* o = Widgets::Create(name, parent, size, position);
    auto* track = o->AddComponent<Image>();
    track->texture = RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(size.y / 2));
    track->color = kTrack;
    ViewObject* fillObject = Widgets::Create("Fill", o, size);
    auto* fillImage = fillObject->AddComponent<Image>();
    // Same texture and size as the track, so the filled part matches its outline exactly.
    fillImage->texture = track->texture;
    fillImage->color = fill;
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->raycastTarget = false;
    const float knob = size.y * 2;
    ViewObject* handle = Widgets::Create("Handle", o, {knob, knob});
    auto* ring = handle->AddComponent<Image>();
    ring->texture = style::Disc();
    ring->color = Color::White();
    auto* dot = Widgets::Create("Dot", handle, {knob * 0.62f, knob * 0.62f})->AddComponent<Image>();
    dot->texture = style::Disc();
    dot->color = fill;
    dot->raycastTarget = false;
    // The slider moves the handle but is given no fill; SliderFill carries its value over to the
    // bar.
    auto* slider = o->AddComponent<Slider>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->targetGraphic = ring;
    auto* shown = o->AddComponent<SliderFill>();
    shown->slider = slider;
    shown->bar = fillImage;
    return slider;
}

}  // namespace menu
