/*
 * Builds a single 1920 x 1080 scene that shows the widgets side by side: controls on the left, an
 * animated panel with a round timer in the middle, and layouts with scrolling on the right. Small
 * helpers create an object, give it an Image or Text, and return the component so the caller can
 * adjust it; the three column builders are made of these. Positions are measured from the centre
 * of the parent, with y going up. BuildGallery only sets the scene up. After that the widgets run
 * by themselves, and the one custom component is the timer's.
 */
#include "app/gallery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/gfx/widgets.h"

namespace {

const Color kBackground{0.09f, 0.11f, 0.18f, 1};
const Color kCard{0.16f, 0.19f, 0.29f, 1};
const Color kAccent{0.98f, 0.73f, 0.22f, 1};
const Color kBlue{0.27f, 0.55f, 0.95f, 1};
const Color kGreen{0.30f, 0.75f, 0.45f, 1};
const Color kRed{0.90f, 0.33f, 0.33f, 1};
const Color kInk{0.95f, 0.96f, 1, 1};
const Color kDim{0.62f, 0.66f, 0.78f, 1};

// Gives the object a plain coloured Image and returns it, so a caller can add a texture or a fill
// type in the same statement.
Image* Fill(ViewObject* o, Color c) {
    Image* im = o->AddComponent<Image>();
    im->color = c;
    return im;
}

// Position and size are those of the text's box within the parent, so a left-aligned text starts
// at the left edge of that box and not at `at`.
Text* AddText(ViewObject* parent, const std::string& s, Vec2 size, Vec2 at, int fontSize, Color c,
              TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = Widgets::Create("Text", parent, size, at)->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->color = c;
    t->alignment = align;
    return t;
}

// A card with a heading: the groups of the gallery sit on these.
ViewObject* Card(ViewObject* root, const std::string& title, Vec2 size, Vec2 at) {
    ViewObject* card = Widgets::Create(title, root, size, at);
    Fill(card, kCard);
    // For a card 900 high the heading is centred at 414, so its 50 units end 11 below the top
    // edge. The width leaves 20 free on each side.
    AddText(card, title, {size.x - 40, 50}, {0, size.y / 2 - 36}, 30, kAccent)->fontStyle = FontStyle::Bold;
    return card;
}

// Returns the Button, so the caller can add a listener or switch it off.
Button* MakeButton(ViewObject* parent, const std::string& label, Vec2 size, Vec2 at, Color c) {
    ViewObject* o = Widgets::Create(label, parent, size, at);
    Fill(o, c);
    Widgets::Label(o, label, 30, kInk);
    return o->AddComponent<Button>();
}

// A check box, or with `disc` a round radio button, with its label on the right.
Toggle* MakeToggle(ViewObject* parent, const std::string& label, Vec2 at, bool on,
                   const std::shared_ptr<Texture2D>& disc = nullptr) {
    // Within the width of 250, the box covers -125 to -81 and the label -65 to 125, which leaves a
    // gap of 16 between them.
    ViewObject* o = Widgets::Create(label, parent, {250, 56}, at);
    // An invisible Image over the whole row, so that a press on the label or in the gap counts as
    // well as one on the box.
    Fill(o, Color::Clear());
    ViewObject* box = Widgets::Create("Box", o, {44, 44}, {-103, 0});
    // Without a disc the texture is null and the box stays a plain square.
    Fill(box, kInk)->texture = disc;
    ViewObject* check = Widgets::Create("Check", box, disc ? Vec2{24, 24} : Vec2{28, 28});
    Image* mark = Fill(check, kGreen);
    mark->texture = disc;
    AddText(o, label, {190, 50}, {30, 0}, 30, kInk);
    Toggle* t = o->AddComponent<Toggle>();
    t->targetGraphic = box->GetComponent<Image>();
    t->graphic = mark;
    // Comes after the box and mark are connected. It sets the starting state without calling
    // listeners, and the caller puts the toggle in a group only after this.
    t->SetIsOnWithoutNotify(on);
    return t;
}

InputField* MakeInput(ViewObject* parent, const std::string& hint, Vec2 at, InputField::ContentType type) {
    ViewObject* o = Widgets::Create("Input", parent, {440, 64}, at);
    Fill(o, kInk);
    // The typed text and the hint lie in the same rectangle, so the hint stands exactly where
    // typing begins. Both are handed to the InputField below.
    Text* text = AddText(o, "", {410, 56}, {0, 0}, 30, {0.1f, 0.1f, 0.15f, 1});
    Text* ph = AddText(o, hint, {410, 56}, {0, 0}, 30, {0.45f, 0.47f, 0.55f, 1});
    InputField* f = o->AddComponent<InputField>();
    f->textComponent = text;
    f->placeholder = ph;
    f->contentType = type;
    return f;
}

Slider* MakeSlider(ViewObject* parent, Vec2 at, float value) {
    ViewObject* o = Widgets::Create("Slider", parent, {440, 24}, at);
    Fill(o, {0.30f, 0.33f, 0.45f, 1});
    // Created without a size of its own, since the slider receives it as its fillRect.
    ViewObject* fill = Widgets::Create("Fill", o, {0, 0});
    Fill(fill, kBlue);
    ViewObject* handle = Widgets::Create("Handle", o, {40, 40});
    Fill(handle, kInk);
    Slider* s = o->AddComponent<Slider>();
    s->fillRect = fill->GetComponent<RectTransform>();
    s->handleRect = handle->GetComponent<RectTransform>();
    s->targetGraphic = handle->GetComponent<Image>();
    // Set last, when the fill and handle are already connected.
    s->SetValueWithoutNotify(value);
    return s;
}

std::shared_ptr<Texture2D> MakePicture() {
    // A sunny landscape, drawn pixel by pixel: the gallery needs no packaged picture.
    const int w = 256, h = 160;
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Runs from 0 in the top row to just under 1 in the bottom row. Rows count downwards
            // here, unlike widget positions, and the sky grows lighter towards the hills.
            float fy = float(y) / h;
            Color c{0.45f + 0.3f * fy, 0.70f + 0.2f * fy, 0.98f, 1};
            // The sine moves the edge of the hills between rows 86.4 and 112. Rows below it turn
            // green, darker the further down they are.
            float hill = h * (0.62f + 0.08f * std::sin(x * 0.035f));
            if (y > hill) c = {0.25f, 0.62f - 0.2f * (y - hill) / h, 0.30f, 1};
            float dx = x - 190.0f, dy = y - 42.0f;
            // The sun has its centre at column 190, row 42, and a radius of 22. It reaches no
            // lower than row 64, so it never touches the hills.
            if (dx * dx + dy * dy < 22 * 22) c = {1, 0.85f, 0.25f, 1};
            t->SetPixel(x, y, c);
        }
    return t;
}

