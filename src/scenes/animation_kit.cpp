/*
 * Builds in code the animator controllers for popups, answer options, flipping cards, boxes and
 * characters, and attaches them to view objects. Each controller is assembled on first request and
 * the same const object is handed out afterwards, with the show/hide one kept per pair of
 * durations. Clips address children by path, so an animated object needs children with the names
 * used here; BuildFigure makes those the character clips move. States and parameters are likewise
 * joined by name, and WiringProblems reports the names in a controller that lead nowhere.
 */
#include "scenes/animation_kit.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/ui_builder.h"
#include "platform/view_object.h"

namespace AnimKit {

namespace {

using Clip = std::shared_ptr<AnimationClip>;
using P = AnimatedProperty;
using Mode = AnimatorCondition::Mode;

Clip NewClip(std::string name, bool loop = false) {
    auto c = std::make_shared<AnimationClip>(std::move(name));
    c->loop = loop;
    return c;
}

// A constant value from time 0 (a pose, or a switch that holds).
void Hold(AnimationClip& clip, const std::string& path, P property, float value) {
    clip.Curve(path, property, {{0, value}});
}

void Gate(AnimationClip& clip, float shown) {
    // Keys a component's exposed value instead of a built-in property. The parameter name has to
    // match the one FadeGate exposes, and it is set on the curve that the line above has just
    // added.
    clip.Curve("", P::Property, {{0, shown}});
    clip.curves.back().parameter = "shown";
}

Animator* AddAnimator(ViewObject* object, std::shared_ptr<const AnimatorController> controller) {
    // An animator already on the object is reused, so a second call changes its controller instead
    // of stacking another animator.
    Animator* a = object->GetComponent<Animator>();
    if (!a) a = object->AddComponent<Animator>();
    a->SetController(std::move(controller));
    return a;
}

CanvasGroup* EnsureGroup(ViewObject* object) {
    if (auto* g = object->GetComponent<CanvasGroup>()) return g;
    return object->AddComponent<CanvasGroup>();
}

// The parts a character's clips move, below the figure root. "Figure" stands with its pivot at the
// feet, kRestY below the root's centre: it leans and jumps about its feet.
const char* const kFigure = "Figure";
// Half the figure's height of 300, downwards. BuildFigure places the figure here and PoseClip adds
// the same offset, so the two must stay in step.
constexpr float kRestY = -150;
const char* const kParts[] = {"Figure/LegL", "Figure/LegR", "Figure/ArmL", "Figure/ArmR", "Figure/Head"};

// A character pose clip: every clip drives the same curves (the figure's height and lean, each
// limb's and the head's rotation), so transitions and blends mix them part by part.
struct Pose {
    // The single zero key is the rest pose. A pose sets just the parts it moves, and the others
    // are still keyed, so they return to rest instead of keeping an angle from the previous clip.
    std::vector<Keyframe> y{{0, 0}}, lean{{0, 0}}, legL{{0, 0}}, legR{{0, 0}}, armL{{0, 0}}, armR{{0, 0}}, head{{0, 0}};
};
Clip PoseClip(std::string name, const Pose& p, bool loop) {
    Clip c = NewClip(std::move(name), loop);
    std::vector<Keyframe> y = p.y;
    // Poses give heights relative to standing: a jump of 70 becomes a local position of -150 + 70
    // = -80.
    for (Keyframe& k : y) k.value += kRestY;
    c->Curve(kFigure, P::PositionY, y);
    c->Curve(kFigure, P::Rotation, p.lean);
    // Same order as kParts, since the loop pairs the two arrays by index.
    const std::vector<Keyframe>* parts[] = {&p.legL, &p.legR, &p.armL, &p.armR, &p.head};
    for (int i = 0; i < 5; ++i) c->Curve(kParts[i], P::Rotation, *parts[i]);
    return c;
}

// A keyed cycle of `values` spread evenly over `seconds`, smooth in and out.
std::vector<Keyframe> Cycle(std::vector<float> values, float seconds) {
    // Needs at least two values, because the spacing divides by the count minus one. {0, 7, 0}
    // over 1.4 seconds gives keys at 0, 0.7 and 1.4. Looped clips pass equal first and last values
    // so that the loop closes without a jump.
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < values.size(); ++i)
        keys.push_back(
            {seconds * static_cast<float>(i) / static_cast<float>(values.size() - 1), values[i], Ease::InOutQuad});
    return keys;
}

}  // namespace

