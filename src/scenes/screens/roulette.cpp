#include "scenes/screens/roulette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/build.h"
#include "platform/component.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/screens/menu_style.h"
#include "scenes/screens/setup_widgets.h"
#include "screens/setup/gui_screen_roulette.h"

using namespace menu;

namespace {

constexpr int kSegments = 8;
constexpr float kWheel = 620;  // diameter, canvas units
const char* const kSegmentPictures[kSegments] = {"image/star",    "image/heart",   "image/present", "image/rocket",
                                                 "image/rainbow", "image/balloon", "image/cake",    "image/sun"};
const Color kSegmentColors[] = {
    {0.97f, 0.42f, 0.38f, 1}, {1.0f, 0.78f, 0.18f, 1}, {0.24f, 0.74f, 0.35f, 1}, {0.26f, 0.56f, 0.93f, 1}};

// The wheel's face, drawn upright and repainted as the wheel turns: segment k centred on k
// segment-widths clockwise from the top, so that a rotation of k widths (counter-clockwise)
// brings it under the pointer. The rim and the hub look the same at any angle, so only the
// segments' colours move; repainting them is a table look-up a pixel, where a turned picture this
// large went through the software renderer's triangle drawing every frame.
class WheelDisc : public Component {
public:
    Ref<RectTransform> pivot;  // turned by the roulette
    Image* image = nullptr;

    void Paint() {
        const int size = 310;
        if (!texture_) {
            texture_ = std::make_shared<Texture2D>(size, size);
            const float r = size / 2.0f;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const float dx = x + 0.5f - r, dy = r - (y + 0.5f);
                    const float d = std::sqrt(dx * dx + dy * dy);
                    Color c = {1, 1, 1, 1};                    // white rim
                    if (d < 22) c = {0.15f, 0.19f, 0.33f, 1};  // hub
                    c.a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                    texture_->SetPixel(x, y, c);
                    if (d >= 22 && d <= r - 9) {
                        float clockwise = std::atan2(dx, dy) * 180.0f / 3.14159265f;  // from the top
                        if (clockwise < 0) clockwise += 360;
                        // Degrees to pixels at this distance, for the smoothed borders.
                        pixels_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), -1, clockwise,
                                           d * 3.14159265f / 180.0f});
                    }
                }
            image->texture = texture_;
            painted_ = std::nanf("");
        }
        const float turn = pivot ? pivot->viewObject()->localRotation : 0.0f;
        if (turn == painted_) return;
        painted_ = turn;
        const float w = 360.0f / kSegments;
        // Content at clockwise angle a + turn shows at a; whole turns added keep it positive.
        const float start = std::fmod(turn, 360.0f) + 720.0f + w / 2;
        for (Pixel& p : pixels_) {
            const float u = (p.clockwise + start) / w;
            const int part = static_cast<int>(u) % kSegments;
            // Within half a pixel of a border the two colours mix, as a smoothed turned picture did.
            const float f = u - std::floor(u);
            const bool early = f < 0.5f;
            const float edge = (early ? f : 1 - f) * w * p.scale;
            const int mix = edge >= 0.5f ? 0 : static_cast<int>((0.5f - edge) * 16);  // 0..8 of 16 neighbour
            const int key = part * 32 + (early ? 16 : 0) + mix;
            if (key == p.key) continue;  // only the pixels near the borders change colour
            p.key = static_cast<std::int16_t>(key);
            Color c = kSegmentColors[part % 4];
            if (mix > 0) {
                const Color& n = kSegmentColors[(part + (early ? kSegments - 1 : 1)) % 4];
                const float t = static_cast<float>(mix) / 16.0f;
                c = {c.r + (n.r - c.r) * t, c.g + (n.g - c.g) * t, c.b + (n.b - c.b) * t, 1};
            }
            texture_->SetPixel(p.x, p.y, c);
        }
        texture_->Apply();
    }

protected:
    void Start() override { Paint(); }
    void LateUpdate() override { Paint(); }

private:
    struct Pixel {
        std::int16_t x, y;
        std::int16_t key;  // the segment and mix it shows now, -1 before the first paint
        float clockwise;   // from the top, unturned
        float scale;       // pixels a degree at its distance from the centre
    };
    std::shared_ptr<Texture2D> texture_;
    std::vector<Pixel> pixels_;
    float painted_ = 0;
};

// A triangle pointing down, for the pointer above the wheel.
std::shared_ptr<Texture2D> PointerTexture() {
    constexpr int w = 60, h = 70;
    static const std::shared_ptr<Texture2D> texture = Texture2D::Generate(w, h, [](int x, int y) {
        const float half = (w / 2.0f) * (1.0f - (y + 0.5f) / h);  // wide at the top row
        const float edge = half - std::abs(x + 0.5f - w / 2.0f);
        return Color{1, 1, 1, std::clamp(edge + 0.5f, 0.0f, 1.0f)};
    });
    return texture;
}

Template<ViewObject> FaceModel(ViewObject* row, float size) {
    return Template<ViewObject>("Face", row, [size](ViewObject* face) {
        RectTransform::Of(face)->sizeDelta = {size, size};
        auto* picture = Widgets::Create("Picture", face, {size, size})->AddComponent<Image>();
        picture->preserveAspect = true;
        picture->raycastTarget = false;
        return face;
    });
}

void RowLayout(ViewObject* row) {
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = TextAnchor::MiddleCenter;
}

