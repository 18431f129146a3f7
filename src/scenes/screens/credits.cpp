/*
 * Builds the credits popup: a card with a scrolling window, a bar and a back button. The text is
 * loaded once, split at line breaks and stacked as separate Text objects, whose summed heights
 * give the size of the scrolled content. CreditsRoll sits beside the ScrollRect and moves it frame
 * by frame. Both it and the reader act on the same scroll position, and the roll gives way as soon
 * as that position is not the one it left.
 */
#include "scenes/screens/credits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/build.h"
#include "platform/engine.h"
#include "platform/gfx/widgets.h"
#include "platform/resources.h"
#include "scenes/animation_kit.h"
#include "scenes/screens/menu_style.h"
#include "screens/gui_screen_credits.h"

using namespace menu;

namespace {
constexpr Vec2 kCardSize{1360, 920};
constexpr Vec2 kViewSize{1160, 560};
constexpr int kFontSize = 40;

// Rolls the credits up slowly after a pause, as films do, so the whole text passes on a projector
// without anyone touching it; a reader who scrolls takes over until the popup opens again.
class CreditsRoll : public Component {
public:
    Ref<ScrollRect> scroll;
    Ref<CanvasGroup> popup;  // the popup's fade group: fully faded out, the roll starts over
    float delay = 2.5f;      // seconds before it starts
    float speed = 40;        // canvas units per second

protected:
    void Update() override {
        if (!scroll || !scroll->content || !scroll->viewport) return;
        // Resets on each frame while the popup is invisible, so the next opening begins at the top
        // with the full delay. This needs updates to keep running while it is faded out.
        if (popup && popup->alpha <= 0) {
            wait_ = delay;
            stopped_ = false;
            scroll->SetVerticalNormalizedPosition(1);
            // Read back instead of assumed to be 1, so that a value adjusted by the ScrollRect is
            // not mistaken for a reader's move below.
            last_ = scroll->verticalNormalizedPosition();
            return;
        }
        if (stopped_) return;
        float position = scroll->verticalNormalizedPosition();
        // A difference from the position the roll last left means someone else scrolled. The small
        // tolerance absorbs rounding.
        if (std::abs(position - last_) > 1e-3f) {
            stopped_ = true;
            return;
        }
        if ((wait_ -= Time::deltaTime()) > 0) return;
        // Only the part that does not fit the window can be scrolled; when all of it fits, the
        // roll has nothing to do and the division below is avoided.
        const float range = scroll->content->rect().height - scroll->viewport->rect().height;
        if (range <= 0) return;
        // The position runs from 1 at the top to 0 at the bottom, so units are divided by the
        // range: with 2000 units to scroll, a speed of 40 moves it 0.02 a second, and the whole
        // roll takes 50 seconds.
        position = std::max(0.0f, position - speed * Time::deltaTime() / range);
        scroll->SetVerticalNormalizedPosition(position);
        last_ = scroll->verticalNormalizedPosition();
    }

private:
    // Start values for a roll that has not been reset yet; they match the default delay and the
    // top position.
    float wait_ = 2.5f, last_ = 1;
    bool stopped_ = false;
};
}  // namespace