// A white disc with a soft edge, tinted by the images that show it.
std::shared_ptr<Texture2D> MakeDisc() {
    const int n = 128;
    auto t = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from the middle of the pixel to the middle of the texture. Opacity is 64
            // minus this distance, held between 0 and 1: a distance of 60 is solid, 63.3 gives
            // 0.7, and a corner at about 90 is clear. The soft edge is therefore one pixel wide.
            float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f);
            t->SetPixel(x, y, {1, 1, 1, std::clamp(n / 2.0f - d, 0.0f, 1.0f)});
        }
    return t;
}

// Drives the round timer: a full turn every ten seconds, counting down.
class TimerSpin : public Component {
public:
    // Both pointers must be set before the first Update, which uses them without a test.
    // BuildAnimatedPanel does so right after adding the component.
    Image* fill = nullptr;
    Text* label = nullptr;

protected:
    void Update() override {
        // The remainder is at least 0 and below 10, so `left` stays above 0 and reaches 10 at
        // most. At time 0 it is 7.5, which shows three quarters of the ring and the number 8. The
        // offset of 2.5 makes the first turn end after 7.5 seconds.
        float left = 10 - std::fmod(Time::time() + 2.5f, 10.0f);
        fill->fillAmount = left / 10;
        std::string s = std::to_string(static_cast<int>(std::ceil(left)));
        // The number changes once a second, while this runs every frame. Writing it only when it
        // differs spares the label needless changes.
        if (label->text != s) label->text = s;
    }
};

