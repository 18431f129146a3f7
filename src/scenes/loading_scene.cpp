/*
 * Builds the loading scene: the load and download screens, the popup that offers new questions,
 * and the hint shown while the update check runs. The builders write their bars and texts into the
 * DownloadUIManager, and BuildLoadingScene then hands that manager and the popup to the
 * DownloadManager. CheckingHint only watches these objects each frame and shows or hides its panel
 * to match. The order of creation matters, both for what is drawn on top and for what exists when
 * the DownloadManager starts.
 */
#include "scenes/loading_scene.h"

#include <memory>

#include "content/sync/download_manager.h"
#include "content/sync/download_ui_manager.h"
#include "platform/build.h"
#include "platform/engine.h"
#include "platform/gfx/widgets.h"
#include "scenes/scene_style.h"
#include "screens/popup_confirmation.h"

namespace {

using namespace style;

// "Looking for new questions..." in both languages while the update check runs, that is while
// neither screen nor the popup shows, with the "Play offline" button: the dots count up so a slow
// server does not look like a hang, and the button lets the class start without waiting for it.
class CheckingHint : public Component {
public:
    // BuildLoadingScene fills these in after adding the component. Each is tested before use, and
    // a missing screen, popup or manager counts as not busy.
    Ref<ViewObject> panel;
    Ref<Text> english, portuguese;
    Ref<DownloadUIManager> ui;
    Ref<PopupConfirmation> popup;
    Ref<DownloadManager> manager;

protected:
    // After the routines, so it never shows in the frame in which the check ended.
    void LateUpdate() override {
        if (!panel) return;
        // Any one of these hides the hint: the load or download screen is active, the popup is in
        // view, or the manager is no longer checking.
        bool busy = (ui && ((ui->loadScreen && ui->loadScreen->activeSelf()) ||
                            (ui->downloadScreen && ui->downloadScreen->activeSelf()))) ||
                    (popup && popup->view) || (manager && !manager->IsChecking());
        // The panel is a child of the object that carries this component, so switching it off does
        // not stop LateUpdate, which can switch it on again.
        panel->SetActive(!busy);
        // One more dot every half second, starting over every two seconds: at 1.6 s, 3.2 is cut to
        // 3 and gives three dots; at 2.0 s, 4 % 4 gives none.
        std::string dots(static_cast<size_t>(static_cast<int>(Time::time() * 2) % 4), '.');
        if (english) english->text = "Looking for new questions" + dots;
        if (portuguese) portuguese->text = "Procurando perguntas novas" + dots;
    }
};

// The popup fades in while its card grows into place; it fades out and then leaves the scene,
// so a hidden popup takes no clicks.
std::shared_ptr<const AnimatorController> PopupController() {
    // Made once, on the first call, and then shared; the state of a running popup belongs to its
    // Animator.
    static const auto controller = [] {
        auto hidden = std::make_shared<AnimationClip>("Hidden");
        // Holds the popup unseen and its content off from the first moment, with no fade. No
        // transition leads back here: after its first use the popup rests in Closed, which ends on
        // the same values.
        hidden->Curve("", AnimatedProperty::Alpha, {{0, 0}}).Curve("Content", AnimatedProperty::Active, {{0, 0}});
        auto show = std::make_shared<AnimationClip>("Show");
        // Content has to be on from time 0 or the fade and the growing card would not be seen. The
        // alpha is full at 0.25 s, while the card settles until 0.35 s, going slightly past full
        // size on the way.
        show->Curve("Content", AnimatedProperty::Active, {{0, 1}})
            .Tween("", AnimatedProperty::Alpha, 0, 1, 0.25f, Ease::OutQuad)
            .Tween("Content/Card", AnimatedProperty::Scale, 0.85f, 1, 0.35f, Ease::OutBack);
        auto hide = std::make_shared<AnimationClip>("Hide");
        // Content stays on until 0.2 s, when the alpha reaches 0, so the card is still there to
        // fade.
        hide->Tween("", AnimatedProperty::Alpha, 1, 0, 0.2f, Ease::InQuad)
            .Curve("Content", AnimatedProperty::Active, {{0, 1, Ease::Step}, {0.2f, 0}});

        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Show", AnimatorParameterType::Trigger).AddParameter("Hide", AnimatorParameterType::Trigger);
        c->AddState("Hidden", hidden);
        c->AddState("Shown", show);
        c->AddState("Closed", hide);
        // Starting from any state lets the popup open again after it has closed, and lets a Hide
        // cut short an opening.
        c->AddAnyStateTransition("Shown").When("Show");
        c->AddAnyStateTransition("Closed").When("Hide");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// Returns the card itself as the screen, so switching that one object hides the captions and the
// bar with it. The bar goes straight into ui, which must therefore exist first.
ViewObject* BuildLoadScreen(ViewObject* parent, DownloadUIManager* ui) {
    Image* card = FramedPanel("LoadScreen", parent, {1100, 380}, {0, -60}, kCard, 10);
    ViewObject* screen = card->viewObject();
    Caption(screen, "Loading the game...", {1000, 80}, {0, 105}, 60, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    Caption(screen, "Carregando o jogo...", {1000, 80}, {0, 30}, 60, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    ui->loadingProgressbar = ProgressBar("LoadBar", screen, {900, 80}, {0, -95}, kGreen);
    return screen;
}

// Works like BuildLoadScreen, but gives ui a label and two pairs of bar and text: one for the
// current file, one for the whole download. The texts set here are only starting values.
ViewObject* BuildDownloadScreen(ViewObject* parent, DownloadUIManager* ui) {
    Image* card = FramedPanel("DownloadScreen", parent, {1500, 640}, {0, -70}, kCard, 10);
    ViewObject* screen = card->viewObject();
    Caption(screen, "Downloading new questions", {1400, 80}, {0, 245}, 60, kInk, TextAnchor::MiddleCenter,
            FontStyle::Bold);
    Caption(screen, "Baixando perguntas novas", {1400, 80}, {0, 170}, 60, kInk, TextAnchor::MiddleCenter,
            FontStyle::Bold);
    ui->downloadLabelText = Caption(screen, "Download:", {1360, 70}, {0, 85}, 42, kInk);

    Caption(screen, "This file · Este arquivo", {1100, 50}, {-120, 20}, 36, kInkSoft, TextAnchor::MiddleLeft);
    // Measured about their centres, the bar runs from -670 to 430 and the number beside it from
    // 460 to 700, which leaves a gap of 30 inside a card that ends at 750.
    ui->fileProgressBar = ProgressBar("FileBar", screen, {1100, 56}, {-120, -30}, kOrange);
    ui->fileProgressText =
        Caption(screen, "0/1", {240, 70}, {580, -30}, 56, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);

    Caption(screen, "All files · Todos os arquivos", {1100, 50}, {-120, -110}, 36, kInkSoft, TextAnchor::MiddleLeft);
    ui->downloadProgressBar = ProgressBar("DownloadBar", screen, {1100, 100}, {-120, -180}, kGreen);
    ui->downloadProgressText =
        Caption(screen, "0.0%", {240, 100}, {580, -180}, 56, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
    return screen;
}

PopupConfirmation* BuildPopup(ViewObject* parent) {
    // The outer object keeps the CanvasGroup, the Animator and the PopupConfirmation and stays
    // active; only its child Content is switched. Were the outer object switched off instead, its
    // Animator could not run the next Show.
    return Build(parent, "DownloadPopup", [](ViewObject* popup) {
        RectTransform::Of(popup)->sizeDelta = {1920, 1080};
        popup->AddComponent<CanvasGroup>();
        // The names Content and Card are part of the clip paths in PopupController, so renaming or
        // moving either one here breaks the animation unless the paths change too.
        ViewObject* content = Widgets::Create("Content", popup, {1920, 1080});
        Panel("Shade", content, {1920, 1080}, {0, 0}, kShade);  // takes the clicks meant for what is behind
        ViewObject* card = FramedPanel("Card", content, {1300, 620}, {0, -80}, kCard, 12)->viewObject();
        Caption(card, "New questions!", {1100, 80}, {0, 235}, 64, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
        Caption(card, "Perguntas novas!", {1100, 80}, {0, 165}, 64, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
        Caption(card, "New questions and pictures are ready. Download them now?", {1140, 60}, {0, 75}, 40, kInk);
        Caption(card, "Há perguntas e imagens novas. Baixar agora?", {1140, 60}, {0, 20}, 40, kInk);
        Button* yes = LabelledButton("DownloadButton", card, "Download · Baixar", {580, 140}, {-310, -170}, kGreen);
        Button* no = LabelledButton("SkipButton", card, "Skip · Pular", {580, 140}, {310, -170}, kOrange);

        Animator* anim = popup->AddComponent<Animator>();
        anim->SetController(PopupController());
        auto* confirmation = popup->AddComponent<PopupConfirmation>(yes, no, anim);
        // The listeners hold a Ref and test it, so a late click after the popup is gone does
        // nothing.
        Ref<PopupConfirmation> self(confirmation);
        auto close = [self] {
            if (self) self->SetView(false);
        };
        // Both answers close the popup in the same way; the DownloadManager gets the two buttons
        // separately in BuildLoadingScene.
        confirmation->confirm.AddListener(close);
        confirmation->cancel.AddListener(close);
        return confirmation;
    });
}

}  // namespace

void BuildLoadingScene() {
    Build(nullptr, "LoadingScene", [](ViewObject* root) {
        RectTransform::Of(root)->sizeDelta = {1920, 1080};
        Backdrop(root);
        Text* title = Caption(root, "Quizroom", {1400, 180}, {0, 360}, 140, Color::White(), TextAnchor::MiddleCenter,
                              FontStyle::Bold);
        title->viewObject()->AddComponent<Outline>()->effectDistance = {5, -5};

        // Made before its screens, because the two builders need it both as their parent and as
        // the place to store their widgets.
        DownloadUIManager* ui = Widgets::Create("Screens", root, {1920, 1080})->AddComponent<DownloadUIManager>();
        ui->loadScreen = BuildLoadScreen(ui->viewObject(), ui);
        ui->downloadScreen = BuildDownloadScreen(ui->viewObject(), ui);
        ui->SetScreen(-1);  // the download manager shows them when their time comes
        PopupConfirmation* popup = BuildPopup(root);
        auto* checking = root->AddComponent<CheckingHint>();
        ViewObject* hint = Widgets::Create("Checking", root, {1920, 1080});
        // The hint is created after the popup and would be drawn over it; taking the index of
        // Screens moves it behind both the screens and the popup.
        hint->SetSiblingIndex(ui->viewObject()->GetSiblingIndex());
        checking->panel = hint;
        // Left-aligned from a fixed start, so the counting dots do not move the words.
        checking->english = Caption(hint, "", {900, 80}, {70, -10}, 56, kInk, TextAnchor::MiddleLeft);
        checking->portuguese = Caption(hint, "", {900, 80}, {70, -90}, 56, kInk, TextAnchor::MiddleLeft);
        // As a child of the hint, the button goes away with it, so it can be clicked only while
        // the hint is showing.
        Button* offline =
            LabelledButton("PlayOfflineButton", hint, "Play offline · Jogar offline", {900, 130}, {0, -260}, kOrange);
        checking->ui = ui;
        checking->popup = popup;

        // Created last: its Start asks the server once every widget above exists.
        auto* manager = ViewObject::Create("DownloadManager", root)->AddComponent<DownloadManager>();
        // These are set after AddComponent has returned, so code that needs them belongs in the
        // manager's Start and not in its Awake.
        manager->uiManager = ui;
        manager->userQueryPopup = popup;
        manager->toDownloadButton = popup->confirmButton;
        manager->skipDownloadButton = popup->cancelButton;
        checking->manager = manager;
        // A Ref again, so that a click does nothing once the manager is gone.
        Ref<DownloadManager> host(manager);
        offline->onClick.AddListener([host] {
            if (host) host->PlayOffline();
        });
    });
}