// Publishes the value under the name that Gate's curves use; a clip writing it goes through
// SetShown and so reaches the canvas group as well.
FadeGate::FadeGate() {
    Expose(
        "shown", [this] { return shown_; }, [this](float v) { SetShown(v); });
}

void FadeGate::SetShown(float value) {
    shown_ = value;
    // Without an object there is no group to switch, and only the number is kept.
    if (!viewObject()) return;
    if (auto* g = viewObject()->GetComponent<CanvasGroup>()) {
        // The group takes input or it does not, so the value is cut at one half: 0.4 is closed,
        // 0.5 is open. The clips here key just 0 and 1.
        g->blocksRaycasts = value >= 0.5f;
        g->interactable = value >= 0.5f;
    }
}

std::shared_ptr<const AnimatorController> ShowHideController(float showSeconds, float hideSeconds) {
    static std::map<std::pair<float, float>, std::shared_ptr<const AnimatorController>> cache;
    // The first request for a pair creates an empty slot, filled at the end of the function. The
    // reference stays good because a std::map does not move its elements. Durations are compared
    // exactly, so slightly different floats get controllers of their own.
    auto& cached = cache[{showSeconds, hideSeconds}];
    if (cached) return cached;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Show", AnimatorParameterType::Trigger).AddParameter("Hide", AnimatorParameterType::Trigger);
    Clip hidden = NewClip("Hidden");
    Hold(*hidden, "", P::Alpha, 0);
    Hold(*hidden, "", P::Scale, 1);
    Gate(*hidden, 0);
    Clip shown = NewClip("Shown");
    shown->Tween("", P::Alpha, 0, 1, showSeconds, Ease::OutQuad);
    // OutBack runs slightly past the target before settling, which gives the popup a small bounce
    // as it grows to full size.
    shown->Tween("", P::Scale, 0.92f, 1, showSeconds, Ease::OutBack);
    Gate(*shown, 1);
    // The same pose that Shown ends in, but without the tween. A repeated Show lands here, so an
    // open popup does not play its entrance again.
    Clip held = NewClip("ShownHold");
    Hold(*held, "", P::Alpha, 1);
    Hold(*held, "", P::Scale, 1);
    Gate(*held, 1);
    Clip hiding = NewClip("Hiding");
    hiding->Tween("", P::Alpha, 1, 0, hideSeconds, Ease::InQuad);
    hiding->Tween("", P::Scale, 1, 0.96f, hideSeconds, Ease::InQuad);
    Gate(*hiding, 0);  // at once: a popup on its way out takes no more clicks
    // State by state, so that a repeated trigger is consumed where it changes nothing visible
    // instead of staying set and replaying later.
    AnimatorState& h = c->AddState("Hidden", hidden);
    h.AddTransition("Shown").When("Show");
    h.AddTransition("Hidden").When("Hide");
    // Each state's transitions are added before the next AddState, so no state reference is used
    // after the controller has grown.
    AnimatorState& s = c->AddState("Shown", shown);
    s.AddTransition("Hiding").When("Hide");
    s.AddTransition("ShownHold").When("Show");
    AnimatorState& sh = c->AddState("ShownHold", held);
    sh.AddTransition("Hiding").When("Hide");
    sh.AddTransition("ShownHold").When("Show");
    // There is no exit-time transition: the clip does not loop and already ends transparent with
    // the gate closed, so the popup can rest here until the next trigger. A second Hide moves on
    // to Hidden and cuts the fade short.
    AnimatorState& hi = c->AddState("Hiding", hiding);
    hi.AddTransition("Shown").When("Show");
    hi.AddTransition("Hidden").When("Hide");
    cached = c;
    return cached;
}

