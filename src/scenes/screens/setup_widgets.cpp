/*
 * Builds shared widgets out of plain view objects: a card button, a picture toggle and a headed
 * section card. The builders place children from the centre of the given size with y upwards, and
 * create them back to front, since later children draw above earlier ones. The button and the
 * toggle live on the root object and use the face as target graphic; the shadow, highlight and
 * coloured card have their raycast targets off so that they do not take the face's clicks. A
 * toggle's look follows its state through a small component that compares the two on late updates.
 */
#include "scenes/screens/setup_widgets.h"

#include "audio/sound_links.h"
#include "platform/component.h"
#include "platform/gfx/widgets.h"
#include "scenes/screens/menu_style.h"

using namespace menu;

namespace setup {

namespace {
// Shows the coloured card and the check mark of a big toggle while it is on.
class ToggleLook : public Component {
public:
    Ref<Toggle> toggle;
    Ref<ViewObject> on;

protected:
    // Reads the state instead of listening for a change, so a value set from code shows as well as
    // a click. SetActive runs only when card and toggle disagree, and an empty reference leaves
    // everything as it is.
    void LateUpdate() override {
        if (toggle && on && on->activeSelf() != toggle->isOn()) on->SetActive(toggle->isOn());
    }
    // The same check at the start lets a toggle that is already on begin with its coloured card
    // showing.
    void Start() override { LateUpdate(); }
};
}  // namespace

Button* CardButton(ViewObject* parent, const std::string& name, const std::string& icon, const std::string& label,
                   const std::string& secondLabel, Vec2 size, Vec2 position, Color color,
                   std::function<void()> onClick) {
    ViewObject* root = Widgets::Create(name, parent, size, position);
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Corners are 30% of the height, capped at 48: a button 130 high gets 39, and the cap takes
    // over from a height of 160.
    const int radius = static_cast<int>(std::min(size.y * 0.3f, 48.0f));
    auto* shadow = Widgets::Create("Shadow", root, size, {8, -10})->AddComponent<Image>();
    shadow->texture = RoundedRect(w, h, radius);
    shadow->color = {0.05f, 0.15f, 0.35f, 0.25f};
    shadow->raycastTarget = false;
    auto* face = Widgets::Create("Face", root, size)->AddComponent<Image>();
    face->texture = RoundedRect(w, h, radius);
    face->color = color;
    // Left edge of the label area, 24 in from the side; an icon pushes it further right.
    float textLeft = -size.x / 2 + 24;
    if (!icon.empty()) {
        const float iconSize = size.y * 0.72f;
        // The icon is 72% of the height, which leaves 14% above, below and to its left. For a 400
        // x 130 button it is 93.6 wide and centred at -135, so the text starts at -80.2.
        const float left = -size.x / 2 + size.y * 0.14f + iconSize / 2;
        Picture(face->viewObject(), "Icon", icon, {iconSize, iconSize}, {left, 0});
        textLeft = left + iconSize / 2 + 8;
    }
    // The label fills what remains up to 20 units from the right edge: in the 400 x 130 example
    // 260.2 wide, centred at 49.9.
    const float textWidth = size.x / 2 - textLeft - 20;
    const Vec2 centre{textLeft + textWidth / 2, 0};
    if (secondLabel.empty()) {
        Words(face->viewObject(), label, {textWidth, size.y}, centre, static_cast<int>(size.y * 0.42f), Color::White(),
              true)
            ->viewObject()
            ->name = "Label";
    } else {
        // With two lines the label moves above the middle and shrinks from 42% to 36% of the
        // height, to make room for the second language below.
        Words(face->viewObject(), label, {textWidth, size.y * 0.5f}, {centre.x, size.y * 0.14f},
              static_cast<int>(size.y * 0.36f), Color::White(), true)
            ->viewObject()
            ->name = "Label";
        Words(face->viewObject(), secondLabel, {textWidth, size.y * 0.34f}, {centre.x, -size.y * 0.24f},
              static_cast<int>(size.y * 0.22f), {1, 1, 1, 0.92f});
    }
    auto* button = root->AddComponent<Button>();
    button->targetGraphic = face;
    // An empty function must not be added, because calling it would throw; callers may leave the
    // handler out and use the returned button instead.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    root->AddComponent<SoundButtonLink>();
    return button;
}

BigToggleParts BigToggle(ViewObject* parent, const std::string& name, const std::string& picture,
                         const std::string& label, Vec2 size, Vec2 position, Color onColor, int fontSize,
                         bool pictureLeft) {
    BigToggleParts parts;
    ViewObject* root = Widgets::Create(name, parent, size, position);
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    const int radius = static_cast<int>(std::min(size.y * 0.25f, 40.0f));

    // Created first so that it lies behind the face. It is 14 units larger on each side and its
    // radius grows by the same 14, which keeps the ring equally thick round the corners.
    auto* glow = Widgets::Create("Highlight", root, {size.x + 28, size.y + 28})->AddComponent<Image>();
    glow->texture = RoundedRect(w + 28, h + 28, radius + 14);
    glow->color = kSunny;
    glow->raycastTarget = false;
    glow->viewObject()->SetActive(false);
    parts.highlight = glow->viewObject();

    // No shadow: a screen of twenty toggles drew twenty more blended cards every frame.
    auto* face = Widgets::Create("Face", root, size)->AddComponent<Image>();
    face->texture = RoundedRect(w, h, radius);
    face->color = kCard;
    parts.face = face;
    // While on, a coloured card covers the white one.
    auto* on = Widgets::Create("On", root, size)->AddComponent<Image>();
    on->texture = RoundedRect(w, h, radius);
    on->color = onColor;
    on->raycastTarget = false;

    ViewObject* content = Widgets::Create("Content", root, size);
    if (pictureLeft) {
        const float p = size.y * 0.76f;
        // An empty picture name still gets an image, so parts.picture is never left unset by this
        // path; it is hidden further down and the label keeps its place. At 400 x 100 the picture
        // is 76 wide, centred at -150, and the text runs from -100 to 186.
        parts.picture = Picture(content, "Picture", picture.empty() ? "image/star" : picture, {p, p},
                                {-size.x / 2 + size.y * 0.12f + p / 2, 0});
        const float textLeft = -size.x / 2 + size.y * 0.24f + p;
        const float textWidth = size.x / 2 - textLeft - 14;
        parts.label = Words(content, label, {textWidth, size.y}, {textLeft + textWidth / 2, 0}, fontSize, kInk, true);
    } else {
        // The picture covers from 12% of the height below the middle to 44% above it, and the
        // label's box begins 5% lower, so the two do not overlap.
        const float p = size.y * 0.56f;
        parts.picture =
            Picture(content, "Picture", picture.empty() ? "image/star" : picture, {p, p}, {0, size.y * 0.16f});
        parts.label = Words(content, label, {size.x - 16, size.y * 0.3f}, {0, -size.y * 0.32f}, fontSize, kInk, true);
    }
    parts.label->viewObject()->name = "Label";
    if (picture.empty()) parts.picture->viewObject()->SetActive(false);

    auto* check = Picture(root, "Check", "image/ui/icon_check", {64, 64}, {size.x / 2 - 26, size.y / 2 - 26});
    // The check mark and the coloured card show together while on.
    check->viewObject()->SetParent(on->viewObject());
    // Set again after the move, so that the offset counts from the centre of the new parent, which
    // has the same size and centre as the root.
    RectTransform::Of(check->viewObject())->SetAnchoredPosition({size.x / 2 - 26, size.y / 2 - 26});

    auto* toggle = root->AddComponent<Toggle>();
    toggle->targetGraphic = face;
    auto* look = root->AddComponent<ToggleLook>();
    look->toggle = toggle;
    look->on = on->viewObject();
    on->viewObject()->SetActive(false);
    root->AddComponent<SoundToggleLink>();
    parts.toggle = toggle;
    return parts;
}

ViewObject* Section(ViewObject* parent, const std::string& name, const std::string& heading,
                    const std::string& secondHeading, Vec2 size, Vec2 position) {
    // Opaque plain fills with four small round corners: a stretched translucent picture this large
    // went through the software renderer's slowest blend, five of them every frame.
    Image* panel = RoundedPanel(parent, name, size, position, {0.985f, 0.975f, 0.95f, 1}, 36);
    ViewObject* card = panel->viewObject();
    panel->raycastTarget = false;
    // RoundedPanel returns only its middle band; the remaining parts are its children and need
    // their raycast targets turned off too. This runs before the headings are added, so it touches
    // the panel's own parts only.
    for (const auto& part : card->children())
        if (auto* image = part->GetComponent<Image>()) image->raycastTarget = false;
    Text* title = Words(card, heading, {size.x - 60, 56}, {0, size.y / 2 - 40}, 44, kInk, true);
    title->alignment = TextAnchor::MiddleLeft;
    if (!secondHeading.empty()) {
        Text* second = Words(card, secondHeading, {size.x - 60, 56}, {0, size.y / 2 - 40}, 34, kInkSoft);
        second->alignment = TextAnchor::MiddleLeft;
        // Both boxes are equally wide and left-aligned, so moving the second by the measured width
        // of the first plus 20 starts its text 20 units after the heading: a heading 200 wide
        // gives a shift of 220.
        RectTransform::Of(second->viewObject())->SetAnchoredPosition({title->preferredWidth() + 20, size.y / 2 - 38});
    }
    return card;
}

}  // namespace setup