CreditsParts BuildCreditsScreen(ViewObject* parent) {
    CreditsParts parts;
    parts.root = Build(parent, "Credits", [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        auto* screen = root->AddComponent<GuiScreenCredits>();
        parts.screen = screen;
        screen->scene = root;
        screen->anim = AnimKit::AddShowHide(root);
        screen->closedDelay = AnimKit::kHideSeconds;
        ViewObject* card = Card(root, "Card", kCardSize, {0, -10})->viewObject();
        Picture(card, "Icon", "image/ui/icon_credits", {120, 120}, {-400, 370});
        Words(card, "Credits", {700, 100}, {0, 388}, 84, kInk, true);
        Words(card, "Créditos", {700, 56}, {0, 318}, 46, kInkSoft);

        // The text scrolls in a window (wheel or drag), with a bar beside it.
        ViewObject* area = RoundedPanel(card, "Scroll", kViewSize, {-20, 0}, {0.93f, 0.95f, 1.0f, 1}, 36)->viewObject();
        ViewObject* view = Widgets::Create("Viewport", area, {kViewSize.x - 32, kViewSize.y - 32});
        view->AddComponent<RectMask2D>();
        const std::string text =
            Resources::LoadText("text/credits", {".txt"})
                .value_or("Quizroom\n\nMade by the Quizroom team.\n(The credits file is missing.)");
        ViewObject* content = Widgets::Create("Content", view, {kViewSize.x - 60, 100});
        auto* crt = RectTransform::Of(content);
        // Anchored and pivoted at the top centre, so the content grows downwards when its height
        // is set after the loop.
        crt->anchorMin = {0.5f, 1};
        crt->anchorMax = {0.5f, 1};
        crt->pivot = {0.5f, 1};
        crt->SetAnchoredPosition({0, -10});
        // One text a line: only the lines in sight are rasterised, a few as each scrolls in, where
        // the whole text at once took its first frame 15 ms and its texture 9 MB.
        float height = 0;
        size_t start = 0;
        // The `<=` lets an empty text or a final line break still yield an empty line. For "A\nB"
        // the pieces start at 0 and 2; the last one ends at the text's size, 3, so start becomes 4
        // and the loop stops.
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            ViewObject* line = Widgets::Create("Line", content, {kViewSize.x - 60, 10});
            auto* lrt = RectTransform::Of(line);
            lrt->anchorMin = lrt->anchorMax = lrt->pivot = {0.5f, 1};
            Text* t = line->AddComponent<Text>();
            t->text = text.substr(start, end - start);
            t->fontSize = kFontSize;
            t->color = kInk;
            t->alignment = TextAnchor::UpperCenter;
            // Measured only after the text and font size are set, since the height depends on
            // them.
            const float lineHeight = t->preferredHeight();
            lrt->sizeDelta = {kViewSize.x - 60, lineHeight};
            // Placed at the sum of the heights above it, before its own is added.
            lrt->SetAnchoredPosition({0, -height});
            height += lineHeight;
            parts.lines.push_back(t);
            start = end + 1;
        }
        // The extra 40 leaves some room under the last line when scrolled to the end.
        crt->sizeDelta = {kViewSize.x - 60, height + 40};

        // Centred at x = 610, so it begins at 598, clear of the window, which ends at 560.
        ViewObject* barObject = Widgets::Create("Scrollbar", card, {24, kViewSize.y}, {kViewSize.x / 2 + 30, 0});
        auto* barTrack = barObject->AddComponent<Image>();
        barTrack->texture = RoundedRect(24, static_cast<int>(kViewSize.y), 12);
        barTrack->color = kTrack;
        ViewObject* handle = Widgets::Create("Handle", barObject, {24, 120});
        auto* handleImage = handle->AddComponent<Image>();
        handleImage->texture = RoundedRect(24, 120, 12);
        handleImage->color = kBlue;
        auto* bar = barObject->AddComponent<Scrollbar>();
        bar->handleRect = RectTransform::Of(handle);
        bar->targetGraphic = handleImage;
        parts.scroll = area->AddComponent<ScrollRect>();
        parts.scroll->viewport = RectTransform::Of(view);
        parts.scroll->content = crt;
        parts.scroll->verticalScrollbar = bar;
        parts.scroll->movementType = ScrollRect::MovementType::Clamped;
        auto* roll = area->AddComponent<CreditsRoll>();
        roll->scroll = parts.scroll;
        // The roll watches the fade group on the popup's root. Without one it would still roll,
        // but never start over.
        roll->popup = root->GetComponent<CanvasGroup>();

        parts.back = PictureButton(card, "Back", "image/ui/icon_back", "Back", "Voltar", {460, 140}, {0, -370}, kBlue,
                                   [screen] { screen->ButtonToAppConfig(); });
    });
    return parts;
}