std::shared_ptr<const AnimatorController> OptionController() {
    static std::shared_ptr<const AnimatorController> cached = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Correct", AnimatorParameterType::Bool).AddParameter("State", AnimatorParameterType::Int);
        Clip asked = NewClip("Asked");
        Hold(*asked, "", P::Alpha, 1);
        Hold(*asked, "", P::Scale, 1);
        Clip right = NewClip("Right");
        // Constant, but needed: every clip here keys both alpha and scale, so an option that was
        // dimmed to 0.45 as wrong is opaque again when it turns out right.
        right->Curve("", P::Alpha, {{0, 1}});
        // Swells to 1.15 at a quarter of a second and settles at 1.06, leaving the right option
        // larger than a wrong one at 0.95.
        right->Curve("", P::Scale, {{0, 1, Ease::OutBack}, {0.25f, 1.15f, Ease::InOutQuad}, {0.5f, 1.06f}});
        Clip wrong = NewClip("Wrong");
        wrong->Tween("", P::Alpha, 1, 0.45f, 0.3f, Ease::OutQuad);
        wrong->Tween("", P::Scale, 1, 0.95f, 0.3f, Ease::OutQuad);
        c->AddState("Asked", asked);
        c->AddState("Right", right);
        c->AddState("Wrong", wrong);
        // State 0 means asked and 1 means answered, with Correct choosing the outcome. The three
        // conditions exclude one another, so their order does not matter. Changing Correct while
        // State is 1 switches between Right and Wrong, so set Correct before State.
        c->AddAnyStateTransition("Asked").When("State", Mode::Equals, 0);
        c->AddAnyStateTransition("Right").When("State", Mode::Equals, 1).When("Correct");
        c->AddAnyStateTransition("Wrong").When("State", Mode::Equals, 1).WhenNot("Correct");
        return c;
    }();
    return cached;
}

std::shared_ptr<const AnimatorController> CardFlipController() {
    static std::shared_ptr<const AnimatorController> cached = [] {
        // Half of a turn: the faces swap at 0.12 seconds and the whole turn takes 0.24.
        constexpr float half = 0.12f;
        auto c = std::make_shared<AnimatorController>();
        // Flip set means the back is up. It starts set, so a new card stays in Back until the flag
        // is cleared.
        c->AddParameter("Flip", AnimatorParameterType::Bool, 1)
            .AddParameter("Correct", AnimatorParameterType::Bool)
            .AddParameter("State", AnimatorParameterType::Int);
        Clip back = NewClip("Back");
        Hold(*back, "", P::ScaleX, 1);
        Hold(*back, "Front", P::Active, 0);
        Hold(*back, "Back", P::Active, 1);
        // Narrow to nothing, swap the faces at the middle, widen again.
        auto turn = [&](const char* name, float frontActive) {
            Clip t = NewClip(name);
            t->Curve("", P::ScaleX, {{0, 1, Ease::InQuad}, {half, 0, Ease::OutQuad}, {2 * half, 1}});
            // Step holds the first value until the next key, so the swap falls exactly where the
            // width is zero. With frontActive 1, Front is off until 0.12 seconds and then on,
            // while Back does the opposite.
            t->Curve("Front", P::Active, {{0, 1 - frontActive, Ease::Step}, {half, frontActive}});
            t->Curve("Back", P::Active, {{0, frontActive, Ease::Step}, {half, 1 - frontActive}});
            return t;
        };
        c->AddState("Back", back).AddTransition("ToFace").WhenNot("Flip");
        // After its first turn a card alternates between ToFace and ToBack and rests on their last
        // keys; nothing leads back to the Back state.
        c->AddState("ToFace", turn("ToFace", 1)).AddTransition("ToBack").When("Flip");
        c->AddState("ToBack", turn("ToBack", 0)).AddTransition("ToFace").WhenNot("Flip");
        return c;
    }();
    return cached;
}

