/*
 * Checks how a score becomes the fill of a bar and a row of marks. SetScore fixes the scale at one
 * less than the given maximum and draws at once, while SetScoreBehaviour moves the bar to a new
 * score on the scale set before, so SetScore has to come first. The fixture builds a bar 400 wide
 * with an offset of 0.1, which a mapped score starts from.
 */
#include "standings/gui_score_view.h"

#include <gtest/gtest.h>

#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "standings_fixture.h"

namespace {

class ScoreViewTest : public StandingsFixture {
protected:
    void SetUp() override {
        StandingsFixture::SetUp();
        ViewObject* o = Ui(root, "Score").Size(400, 40);
        view = o->AddComponent<GuiScoreView>();
        Ui bar(o, "Bar");
        bar.Size(400, 40);
        view->bar = bar.image();
        view->offset = 0.1f;
        view->markModel = Template<ViewObject>("Mark", bar.object(), [](ViewObject* m) { return m; });
        drive->Frames(1);
    }
    std::vector<float> MarkXs() const {
        std::vector<float> xs;
        for (auto& m : view->marks) xs.push_back(m->localPosition.x);
        return xs;
    }
    float Fill() const { return view->bar->fillAmount.value; }
    // x of a mark at share f of a 400-wide bar with offset 0.1.
    static float At(float f) { return (0.1f + 0.9f * f) * 400 - 200; }

    GuiScoreView* view = nullptr;
};

TEST_F(ScoreViewTest, ScoreDrawsMarksBetweenTheEndsAndTheBarAtOnce) {
    view->SetScore(2, 5);  // scale 4
    EXPECT_FLOAT_EQ(view->lastMax, 4);
    ASSERT_EQ(MarkXs().size(), 3u);
    // The shares 1/4, 2/4 and 3/4 land at x = -70, 20 and 110, measured from the middle of the
    // bar; the two ends get no mark.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(MarkXs()[static_cast<size_t>(k)], At((k + 1) / 4.0f), 1e-3);
    EXPECT_NEAR(Fill(), 0.1f + 0.9f * 0.5f, 1e-5);

    view->SetScore(0, 5);  // zero is not mapped: empty
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_EQ(MarkXs().size(), 3u);
}

TEST_F(ScoreViewTest, AScaleOfZeroOrLessDrawsNoMarksAndAnEmptyOrFullBar) {
    // The scales here are 0, 0, -1 and -0.5, which cannot serve as a divisor: a score above zero
    // fills the bar and zero empties it.
    struct Case {
        float current, max, fill;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {0, 0, 0}, {2, 0.5f, 1}};
    for (auto& c : cases) {
        view->SetScore(c.current, c.max);
        EXPECT_TRUE(view->marks.empty()) << c.max;
        EXPECT_FLOAT_EQ(Fill(), c.fill) << c.current << "/" << c.max;
    }
    view->SetScoreBehaviour(1);  // a one-question rope pull that scored
    drive->Seconds(1.1);
    EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(ScoreViewTest, FillTakesOneSecondAndARestartGoesOnFromWhereItStood) {
    view->SetScore(0, 5);
    // The target is 2 of 4, a fill of 0.55, so halfway through the second the bar must still be
    // below that.
    view->SetScoreBehaviour(2);
    EXPECT_EQ(Count("21"), 1u);
    drive->Seconds(0.5);
    const float half = Fill();
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.55f);
    view->SetScoreBehaviour(4);  // from the current fill, not from 0 or from the first target
    EXPECT_EQ(Count("21"), 2u);
    drive->Frames(1);
    EXPECT_GE(Fill(), half);
    drive->Seconds(1.1);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FALSE(view->behaviour.IsRunning());

    view->viewObject()->SetActive(false);  // an inactive view starts nothing
    view->SetScoreBehaviour(0);
    // Stricter than the IsRunning check above: the handle itself must be empty, with no new sound
    // and the fill left at 1.
    EXPECT_FALSE(view->behaviour);
    EXPECT_EQ(Count("21"), 2u);
    EXPECT_FLOAT_EQ(Fill(), 1);
}

}  // namespace