void RowStyles(GuiTeamRoulette* row) {
    row->enableConfig = {Color::White(), {1.1f, 1.1f, 1}, {0, 8, 0}};
    row->disableConfig = {{1, 1, 1, 0.4f}, {0.85f, 0.85f, 1}, {0, 0, 0}};
}

}  // namespace

RouletteParts BuildRouletteScreen(ViewObject* parent) {
    RouletteParts parts;
    parts.root = Build(parent, "Roulette", [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        auto* screen = root->AddComponent<GuiScreenRoulette>();
        parts.screen = screen;
        screen->scene = root;
        screen->anim = AnimKit::AddShowHide(root);
        screen->closedDelay = AnimKit::kHideSeconds;
        screen->roulettePartCount = kSegments;
        screen->midRoulette = true;

        auto* shade = Widgets::Create("Shade", root, {1920, 1080})->AddComponent<Image>();
        RectTransform::Of(shade->viewObject())->StretchToParent();
        shade->color = {0.05f, 0.08f, 0.2f, 0.55f};
        ViewObject* card = Card(root, "Card", {1560, 900}, {0, -20})->viewObject();
        // No shadow under the card: over the shade it is barely seen, and it cost a large blend a frame.
        if (ViewObject* shadow = root->FindChild("CardShadow")) shadow->Destroy();
        Title(card, "Roulette!", {0, 370}, 92);

        // The team overview.
        ViewObject* teams = Widgets::Create("Teams", card, {1500, 700}, {0, -40});
        Words(teams, "A streak of right answers earns a spin  ·  Uma sequência de acertos ganha um giro", {1440, 60},
              {0, 250}, 38, kInkSoft, true);
        ViewObject* list = Widgets::Create("TeamList", teams, {1440, 320}, {0, 40});
        auto* listLayout = list->AddComponent<HorizontalLayoutGroup>();
        listLayout->spacing = 40;
        listLayout->childAlignment = TextAnchor::MiddleCenter;
        screen->teamsModel = Template<GuiTeamRoulette>("Team", list, [](ViewObject* row) {
            RectTransform::Of(row)->sizeDelta = {300, 220};
            auto* back = row->AddComponent<Image>();
            back->texture = RoundedRect(300, 220, 36);
            back->color = {0.26f, 0.56f, 0.93f, 0.18f};
            back->raycastTarget = false;
            RowLayout(row);
            auto* team = row->AddComponent<GuiTeamRoulette>();
            team->playerModel = FaceModel(row, 130);
            RowStyles(team);
            return team;
        });
        screen->teamScreen = teams;

        // The wheel.
        ViewObject* wheelScreen = Widgets::Create("Wheel", card, {1500, 760}, {0, -50});
        auto* disc = Widgets::Create("WheelDisc", wheelScreen, {kWheel, kWheel}, {-300, -10})->AddComponent<Image>();
        disc->raycastTarget = false;
        // The turning part holds the segments' pictures; the face under them is painted upright.
        ViewObject* wheelFace = Widgets::Create("WheelFace", wheelScreen, {kWheel, kWheel}, {-300, -10});
        const float w = 360.0f / kSegments;
        for (int k = 0; k < kSegments; ++k) {
            const float a = static_cast<float>(k) * w * 3.14159265f / 180.0f;
            const float radius = kWheel * 0.33f;
            Image* p = Picture(wheelFace, "Segment" + std::to_string(k), kSegmentPictures[k], {118, 118},
                               {radius * std::sin(a), radius * std::cos(a)});
            p->viewObject()->localRotation = -static_cast<float>(k) * w;  // upright when under the pointer
        }
        screen->roulettePivot = RectTransform::Of(wheelFace);
        auto* painter = disc->viewObject()->AddComponent<WheelDisc>();
        painter->pivot = RectTransform::Of(wheelFace);
        painter->image = disc;
        parts.wheel = screen->roulettePivot.Get();
        auto* pointer =
            Widgets::Create("Pointer", wheelScreen, {64, 76}, {-300, kWheel / 2 - 40})->AddComponent<Image>();
        pointer->texture = PointerTexture();
        pointer->color = {0.15f, 0.19f, 0.33f, 1};
        pointer->raycastTarget = false;

        Words(wheelScreen, "Now spinning  ·  Agora gira", {620, 60}, {380, 250}, 44, kInk, true);
        ViewObject* turn = Widgets::Create("TurnTeam", wheelScreen, {560, 200}, {380, 110});
        RowLayout(turn);
        auto* turnTeam = turn->AddComponent<GuiTeamRoulette>();
        turnTeam->playerModel = FaceModel(turn, 160);
        RowStyles(turnTeam);
        turnTeam->enableConfig.playerSize = {1, 1, 1};
        screen->rouletteTeam = turnTeam;
        Words(wheelScreen, "What the pointer shows, the class decides!", {620, 100}, {380, -40}, 34, kInkSoft);
        parts.spin = setup::CardButton(wheelScreen, "Spin", "image/ui/icon_play", "Spin!", "Girar", {400, 130},
                                       {380, -190}, kCoral);
        screen->spinButton = parts.spin;
        screen->rouletteScreen = wheelScreen;
        wheelScreen->SetActive(false);

        parts.next = setup::CardButton(card, "RouletteNext", "image/ui/icon_next", "Next", "Próximo", {320, 110},
                                       {560, -370}, kPlay);
        screen->nextButton = parts.next;
    });
    return parts;
}
