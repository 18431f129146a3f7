/*
 * Tests the confirmation popup: its two button events, showing and hiding with or without an
 * animator, and the warning that lowers the music while it is up. MakePopup builds the popup, and
 * tests drive it through SetView or by switching off or destroying its objects. The music volumes
 * are static members of SoundManager and outlive a single test, so tests that change them put them
 * back at the end. Repeated requests and unusual ways of leaving the screen get the closest
 * checks, since either could leave the music at the wrong volume.
 */
#include "screens/popup_confirmation.h"

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/build.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/selectable.h"
#include "test_support.h"

namespace {

class PopupConfirmationTest : public ::testing::Test {
protected:
    void SetUp() override { engine = MakeTestEngine(); }
    void TearDown() override { engine->DestroyEverything(); }

    // A popup with its two buttons; with an animator when `animated`.
    PopupConfirmation* MakePopup(bool animated) {
        ViewObject* object = ViewObject::Create("Popup");
        Button* yes = ViewObject::Create("Yes", object)->AddComponent<Button>();
        Button* no = ViewObject::Create("No", object)->AddComponent<Button>();
        Animator* anim = nullptr;
        if (animated) {
            anim = object->AddComponent<Animator>();
            auto controller = std::make_shared<AnimatorController>();
            controller->AddParameter("Show", AnimatorParameterType::Trigger)
                .AddParameter("Hide", AnimatorParameterType::Trigger);
            controller->AddState("Idle");
            anim->SetController(controller);
        }
        // The animator is passed in at creation because it decides how the popup starts: without
        // one an active popup counts as shown, with one it starts hidden.
        return object->AddComponent<PopupConfirmation>(yes, no, anim);
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(PopupConfirmationTest, ButtonsRaiseTheirEventsAndNothingElse) {
    PopupConfirmation* popup = MakePopup(false);
    int confirmed = 0, cancelled = 0;
    popup->confirm.AddListener([&] { ++confirmed; });
    popup->cancel.AddListener([&] { ++cancelled; });
    // Pressing a button only raises its event. The popup stays shown afterwards, so closing it is
    // up to the listener.
    popup->confirmButton->onClick.Invoke();
    popup->confirmButton->onClick.Invoke();
    popup->cancelButton->onClick.Invoke();
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(popup->view) << "an active popup without animator counts as shown";
    EXPECT_TRUE(popup->viewObject()->activeSelf());
}

TEST_F(PopupConfirmationTest, ButtonsSetWhileBuildingAreWiredOnce) {
    // Here the button is assigned after the component has been added, so it cannot be wired at
    // construction. Only one of the two buttons is set, and the missing one must do no harm.
    PopupConfirmation* popup = Build(nullptr, "Popup", [](ViewObject* object) {
        auto* p = object->AddComponent<PopupConfirmation>();
        p->confirmButton = ViewObject::Create("Yes", object)->AddComponent<Button>();
        return p;
    });
    int confirmed = 0;
    popup->confirm.AddListener([&] { ++confirmed; });
    // Two frames give a repeated wiring the chance to show: a second listener would make one press
    // count as 2.
    engine->Frame();
    engine->Frame();
    popup->confirmButton->onClick.Invoke();
    EXPECT_EQ(confirmed, 1) << "wired once";
}

TEST_F(PopupConfirmationTest, WithoutAnimatorItShowsAndHidesItsObject) {
    PopupConfirmation* popup = MakePopup(false);
    popup->SetView(false);
    EXPECT_FALSE(popup->view);
    EXPECT_FALSE(popup->viewObject()->activeSelf());
    popup->SetView(true);
    EXPECT_TRUE(popup->view);
    EXPECT_TRUE(popup->viewObject()->activeSelf());
}

TEST_F(PopupConfirmationTest, RepeatedRequestsChangeNothingTwice) {
    PopupConfirmation* popup = MakePopup(true);
    Animator* anim = popup->anim.Get();
    EXPECT_FALSE(popup->view) << "an animated popup starts hidden";
    SoundManager::musicVolume = 0.8f;
    popup->SetView(true);
    EXPECT_TRUE(anim->IsTriggerSet("Show"));
    EXPECT_FLOAT_EQ(SoundManager::warningVolume, 0.8f);
    // Cleared by hand, so that the trigger can only be set again by the second request.
    anim->ResetTrigger("Show");
    SoundManager::musicVolume = 0.3f;  // a second warning would save this one
    popup->SetView(true);
    EXPECT_FALSE(anim->IsTriggerSet("Show")) << "one Show per change";
    EXPECT_FLOAT_EQ(SoundManager::warningVolume, 0.8f) << "one music reduction per change";
    // Hiding sets Hide and turns view false at once, without waiting for the animation to play.
    popup->SetView(false);
    EXPECT_TRUE(anim->IsTriggerSet("Hide"));
    EXPECT_FALSE(popup->view);
    EXPECT_TRUE(popup->viewObject()->activeSelf()) << "the animator hides it, not the object";
    // Puts the static volume back to full for the tests that follow.
    SoundManager::musicVolume = 1;
}

TEST_F(PopupConfirmationTest, ShowingPlaysTheWarningSound) {
    auto* warning = ViewObject::Create("Warning")->AddComponent<AudioSource>();
    warning->SetClip(AudioClip::Create("warning", 1, 48000, std::vector<float>(48000, 0.1f)));
    SoundManager::Settings settings;
    settings.effectsSource = {warning};
    // The popup's warning is found through the key "8", here tied to the first effects source.
    settings.reference = {{"popup warning", 0, "8", SoundType::EFFECTS}};
    ViewObject::Create("Sounds")->AddComponent<SoundManager>(settings);
    PopupConfirmation* popup = MakePopup(true);
    EXPECT_FALSE(warning->isPlaying());
    popup->SetView(true);
    EXPECT_TRUE(warning->isPlaying());
    // Stopped by hand first, so that a sound playing after the next call could only come from
    // hiding.
    warning->Stop();
    popup->SetView(false);
    EXPECT_FALSE(warning->isPlaying()) << "hiding plays nothing";
}

// However the popup leaves the screen, the music comes back to the user's volume, and the next
// showing lowers it again.
TEST_F(PopupConfirmationTest, TheMusicComesBackWhicheverWayThePopupGoes) {
    auto* music = ViewObject::Create("Music")->AddComponent<AudioSource>();
    SoundManager::Settings settings;
    settings.musicsSource = {music};
    auto* sounds = ViewObject::Create("Sounds")->AddComponent<SoundManager>(settings);
    // Sets the user's volume to 0.8. While the popup is shown the music plays at 0.6, and 0.8 must
    // be back once it is gone.
    sounds->ChangeAudioSourceVolume(SoundType::MUSIC, 0.8f);
    struct Case {
        const char* how;
        bool animated;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*away)(PopupConfirmation*);
    };
    const Case cases[] = {
        {"hidden", true, [](PopupConfirmation* p) { p->SetView(false); }},
        {"hidden without animator", false, [](PopupConfirmation* p) { p->SetView(false); }},
        {"deactivated", true, [](PopupConfirmation* p) { p->viewObject()->SetActive(false); }},
        {"deactivated without animator", false, [](PopupConfirmation* p) { p->viewObject()->SetActive(false); }},
        {"parent deactivated", true, [](PopupConfirmation* p) { p->viewObject()->parent()->SetActive(false); }},
        {"disabled", true, [](PopupConfirmation* p) { p->SetEnabled(false); }},
        {"destroyed", true, [](PopupConfirmation* p) { p->viewObject()->Destroy(); }},
        {"parent destroyed", false, [](PopupConfirmation* p) { p->viewObject()->parent()->Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A parent of its own lets a case switch off or destroy the popup from above.
        ViewObject* holder = ViewObject::Create("Holder");
        PopupConfirmation* popup = MakePopup(c.animated);
        popup->viewObject()->SetParent(holder);
        // Hidden first, because a popup without an animator already counts as shown. SetView(true)
        // alone would then be no change and would not lower the music.
        popup->SetView(false);
        popup->SetView(true);
        ASSERT_FLOAT_EQ(music->volume(), 0.6f);
        c.away(popup);
        // Has to be read before the frame runs, because the objects marked for destruction are
        // gone afterwards and may not be touched.
        const bool gone = holder->destroying() || popup->viewObject()->destroying();
        engine->Frame();  // destroying happens at the end of the frame
        EXPECT_FLOAT_EQ(music->volume(), 0.8f);
        EXPECT_FLOAT_EQ(SoundManager::musicVolume, 0.8f);
        // The popup (when it is still there) warns again the next time it shows.
        if (gone) continue;
        {
            // Undoes every way of switching off, whichever the case used: the parent, the object
            // and the component. Switching on what is already on does no harm.
            holder->SetActive(true);
            popup->viewObject()->SetActive(true);
            popup->SetEnabled(true);
            popup->SetView(false);  // back on, a popup without animator counts as shown
            EXPECT_FLOAT_EQ(music->volume(), 0.8f);
            // A second round shows that the warning was really ended the first time. Had it been
            // left on, this request would not lower the music from 0.8 to 0.6 again.
            popup->SetView(true);
            EXPECT_FLOAT_EQ(music->volume(), 0.6f);
            popup->SetView(false);
            EXPECT_FLOAT_EQ(music->volume(), 0.8f);
        }
        holder->Destroy();
        engine->Frame();
    }
    sounds->ChangeAudioSourceVolume(SoundType::MUSIC, 1);
}

TEST_F(PopupConfirmationTest, SwitchedOffWhileShownItComesBackHiddenAsViewSays) {
    // Built hidden, so that the animator has its controller and the popup its animator before
    // anything starts.
    ViewObject* object = BuildHidden(nullptr, "Popup", [](ViewObject* o) { return o; });
    auto* group = object->AddComponent<CanvasGroup>();
    auto* anim = object->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Show", AnimatorParameterType::Trigger)
        .AddParameter("Hide", AnimatorParameterType::Trigger);
    auto fade = [](float to) {
        auto clip = std::make_shared<AnimationClip>();
        // Start and end value are the same, so the clip holds alpha at a fixed 0 or 1 and one
        // frame is enough to see which state is playing.
        clip->Tween("", AnimatedProperty::Alpha, to, to, 0.1f);
        return clip;
    };
    controller->AddState("Hidden", fade(0));
    controller->AddState("Shown", fade(1));
    controller->AddAnyStateTransition("Shown").When("Show");
    controller->AddAnyStateTransition("Hidden").When("Hide");
    anim->SetController(controller);
    auto* popup = object->AddComponent<PopupConfirmation>();
    popup->anim = anim;
    object->SetActive(true);
    popup->SetView(true);
    engine->Frame();
    ASSERT_FLOAT_EQ(group->alpha, 1);
    // Off and on again with no frame between. view falls back to false, and alpha must be 0
    // straight away; keeping the Shown state would leave a visible popup that believes it is
    // hidden.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(popup->view);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "not on screen while view says hidden";
    // Ends the warning explicitly, since SoundManager's static state outlives this test.
    SoundManager::SetWarning(false);
}

}  // namespace