std::shared_ptr<const AnimatorController> BoxController() {
    static std::shared_ptr<const AnimatorController> cached = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Shake", AnimatorParameterType::Trigger).AddParameter("Active", AnimatorParameterType::Bool);
        auto pose = [](const char* name, float lidFrom, float lidTo, float seconds) {
            Clip k = NewClip(name);
            k->Tween("Lid", P::Alpha, lidFrom, lidTo, seconds, Ease::OutQuad);
            // The picture is the lid's complement: as the lid goes from 1 to 0, the picture goes
            // from 0 to 1.
            k->Tween("Picture", P::Alpha, 1 - lidFrom, 1 - lidTo, seconds, Ease::OutQuad);
            // Levels the box again if a shake was cut off mid-swing. It must stay the last curve,
            // because the shaking clip replaces the keys of the last one.
            k->Curve("", P::Rotation, {{0, 0}});
            return k;
        };
        Clip shaking = pose("Shaking", 1, 1, 0);
        // Seven values make six even steps of about 0.083 seconds. The swing dies down from 9 to 4
        // degrees and ends level, matching the Closed pose that follows.
        shaking->curves.back().keys = Cycle({0, -9, 9, -7, 7, -4, 0}, 0.5f);
        AnimatorState& closed = c->AddState("Closed", pose("Closed", 1, 1, 0));
        closed.AddTransition("Opening").When("Active");
        closed.AddTransition("Shaking").When("Shake");
        AnimatorState& shake = c->AddState("Shaking", shaking);
        shake.AddTransition("Opening").When("Active");
        shake.AddTransition("Closed").ExitTime(1);
        AnimatorState& opening = c->AddState("Opening", pose("Opening", 1, 0, 0.35f));
        opening.AddTransition("Closing").WhenNot("Active");
        // This consumes the trigger, at the price of ending the fade early: the box is at once
        // fully open.
        opening.AddTransition("Open").When("Shake");  // an open box does not shake
        opening.AddTransition("Open").ExitTime(1);
        AnimatorState& open = c->AddState("Open", pose("Open", 0, 0, 0));
        open.AddTransition("Closing").WhenNot("Active");
        open.AddTransition("Open").When("Shake");
        // No exit to Closed is needed: the clip ends in the same pose, lid 1 and picture 0, and
        // the state has the same two ways out. A shake during closing shows the lid fully shut
        // straight away.
        AnimatorState& closing = c->AddState("Closing", pose("Closing", 0, 1, 0.35f));
        closing.AddTransition("Opening").When("Active");
        closing.AddTransition("Shaking").When("Shake");
        return c;
    }();
    return cached;
}

