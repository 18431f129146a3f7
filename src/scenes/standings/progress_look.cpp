/*
 * Supplies the shared look of the standings scenes: colours, the hidden stage with its backing,
 * the score bar and the pop animation. The scene builders call these helpers while they set up
 * their objects. ScoreBar wires a GuiScoreView to its fill, mark template and animator, the last
 * driven by ScoredController. FitCells is the one part here that keeps working afterwards, as it
 * refits its grid on each LateUpdate.
 */
#include "scenes/standings/progress_look.h"

#include <algorithm>
#include <cmath>

#include "platform/build.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/ui_builder.h"
#include "platform/view_object.h"
#include "scenes/screens/menu_style.h"
#include "standings/gui_score_view.h"

namespace progress_look {

Color TeamColor(int index) {
    static const Color colors[] = {
        {0.96f, 0.36f, 0.36f, 1}, {0.27f, 0.56f, 0.96f, 1}, {0.30f, 0.75f, 0.38f, 1}, {0.98f, 0.70f, 0.16f, 1}};
    // Colours repeat after four, so index 4 looks like index 0. The cast to an unsigned type keeps
    // a negative index inside the array too.
    return colors[static_cast<size_t>(index) % 4];
}

Color BlockColor(int index) {
    static const Color colors[] = {{0.96f, 0.36f, 0.36f, 1}, {0.98f, 0.60f, 0.20f, 1}, {1.00f, 0.82f, 0.25f, 1},
                                   {0.40f, 0.80f, 0.40f, 1}, {0.27f, 0.62f, 0.96f, 1}, {0.62f, 0.45f, 0.92f, 1}};
    // The seventh block, index 6, starts the rainbow again.
    return colors[static_cast<size_t>(index) % 6];
}

ViewObject* Stage(ViewObject* parent, const std::string& name) {
    ViewObject* stage = Ui(parent, name).Size(kStageSize.x, kStageSize.y).Pos(kStageCentre.x, kStageCentre.y);
    stage->SetActive(false);
    return stage;
}

void Backing(ViewObject* stage, const std::string& name, Color color) {
    menu::RoundedPanel(stage, name, kStageSize, {0, 0}, color, 48)->raycastTarget = false;
}

std::shared_ptr<const AnimatorController> ScoredController() {
    static std::shared_ptr<const AnimatorController> cached = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Scored", AnimatorParameterType::Trigger);
        auto idle = std::make_shared<AnimationClip>("Idle");
        // Idle holds the scale at 1, the value Pop also starts from and ends on.
        idle->Curve("", AnimatedProperty::Scale, {{0, 1}});
        auto pop = std::make_shared<AnimationClip>("Pop");
        pop->Curve("", AnimatedProperty::Scale, {{0, 1, Ease::OutQuad}, {0.15f, 1.18f, Ease::InOutQuad}, {0.45f, 1}});
        c->AddState("Idle", idle);
        // Exit time 1 lets the pop play to its end, 0.45 s, before it goes back to Idle.
        c->AddState("Pop", pop).AddTransition("Idle").ExitTime(1);
        // Scoring again during a pop restarts it, since the state may enter itself.
        c->AddAnyStateTransition("Pop").When("Scored").canTransitionToSelf = true;
        return c;
    }();
    return cached;
}

GuiScoreView* ScoreBar(ViewObject* parent, Vec2 size, Vec2 position, Color fill) {
    return Build(parent, "ScoreBar", [&](ViewObject* root) {
        Ui::On(root).Size(size.x, size.y).Pos(position.x, position.y);
        // Half the height makes the ends full half circles. The rim is 6 larger on each side and
        // its radius grows by the same 6, so the white border keeps an even width around the
        // corners.
        const int radius = static_cast<int>(size.y / 2);
        Ui(root, "Rim").Size(size.x + 12, size.y + 12).Color({1, 1, 1, 0.9f}).image()->texture =
            menu::RoundedRect(static_cast<int>(size.x + 12), static_cast<int>(size.y + 12), radius + 6);
        Ui track(root, "Track");
        track.Size(size.x, size.y).Color(menu::kTrack).image()->texture =
            menu::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius);
        Ui barUi(root, "Bar");
        barUi.Size(size.x, size.y).Color(fill);
        Image* bar = barUi.image();
        bar->texture = menu::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius);
        // The fill uncovers a full-size picture from 0 to 1 instead of resizing it, which keeps
        // the rounded end undistorted.
        bar->type = Image::Type::Filled;
        bar->fillMethod = Image::FillMethod::Horizontal;
        bar->fillAmount = 0;
        bar->raycastTarget = false;
        auto* view = root->AddComponent<GuiScoreView>();
        view->bar = bar;
        view->offset = 0.04f;
        const float markHeight = size.y - 10;
        // The marks are children of the bar, so they lie over the fill; they are 10 shorter than
        // it, 24 for a bar of 34.
        view->markModel = Template<ViewObject>("Mark", barUi.object(), [markHeight](ViewObject* mark) {
            Ui::On(mark).Size(6, markHeight).Color({1, 1, 1, 0.85f});
            mark->GetComponent<Image>()->raycastTarget = false;
            return mark;
        });
        Animator* anim = root->AddComponent<Animator>();
        anim->SetController(ScoredController());
        view->anim = anim;
        return view;
    });
}

void FitCells::LateUpdate() {
    if (!grid) return;
    // Hidden children count as well. At least 1 is assumed, so an empty grid does not divide by
    // zero.
    const int count = std::max(1, viewObject()->childCount());
    const float gap = grid->spacing.x;
    int perRow = std::min(count, maxPerRow);
    float cell = std::min(maxCell, (area.x - gap * (perRow - 1)) / perRow);
    // Rounds up: 30 children at 12 per row need 3 rows.
    int rows = (count + perRow - 1) / perRow;
    // More rows than fit: smaller cells, more of them on a row.
    while (rows * (cell + gap) - gap > area.y && perRow < count) {
        ++perRow;
        rows = (count + perRow - 1) / perRow;
        cell = std::min({maxCell, (area.x - gap * (perRow - 1)) / perRow, (area.y - gap * (rows - 1)) / rows});
    }
    grid->cellSize = {cell, cell};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = perRow;
    // Filled from the upper left with the full rows centred, so the shown stars of a grid stand
    // on the first places of its twin whatever is hidden.
    grid->childAlignment = TextAnchor::UpperLeft;
    // Centres the block by padding: in that example 13 cells of 40 take 520, which leaves 40 on
    // the left. Never negative, so an oversized grid starts at the edge.
    grid->padding.left = std::max(0.0f, (area.x - perRow * cell - gap * (perRow - 1)) / 2);
    grid->padding.top = std::max(0.0f, (area.y - rows * cell - grid->spacing.y * (rows - 1)) / 2);
}

}  // namespace progress_look