// The two moving clips mirror each other: Shown ends at alpha 1, scale 1 and y 100, which is where
// Hidden begins, and Hidden ends where Shown begins. A clip that has finished is therefore
// followed by the other without a jump. The y of 100 is also where BuildAnimatedPanel places the
// panel, so the two must be changed together.
std::shared_ptr<AnimatorController> PanelController() {
    auto shown = std::make_shared<AnimationClip>("Shown");
    shown->Tween("", AnimatedProperty::Alpha, 0, 1, 0.35f, Ease::OutQuad)
        .Tween("", AnimatedProperty::Scale, 0.85f, 1, 0.35f, Ease::OutBack)
        .Tween("", AnimatedProperty::PositionY, 60, 100, 0.35f, Ease::OutQuad);
    auto hidden = std::make_shared<AnimationClip>("Hidden");
    hidden->Tween("", AnimatedProperty::Alpha, 1, 0, 0.3f, Ease::InQuad)
        .Tween("", AnimatedProperty::Scale, 1, 0.85f, 0.3f, Ease::InQuad)
        .Tween("", AnimatedProperty::PositionY, 100, 60, 0.3f, Ease::InQuad);
    auto idle = std::make_shared<AnimationClip>("Idle");
    // A single key for each property holds alpha and scale at 1. The position is left alone, so
    // the panel rests where it was built.
    idle->Curve("", AnimatedProperty::Alpha, {{0, 1}}).Curve("", AnimatedProperty::Scale, {{0, 1}});
    auto c = std::make_shared<AnimatorController>();
    // The names are matched as strings: they must be the same here, in the transitions below and
    // in the SetTrigger calls of the two buttons.
    c->AddParameter("Show", AnimatorParameterType::Trigger).AddParameter("Hide", AnimatorParameterType::Trigger);
    c->AddState("Idle", idle);
    c->AddState("Shown", shown);
    c->AddState("Hidden", hidden);
    // Starting from any state means that Show and Hide work from Idle as well as from each other.
    c->AddAnyStateTransition("Shown").When("Show");
    c->AddAnyStateTransition("Hidden").When("Hide");
    return c;
}

void BuildControls(ViewObject* root) {
    ViewObject* card = Card(root, "Controls", {560, 900}, {-640, -40});
    MakeButton(card, "Button", {220, 76}, {-120, 320}, kBlue)->onClick.AddListener([] {});
    Button* off = MakeButton(card, "Disabled", {220, 76}, {120, 320}, kBlue);
    off->interactable = false;
    MakeToggle(card, "Sound", {-125, 225}, true);
    MakeToggle(card, "Music", {125, 225}, false);
    // Radio buttons: one language at a time.
    ViewObject* languages = Widgets::Create("Language", card, {500, 56}, {0, 155});
    // The toggles join the group after their starting state is set. Only "English" starts on, so
    // the rule of one at a time already holds at the beginning.
    ToggleGroup* group = languages->AddComponent<ToggleGroup>();
    auto disc = MakeDisc();
    MakeToggle(languages, "English", {-125, 0}, true, disc)->SetGroup(group);
    MakeToggle(languages, "Português", {125, 0}, false, disc)->SetGroup(group);
    AddText(card, "Name", {440, 40}, {0, 80}, 26, kDim);
    MakeInput(card, "Type a name...", {0, 30}, InputField::ContentType::Standard);
    AddText(card, "Minutes (whole numbers)", {440, 40}, {0, -50}, 26, kDim);
    // "30" is only the hint. The field starts with "15" typed in, so the hint would appear once
    // the text is removed.
    MakeInput(card, "30", {0, -100}, InputField::ContentType::IntegerNumber)->SetTextWithoutNotify("15");
    AddText(card, "Brightness", {440, 40}, {0, -180}, 26, kDim);
    MakeSlider(card, {0, -225}, 0.6f);

    AddText(card, "Progress", {440, 40}, {0, -290}, 26, kDim);
    ViewObject* bar = Widgets::Create("Progress", card, {440, 30}, {0, -335});
    Fill(bar, {0.30f, 0.33f, 0.45f, 1});
    // The fill is as wide as the bar, and fillAmount decides how much of it is drawn: 0.7 of 440
    // shows 308.
    ViewObject* barFill = Widgets::Create("Fill", bar, {440, 30});
    Image* f = Fill(barFill, kGreen);
    f->type = Image::Type::Filled;
    f->fillMethod = Image::FillMethod::Horizontal;
    f->fillAmount = 0.7f;
    Text* outlined = AddText(card, "Outlined text", {440, 60}, {0, -400}, 40, kAccent, TextAnchor::MiddleCenter);
    outlined->fontStyle = FontStyle::Bold;
    outlined->viewObject()->AddComponent<Outline>()->effectColor = {0, 0, 0, 1};
}