std::shared_ptr<const AnimatorController> CharacterController() {
    static std::shared_ptr<const AnimatorController> cached = [] {
        auto c = std::make_shared<AnimatorController>();
        // Starts at -1, which matches none of the screen transitions below, whose values are 0 to
        // 2.
        c->AddParameter("Screen", AnimatorParameterType::Int, -1)
            .AddParameter("ChangeScreen", AnimatorParameterType::Trigger)
            .AddParameter("CrossLake_Walk", AnimatorParameterType::Float)
            .AddParameter("PullRope_Force", AnimatorParameterType::Float)
            .AddParameter("BlockTower_Celebration", AnimatorParameterType::Trigger)
            .AddParameter("Happy", AnimatorParameterType::Trigger)
            .AddParameter("Sad", AnimatorParameterType::Trigger);

        Pose idle;
        idle.y = Cycle({0, 7, 0}, 1.4f);
        idle.armL = Cycle({-4, -8, -4}, 1.4f);
        idle.armR = Cycle({4, 8, 4}, 1.4f);
        // Copied from idle and then overridden. Its limbs are held still with a second key at 0.8
        // seconds, so the clip is as long as the stride it is blended with and the two stay in
        // phase.
        Pose stand = idle;
        stand.y = Cycle({0, 2, 0}, 0.8f);
        stand.legL = stand.legR = stand.armL = stand.armR = {{0, 0}, {0.8f, 0}};
        Pose stride;
        // Five values over 0.8 seconds fall 0.2 apart, so the body rises twice per cycle, once for
        // each step. Each arm swings against the leg on its side: at 0.2 seconds the left leg is
        // at 28 and the left arm at -24.
        stride.y = Cycle({0, 9, 0, 9, 0}, 0.8f);
        stride.legL = Cycle({0, 28, 0, -28, 0}, 0.8f);
        stride.legR = Cycle({0, -28, 0, 28, 0}, 0.8f);
        stride.armL = Cycle({0, -24, 0, 24, 0}, 0.8f);
        stride.armR = Cycle({0, 24, 0, -24, 0}, 0.8f);
        Pose giveWay;  // force 0: pulled forward
        giveWay.lean = Cycle({-12, -16, -12}, 1.0f);
        giveWay.armL = giveWay.armR = Cycle({70, 75, 70}, 1.0f);
        giveWay.legL = {{0, -10}};
        giveWay.legR = {{0, 12}};
        // Lasts one second like giveWay, so a force between 0 and 1 mixes two cycles that run in
        // step.
        Pose pull;  // force 1: leaning back, heaving
        pull.lean = Cycle({16, 22, 16}, 1.0f);
        pull.y = Cycle({0, -6, 0}, 1.0f);
        pull.armL = pull.armR = Cycle({85, 95, 85}, 1.0f);
        pull.legL = {{0, 18}};
        pull.legR = {{0, -8}};
        Pose celebrate;
        // Two jumps of 70. Easing out on the way up and in on the way down slows the figure at the
        // top, as in a real jump. The arms stay raised through both and come down by the landing.
        celebrate.y = {{0, 0, Ease::OutQuad},
                       {0.25f, 70, Ease::InQuad},
                       {0.5f, 0, Ease::OutQuad},
                       {0.75f, 70, Ease::InQuad},
                       {1.0f, 0}};
        celebrate.armL = {{0, 0, Ease::OutBack}, {0.2f, -150}, {0.9f, -150, Ease::InQuad}, {1.0f, 0}};
        celebrate.armR = {{0, 0, Ease::OutBack}, {0.2f, 150}, {0.9f, 150, Ease::InQuad}, {1.0f, 0}};
        // A single, lower jump. Like the other one-shot poses it starts and ends at rest, so
        // handing over to a standing state causes no visible snap.
        Pose happy;
        happy.y = {{0, 0, Ease::OutQuad}, {0.25f, 45, Ease::InQuad}, {0.5f, 0}};
        happy.armL = {{0, 0}, {0.15f, -120}, {0.4f, -120}, {0.5f, 0}};
        happy.armR = {{0, 0}, {0.15f, 120}, {0.4f, 120}, {0.5f, 0}};
        Pose sad;
        // Sinks by 0.3 seconds, stays down until 1.0 and recovers by 1.3; the head and arms use
        // the same times.
        sad.y = {{0, 0, Ease::OutQuad}, {0.3f, -12}, {1.0f, -12, Ease::InOutQuad}, {1.3f, 0}};
        sad.head = {{0, 0, Ease::OutQuad}, {0.3f, -14}, {1.0f, -14, Ease::InOutQuad}, {1.3f, 0}};
        sad.armL = {{0, 0}, {0.3f, 6}, {1.0f, 6}, {1.3f, 0}};
        sad.armR = {{0, 0}, {0.3f, -6}, {1.0f, -6}, {1.3f, 0}};

        c->AddState("Idle", PoseClip("Idle", idle, true));
        c->AddState("Walk").Blend("CrossLake_Walk",
                                  {{0, PoseClip("WalkStand", stand, true)}, {1, PoseClip("WalkStride", stride, true)}});
        c->AddState("Pull").Blend(
            "PullRope_Force", {{0, PoseClip("PullGiveWay", giveWay, true)}, {1, PoseClip("PullHeave", pull, true)}});
        // Plays the idle pose in a state of its own, which lets Celebrate return here while Happy
        // and Sad return to Idle.
        c->AddState("Stand", PoseClip("Stand", idle, true));
        c->AddState("Celebrate", PoseClip("Celebrate", celebrate, false)).AddTransition("Stand").ExitTime(1);
        c->AddState("Happy", PoseClip("Happy", happy, false)).AddTransition("Idle").ExitTime(1).Duration(0.1f);
        c->AddState("Sad", PoseClip("Sad", sad, false)).AddTransition("Idle").ExitTime(1).Duration(0.1f);
        // The position in this array is the Screen value: 0 walks, 1 pulls, 2 stands. Reordering
        // it changes what callers get.
        const char* screens[] = {"Walk", "Pull", "Stand"};
        for (int i = 0; i < 3; ++i) {
            // Both conditions are required, so setting Screen alone moves nothing; set it first
            // and then fire ChangeScreen. The reference matters, since the lines below alter the
            // stored transition.
            auto& t = c->AddAnyStateTransition(screens[i]).When("ChangeScreen").When("Screen", Mode::Equals, i);
            t.canTransitionToSelf = true;
            t.Duration(0.15f);
        }
        // May re-enter itself, so a second trigger during the celebration starts the jumps over.
        c->AddAnyStateTransition("Celebrate").When("BlockTower_Celebration").canTransitionToSelf = true;
        c->AddAnyStateTransition("Happy").When("Happy").Duration(0.08f);
        c->AddAnyStateTransition("Sad").When("Sad").Duration(0.1f);
        return c;
    }();
    return cached;
}

Animator* AddShowHide(ViewObject* object, float showSeconds, float hideSeconds) {
    // Hidden from the start, not only from the animator's first frame: nothing can be pressed
    // through a popup that has not been drawn yet.
    CanvasGroup* group = EnsureGroup(object);
    group->alpha = 0;
    group->blocksRaycasts = group->interactable = false;
    // The gate comes after the group because SetShown looks for a CanvasGroup on the object. An
    // existing gate is left with its value, whereas the group above is closed on every call.
    if (!object->GetComponent<FadeGate>()) object->AddComponent<FadeGate>()->SetShown(0);
    return AddAnimator(object, ShowHideController(showSeconds, hideSeconds));
}

