/*
 * Fixes the behaviour of the catalogue's small helpers, mostly with fixed inputs and expected
 * results: merging and shuffling lists, cutting and wrapping text, angles and bounce curves, and
 * alpha changes on widgets. The text helpers take UTF-8 strings and markers given as code points,
 * so a cut falls between characters and not inside one. Random picks draw on one shared generator,
 * which is seeded first so that the counts repeat from run to run. Only the colour test creates an
 * engine, for its view objects.
 */
#include <gtest/gtest.h>

#include "catalogue/color_util.h"
#include "catalogue/list_util.h"
#include "catalogue/math_util.h"
#include "catalogue/string_util.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/image.h"
#include "platform/random.h"
#include "platform/view_object.h"
#include "test_support.h"

namespace {

TEST(ListUtil, PlusAddAndMembership) {
    std::vector<std::vector<int>> lists{{1, 2}, {2, 3}};
    // With false a value is kept only where it first appears, and with true every copy stays.
    EXPECT_EQ(ListUtil::Plus(lists, false), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ListUtil::Plus(lists, true), (std::vector<int>{1, 2, 2, 3}));
    std::vector<std::shared_ptr<std::vector<int>>> shared{std::make_shared<std::vector<int>>(std::vector{3, 1}),
                                                          nullptr, std::make_shared<std::vector<int>>(std::vector{1})};
    // The null list is skipped, and the result keeps the order of first appearance: {3, 1} is not
    // sorted.
    EXPECT_EQ(ListUtil::Plus(shared, false), (std::vector<int>{3, 1}));

    std::vector<std::string> l{"a"};
    ListUtil::Add(l, std::string("a"), false);
    ListUtil::Add(l, std::string("b"), false);
    ListUtil::Add(l, std::string("a"), true);
    EXPECT_EQ(l, (std::vector<std::string>{"a", "b", "a"}));

    std::vector<int> list{1, 2, 3};
    // An empty query is the edge case: all of nothing is contained, but not any one of nothing, so
    // the two functions answer differently.
    EXPECT_TRUE(ListUtil::ContainsAll(list, {}));
    EXPECT_TRUE(ListUtil::ContainsAll(list, {3, 1}));
    EXPECT_FALSE(ListUtil::ContainsAll(list, {1, 4}));
    EXPECT_FALSE(ListUtil::ContainsAnyOne(list, {}));
    EXPECT_TRUE(ListUtil::ContainsAnyOne(list, {4, 2}));
    EXPECT_FALSE(ListUtil::ContainsAnyOne(list, {4}));
}

TEST(ListUtil, RandomPicksAndShuffles) {
    Random::InitState(7);
    std::vector<int> one{5};
    EXPECT_EQ(ListUtil::GetRandomContent(one), 5);
    // The picked element is taken out of the caller's list, so repeated picks cannot return the
    // same entry twice.
    EXPECT_TRUE(one.empty());
    // A null list gives the type's default value. The type has to be spelled out because it cannot
    // be deduced from nullptr.
    EXPECT_EQ(ListUtil::GetRandomContent<int>(nullptr), 0);

    // A one-element shuffle draws nothing: the generator's next number is unchanged.
    auto before = Random::Generator();
    EXPECT_EQ(ListUtil::Shuffle(std::vector<std::string>{"a"}), (std::vector<std::string>{"a"}));
    // before is a copy of the generator made ahead of the shuffle, so both calls give the same
    // number only if the shuffle drew none.
    EXPECT_EQ(before(), Random::Generator()());

    // Every order of three elements comes up about equally often; the input stays as it was.
    std::vector<int> input{1, 2, 3};
    std::map<std::vector<int>, int> counts;
    // Three elements have six orders, so 6000 shuffles give about 1000 each. The standard
    // deviation is about 29, which makes the tolerance of 150 roughly five times that.
    for (int i = 0; i < 6000; ++i) ++counts[ListUtil::Shuffle(input)];
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(counts.size(), 6u);
    for (auto& [order, n] : counts) EXPECT_NEAR(n, 1000, 150);
}

TEST(StringUtil, CuttingAtMarkers) {
    struct Case {
        std::string text;
        std::string content, before, beforeNoSpace, after;
    };
    // GetContent with < >, GetBeforeContent / GetAfterContent with '.'.
    for (auto& c : std::vector<Case>{
             {"a<b>c", "b", "a<b>c", "a<b>c", ""},
             {"a>b<c", "", "a>b<c", "a>b<c", ""},
             {"a<b<c>d", "bc", "a<b<c>d", "a<b<c>d", ""},
             {"a b.c.d", "", "a b", "ab", "cd"},
             {"çã<é>.ü", "é", "çã<é>", "çã<é>", "ü"},
         }) {
        // Content runs from the first opening marker to the closing one, and a second opening
        // marker on the way is dropped: "a<b<c>d" gives "bc". A closing marker that comes first
        // does not count, and without one after the opening the result is empty.
        EXPECT_EQ(StringUtil::GetContent(c.text, U'<', U'>'), c.content) << c.text;
        EXPECT_EQ(StringUtil::GetBeforeContent(c.text, U'.', false), c.before) << c.text;
        EXPECT_EQ(StringUtil::GetBeforeContent(c.text, U'.', true), c.beforeNoSpace) << c.text;
        // Without a marker the text before it is the whole string and the text after it is empty.
        // Later markers are dropped from the second part, so "a b.c.d" gives "cd".
        EXPECT_EQ(StringUtil::GetAfterContent(c.text, U'.'), c.after) << c.text;
    }
    // Only the first match goes. The "old" inside "golden" and the one at the end both stay.
    EXPECT_EQ(StringUtil::RemoveContentFromString("old golden old", "old"), " golden old");
    EXPECT_EQ(StringUtil::RemoveContentFromString("abc", "x"), "abc");
}

TEST(StringUtil, SplitQuestionLabel) {
    struct Case {
        std::string text;
        int count;
        std::string expected;
    };
    // The space at a break is replaced by the newline, and counting starts again on the new line.
    // In the first row the breaks fall on the 12th character, then on the 10th of the rest. A line
    // break already in the text is not kept as an extra one, and a word without spaces is never
    // split.
    for (auto& c : std::vector<Case>{
             // 30 characters, breaks at the first space at or after the 10th character of each line.
             {"The lion is a big cat of Afri", 10, "The lion is\na big cat\nof Afri"},
             {"Qual é\n o animal que voa?", 6, "Qual é\no animal\nque voa?"},
             {"Supercalifragilistic", 5, "Supercalifragilistic"},
             {"", 10, ""},
         })
        EXPECT_EQ(StringUtil::SplitQuestionLabel(c.text, c.count), c.expected) << c.text;
}

TEST(StringUtil, CodePointsRoundTrip) {
    std::string text = "Ação É 🦁";
    // Eight code points from 14 bytes: three accented letters take two bytes each and the lion
    // takes four.
    EXPECT_EQ(StringUtil::ToCodePoints(text).size(), 8u);
    EXPECT_EQ(StringUtil::FromCodePoints(StringUtil::ToCodePoints(text)), text);
    // A character cut off at the end of the text becomes one replacement character instead of
    // vanishing.
    EXPECT_EQ(StringUtil::ToCodePoints("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));
}

TEST(MathUtil, AnglesAndBounces) {
    EXPECT_FLOAT_EQ(MathUtil::NormalizeAngle(-30), 330);
    EXPECT_FLOAT_EQ(MathUtil::NormalizeAngle(720), 0);
    EXPECT_FLOAT_EQ(MathUtil::NormalizeAngle(359.5f), 359.5f);
    // The result must stay below 360. Adding 360 to so small a negative number rounds to exactly
    // 360 in float, so plain addition is not enough.
    EXPECT_LT(MathUtil::NormalizeAngle(-1e-6f), 360.0f);

    EXPECT_FLOAT_EQ(MathUtil::EaseOutBounce(0, 1, 0), 0);
    EXPECT_FLOAT_EQ(MathUtil::EaseOutBounce(0, 1, 1), 1);
    // One point on each arc of the curve, scaled to 10..20.
    struct Case {
        float v, f;
    };
    // Each f is the height on the 0 to 1 curve. For v = 0.5 the second arc gives 0.015625 + 0.75 =
    // 0.765625, so between 10 and 20 the expected value is 17.65625.
    for (auto c : std::vector<Case>{{0.2f, 7.5625f * 0.04f},
                                    {0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
                                    {0.8f, 7.5625f * (0.8f - 2.25f / 2.75f) * (0.8f - 2.25f / 2.75f) + 0.9375f},
                                    {0.95f, 7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f}})
        EXPECT_NEAR(MathUtil::EaseOutBounce(10, 20, c.v), 10 + 10 * c.f, 1e-4) << c.v;
    EXPECT_FLOAT_EQ(MathUtil::EaseInBounce(10, 20, 0), 10);
    EXPECT_FLOAT_EQ(MathUtil::EaseInBounce(10, 20, 1), 20);
    // The ease-in curve is the ease-out curve turned round: its value at 0.3 is 1 minus the
    // other's value at 0.7.
    EXPECT_NEAR(MathUtil::EaseInBounce(0, 1, 0.3f), 1 - MathUtil::EaseOutBounce(0, 1, 0.7f), 1e-6);
    EXPECT_FLOAT_EQ(MathUtil::EaseInOutBounce(10, 20, 0), 10);
    // The two halves of the curve meet here, halfway between start and end.
    EXPECT_FLOAT_EQ(MathUtil::EaseInOutBounce(10, 20, 0.5f), 15);
    EXPECT_FLOAT_EQ(MathUtil::EaseInOutBounce(10, 20, 1), 20);
}

TEST(ColorUtil, OnlyTheAlphaChanges) {
    auto engine = MakeTestEngine();
    auto o = ViewObject::Create("widget");
    auto image = o->AddComponent<Image>();
    auto outline = o->AddComponent<Outline>();
    image->color = {0.1f, 0.2f, 0.3f, 1};
    outline->effectColor = {0.4f, 0.5f, 0.6f, 1};
    ColorUtil::ChangeImageAlpha(image, 0.25f);
    ColorUtil::ChangeOutlineAlpha(outline, 0.5f);
    // The three colour channels differ from one another, so an overwritten or swapped one would
    // show in this comparison.
    EXPECT_EQ(image->color, (Color{0.1f, 0.2f, 0.3f, 0.25f}));
    EXPECT_EQ(outline->effectColor, (Color{0.4f, 0.5f, 0.6f, 0.5f}));
    ColorUtil::ChangeTextAlpha(nullptr, 0.5f);  // absent targets are left alone
    ColorUtil::ChangeSpriteAlpha(nullptr, 0.5f);
}

}  // namespace