void BuildAnimatedPanel(ViewObject* root) {
    // The panel and the buttons that move it are both children of the stage. The buttons and the
    // timer are not inside the panel, so they stay in view while it is hidden.
    ViewObject* stage = Widgets::Create("Stage", root, {640, 900}, {0, -40});
    ViewObject* panel = Widgets::Create("Panel", stage, {560, 560}, {0, 100});
    // The clips fade the panel's alpha, and the group carries that fade to the texts and the
    // picture inside it.
    panel->AddComponent<CanvasGroup>();
    Fill(panel, kCard);
    AddText(panel, "Animated panel", {520, 50}, {0, 240}, 30, kAccent, TextAnchor::MiddleCenter)->fontStyle =
        FontStyle::Bold;
    ViewObject* pic = Widgets::Create("Picture", panel, {384, 240}, {0, 70});
    Image* im = pic->AddComponent<Image>();
    im->texture = MakePicture();
    // The picture is 256 x 160 and its frame 384 x 240, both 1.6 to 1, so it fills the frame
    // exactly.
    im->preserveAspect = true;
    AddText(panel, "Ação", {520, 64}, {0, -100}, 56, kInk, TextAnchor::MiddleCenter);
    AddText(panel, "Coração", {260, 56}, {-120, -180}, 44, {1, 0.55f, 0.6f, 1}, TextAnchor::MiddleCenter);
    AddText(panel, "É", {260, 56}, {120, -180}, 44, kGreen, TextAnchor::MiddleCenter);
    Animator* anim = panel->AddComponent<Animator>();
    anim->SetController(PanelController());

    // The listeners keep a plain pointer to the animator, so the panel has to live as long as its
    // two buttons can be pressed.
    MakeButton(stage, "Show", {200, 76}, {-110, -260}, kGreen)->onClick.AddListener([anim] {
        anim->SetTrigger("Show");
    });
    MakeButton(stage, "Hide", {200, 76}, {110, -260}, kRed)->onClick.AddListener([anim] { anim->SetTrigger("Hide"); });

    // The round timer.
    auto disc = MakeDisc();
    // The dial is three discs on top of each other: a dark base, the coloured radial fill of the
    // same size, and a hub of 112 that hides the middle. What remains visible is a ring 19 wide,
    // (150 - 112) / 2.
    ViewObject* dial = Widgets::Create("Timer", stage, {150, 150}, {0, -380});
    Fill(dial, {0.25f, 0.28f, 0.40f, 1})->texture = disc;
    ViewObject* ring = Widgets::Create("Fill", dial, {150, 150});
    Image* radial = Fill(ring, kAccent);
    radial->texture = disc;
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = Image::Origin360Top;
    ViewObject* hub = Widgets::Create("Hub", dial, {112, 112});
    Fill(hub, kCard)->texture = disc;
    auto spin = dial->AddComponent<TimerSpin>();
    spin->fill = radial;
    spin->label = AddText(hub, "", {110, 110}, {0, 0}, 52, kInk, TextAnchor::MiddleCenter);
}