Animator* AddOption(ViewObject* object) {
    EnsureGroup(object);
    Animator* animator = AddAnimator(object, OptionController());
    // Its state is set for each question; a panel hidden under a popup and shown again over the
    // answer must not bring the options back as asked.
    animator->keepStateOnDisable = true;
    return animator;
}

Animator* AddCardFlip(ViewObject* object) { return AddAnimator(object, CardFlipController()); }

Animator* AddBox(ViewObject* object) { return AddAnimator(object, BoxController()); }

Animator* AddCharacter(ViewObject* figure) { return AddAnimator(figure, CharacterController()); }

// Returns the outer root, and that is the object to pass to AddCharacter: the clip paths begin at
// "Figure", one level below it.
ViewObject* BuildFigure(ViewObject* parent, const std::string& name, std::shared_ptr<Texture2D> face, Color tint) {
    ViewObject* root = Ui(parent, name).Size(200, 300);
    ViewObject* figure = Ui(root, kFigure).Size(200, 300).Pivot(0.5f, 0).Pos(0, kRestY);
    // A limb hangs from its top centre, so rotating it swings it about the joint. Joints are
    // measured from the figure's bottom edge: a leg 92 long hung at height 92 just reaches the
    // feet.
    auto limb = [&](const char* part, const char* picture, Vec2 size, Vec2 joint) {
        Ui(figure, part)
            .Anchor(AnchorPreset::Bottom)
            .Pivot(0.5f, 1)
            .Size(size.x, size.y)
            .Pos(joint.x, joint.y)
            .Picture(picture)
            .Color(tint);
    };
    // Joints from the feet up: hips, body centre, shoulders, head centre.
    limb("LegL", "image/characters/figure_leg", {44, 92}, {-26, 92});
    limb("LegR", "image/characters/figure_leg", {44, 92}, {26, 92});
    // Centred at 142 with a height of 124, the body spans 80 to 204 and so covers the hips at 92
    // and the shoulders at 192. It is added after the legs to be drawn over their tops.
    Ui(figure, "Body")
        .Anchor(AnchorPreset::Bottom)
        .Pivot(0.5f, 0.5f)
        .Size(120, 124)
        .Pos(0, 142)
        .Picture("image/characters/figure_body")
        .Color(tint);
    limb("ArmL", "image/characters/figure_arm", {34, 96}, {-66, 192});
    limb("ArmR", "image/characters/figure_arm", {34, 96}, {66, 192});
    // Added last so that it is drawn over the body and arms. The face keeps its own colours:
    // unlike the other parts it is not given the tint.
    Ui(figure, "Head")
        .Anchor(AnchorPreset::Bottom)
        .Pivot(0.5f, 0.5f)
        .Size(150, 150)
        .Pos(0, 250)
        .Picture(std::move(face), true);
    return root;
}

std::vector<std::string> Parameters(const AnimatorController& controller) {
    std::vector<std::string> names;
    for (auto& p : controller.parameters) names.push_back(p.name);
    return names;
}

// Gathers every problem instead of stopping at the first; an empty result means the state and
// parameter names all resolve. Clip paths are not covered, as they depend on the object being
// animated.
std::vector<std::string> WiringProblems(const AnimatorController& controller) {
    std::vector<std::string> problems;
    auto check = [&](const std::string& from, const AnimatorStateTransition& t) {
        if (!controller.FindState(t.destination)) problems.push_back(from + " -> missing state " + t.destination);
        for (auto& cond : t.conditions) {
            bool known = false;
            for (auto& p : controller.parameters) known = known || p.name == cond.parameter;
            if (!known) problems.push_back(from + " -> " + t.destination + ": missing parameter " + cond.parameter);
        }
    };
    if (!controller.FindState(controller.defaultState)) problems.push_back("no default state");
    for (auto& s : controller.states) {
        for (auto& t : s.transitions) check(s.name, t);
        // An empty blend parameter marks a state that does not blend, so there is nothing to look
        // up.
        if (!s.blendParameter.empty() && std::none_of(controller.parameters.begin(), controller.parameters.end(),
                                                      [&](auto& p) { return p.name == s.blendParameter; }))
            problems.push_back(s.name + ": missing blend parameter " + s.blendParameter);
    }
    for (auto& t : controller.anyStateTransitions) check("any state", t);
    return problems;
}

}  // namespace AnimKit