void BuildLayouts(ViewObject* root) {
    ViewObject* card = Card(root, "Layouts and scrolling", {560, 900}, {640, -40});

    // A scroll area: a vertical list longer than its window, with a scroll bar.
    ViewObject* area = Widgets::Create("Scroll", card, {500, 380}, {-10, 170});
    Fill(area, {0.12f, 0.14f, 0.22f, 1});
    ViewObject* view = Widgets::Create("Viewport", area, {0, 0});
    view->GetComponent<RectTransform>()->StretchToParent();
    ViewObject* content = Widgets::Create("Content", view, {480, 0});
    auto crt = content->GetComponent<RectTransform>();
    // The list hangs from the top edge of the viewport and stretches with its width. With the
    // pivot at the top as well, added height goes downwards and the first row stays in place.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    // With stretched anchors this is a difference from the parent: 500 - 20 makes the list 480
    // wide. The shift of -10 below puts all the free space on the right, where the scroll bar
    // takes the last 14.
    crt->sizeDelta = {-20, 0};
    crt->SetAnchoredPosition({-10, 0});
    auto vlg = content->AddComponent<VerticalLayoutGroup>();
    vlg->spacing = 8;
    vlg->padding = {10, 10, 10, 10};
    vlg->childControlWidth = vlg->childForceExpandWidth = true;
    // The height of 0 given above is replaced by what the rows need. Twelve rows of 56, eleven
    // gaps of 8 and padding of 10 at both ends make 780, about twice the window of 380.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const char* items[] = {"Animals", "Colours", "Numbers",  "Música",  "Países", "Frutas",
                           "Shapes",  "Letters", "Estações", "Planets", "Food",   "Transport"};
    int i = 0;
    for (const char* name : items) {
        ViewObject* row = Widgets::Create(name, content, {460, 56});
        // The counter is there only for the stripes: rows 0, 2, 4 and so on get the darker colour.
        Fill(row, i++ % 2 ? Color{0.22f, 0.26f, 0.38f, 1} : Color{0.19f, 0.22f, 0.33f, 1});
        AddText(row, name, {420, 50}, {0, 0}, 30, kInk);
        row->AddComponent<Button>();
    }
    ViewObject* barObj = Widgets::Create("Scrollbar", area, {14, 380}, {243, 0});
    Fill(barObj, {0.20f, 0.23f, 0.33f, 1});
    ViewObject* handle = Widgets::Create("Handle", barObj, {14, 60});
    Fill(handle, kDim);
    Scrollbar* bar = barObj->AddComponent<Scrollbar>();
    bar->handleRect = handle->GetComponent<RectTransform>();
    bar->targetGraphic = handle->GetComponent<Image>();
    // Added once the viewport, list and bar exist, since it is what ties them together.
    ScrollRect* scroll = area->AddComponent<ScrollRect>();
    scroll->viewport = view->GetComponent<RectTransform>();
    scroll->content = crt;
    scroll->verticalScrollbar = bar;

    // A grid of colour cells.
    ViewObject* grid = Widgets::Create("Grid", card, {500, 210}, {0, -150});
    auto g = grid->AddComponent<GridLayoutGroup>();
    // Three cells and two gaps take 480 of the 500 available, and a fourth would not fit. The six
    // cells make two rows, 195 high within 210. The layout gives each cell this size, so the 10 x
    // 10 they are created with does not matter.
    g->cellSize = {150, 90};
    g->spacing = {15, 15};
    g->childAlignment = TextAnchor::MiddleCenter;
    const Color cells[] = {kBlue, kGreen, kAccent, kRed, {0.6f, 0.45f, 0.9f, 1}, {0.3f, 0.8f, 0.85f, 1}};
    for (const Color& c : cells) Fill(Widgets::Create("Cell", grid, {10, 10}), c);

    // A horizontal strip of chips, wider than its window, with a scroll bar under it.
    ViewObject* strip = Widgets::Create("Strip", card, {500, 70}, {0, -340});
    ViewObject* rowObj = Widgets::Create("Row", strip, {0, 70});
    auto rrt = rowObj->GetComponent<RectTransform>();
    // Anchored and pivoted at the left middle, so the row starts at the left edge of the strip and
    // grows to the right.
    rrt->anchorMin = {0, 0.5f};
    rrt->anchorMax = {0, 0.5f};
    rrt->pivot = {0, 0.5f};
    rrt->SetAnchoredPosition({0, 0});
    auto h = rowObj->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 12;
    h->childAlignment = TextAnchor::MiddleLeft;
    // The width comes from the chips: six of 150 and five gaps of 12 make 960, against a strip of
    // 500.
    rowObj->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (const char* label : {"Quiz", "Box", "Memory", "Music", "Missing", "Podium"}) {
        ViewObject* chip = Widgets::Create(label, rowObj, {150, 60});
        Fill(chip, {0.30f, 0.33f, 0.45f, 1});
        Widgets::Label(chip, label, 28, kInk);
        chip->AddComponent<Button>();
    }
    ViewObject* hbarObj = Widgets::Create("Scrollbar", card, {500, 12}, {0, -392});
    Fill(hbarObj, {0.20f, 0.23f, 0.33f, 1});
    ViewObject* hhandle = Widgets::Create("Handle", hbarObj, {60, 12});
    Fill(hhandle, kDim);
    Scrollbar* hbar = hbarObj->AddComponent<Scrollbar>();
    hbar->direction = SliderDirection::LeftToRight;
    hbar->handleRect = hhandle->GetComponent<RectTransform>();
    hbar->targetGraphic = hhandle->GetComponent<Image>();
    Fill(strip, Color::Clear());  // takes the drags between the chips
    ScrollRect* hscroll = strip->AddComponent<ScrollRect>();
    hscroll->horizontal = true;
    // Only sideways drags move the strip.
    hscroll->vertical = false;
    hscroll->content = rrt;
    hscroll->horizontalScrollbar = hbar;
}

}  // namespace

// Needs an engine with a main camera to exist already, since the first line changes that camera
// and the widgets are created in the current scene.
void BuildGallery() {
    Camera::main()->backgroundColor = {0, 0, 0, 1};
    ViewObject* root = Widgets::Create("Gallery", nullptr, {1920, 1080});
    Fill(root, kBackground);
    AddText(root, "Quizroom · widget gallery", {1800, 80}, {0, 480}, 52, kInk, TextAnchor::MiddleCenter)->fontStyle =
        FontStyle::Bold;
    // The columns cover -920 to -360, -320 to 320 and 360 to 920, which leaves 40 between
    // neighbours and at both screen edges.
    BuildControls(root);
    BuildAnimatedPanel(root);
    BuildLayouts(root);
}
