#include "scenes/gameplay/playing_screen.h"

#include "audio/sound_controller.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "gameplay/timer_behaviour.h"
#include "minigames/magic_box/gui_mini_game_mistery_box.h"
#include "minigames/missing_object/gui_mini_game_hidden_object.h"
#include "minigames/quiz/gui_mini_game_quiz.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/build.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/gameplay/play_controllers.h"
#include "scenes/gameplay/play_keys.h"
#include "scenes/minigames/magic_box.h"
#include "scenes/minigames/mini_game_panels.h"
#include "scenes/minigames/missing_object.h"
#include "scenes/minigames/quiz.h"
#include "scenes/scene_style.h"

namespace {

using namespace style;
using namespace minigame_look;

constexpr float kButton = 130;  // the round buttons around the game

// A round button with an icon, hidden until its sub-screen shows it. `centre` is the button's
// centre from the corner (centred pivots keep the icon on the disc).
Button* RoundButton(ViewObject* parent, const std::string& name, const std::string& icon, AnchorPreset corner,
                    Vec2 centre, Color color, float size = kButton) {
    Ui ui(parent, name);
    ui.Anchor(corner).Pivot(0.5f, 0.5f).Size(size, size).Pos(centre.x, centre.y).Color(color);
    ui.image()->texture = Disc();
    Ui(ui.object(), "Icon").Size(size * 0.62f, size * 0.62f).Picture(icon, true);
    Button* button = ui.Button().button();
    ui.object()->SetActive(false);
    return button;
}

// One score or penalty group: a card with the players' pictures, a check mark when selected.
Template<GuiTeamGroup> GroupTemplate(const std::string& name, ViewObject* parent, Color selected, const char* mark) {
    return Template<GuiTeamGroup>(name, parent, [selected, mark](ViewObject* root) {
        RectTransform::Of(root)->sizeDelta = {230, 140};
        auto* group = root->AddComponent<GuiTeamGroup>();
        Image* card = root->AddComponent<Image>();
        card->color = kCard;
        group->selectButton = root->AddComponent<Button>();
        ViewObject* select = Ui(root, "Selected").Size(246, 156).Color(selected).object();
        select->SetSiblingIndex(0);
        select->SetActive(false);
        group->teamSelect = select;
        ViewObject* row = Ui(root, "Players").Size(220, 110).object();
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 6;
        layout->childAlignment = TextAnchor::MiddleCenter;
        group->alignment = layout;
        group->playerModel = Template<ViewObject>("Player", row, [](ViewObject* face) {
            RectTransform::Of(face)->sizeDelta = {100, 100};
            Ui(face, "Picture").Size(100, 100).image()->preserveAspect = true;
            return face;
        });
        Ui tick(select, "Mark");
        tick.Size(56, 56).Pos(105, 62).Picture(mark, true);
        tick.image()->raycastTarget = false;
        return group;
    });
}

// The timer in the lower-left corner: a dial that fills, a hand and the seconds left.
TimerBehaviour* MakeTimer(ViewObject* parent) {
    PanelParts panel = Panel(parent, "Timer", play_anims::Timer());
    ViewObject* clock = Ui(panel.body, "Clock")
                            .Anchor(AnchorPreset::BottomLeft)
                            .Pivot(0.5f, 0.5f)
                            .Size(150, 150)
                            .Pos(105, 390)
                            .object();
    Ui(clock, "Face").Anchor(AnchorPreset::Stretch).Color(kCard).image()->texture = Disc();
    Image* dial = Ui(clock, "Dial").Anchor(AnchorPreset::Stretch).Inset(12).Color(kOrange).image();
    dial->texture = Disc();
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = Image::Origin360Top;
    dial->fillClockwise = true;
    Ui(clock, "Centre").Size(120, 120).Color(kCard).image()->texture = Disc();
    ViewObject* hand = Ui(clock, "Hand").Size(10, 10).object();
    Ui(hand, "Needle").Size(8, 80).Pos(0, 40).Color(kInk);
    auto* timer = panel.root->AddComponent<TimerBehaviour>();
    timer->anim = panel.anim;
    timer->progressImage = dial;
    timer->pointer = hand;
    timer->number = Ui(clock, "Number")
                        .Size(210, 60)
                        .Pos(0, -105)
                        .Text("", 44, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold)
                        .text();
    timer->number->viewObject()->AddComponent<Outline>()->effectDistance = {3, -3};
    return timer;
}

}  // namespace

void ClockVolumeLink::Start() {
    AudioSource* tick = SoundController::GetSound(ticId);
    if (!tick) return;
    AudioMixer& mixer = AudioMixer::Main();
    AudioMixerGroup* group = mixer.FindGroup("Clock");
    if (!group) group = mixer.AddGroup("Clock");
    if (!group) return;
    mixer.ExposeParameter(parameter, group);
    tick->SetOutputAudioMixerGroup(group);
}

GuiScreen* BuildPlayingScreen(ViewObject* parent) { return BuildPlayingScreenParts(parent).screen; }

PlayingParts BuildPlayingScreenParts(ViewObject* parent) {
    PlayingParts parts;
    parts.root = Build(parent, "Playing", [&](ViewObject* root) {
        Ui::On(root).Anchor(AnchorPreset::Stretch);
        auto* screen = root->AddComponent<GuiScreenMiniGame>();
        // The gameplay manager plans and walks the games this screen plays.
        ViewObject::Create("Gameplay", root)->AddComponent<GameplayManager>();
        parts.screen = screen;
        // Hidden by its fade alone: the timer and a darkening run on under a popup.
        screen->anim = AnimKit::AddShowHide(root);
        screen->closedDelay = AnimKit::kHideSeconds;
        // No picture of its own: the scene's backdrop and background panels show behind it (one more
        // full-screen picture cost the frames of a screen change over 33 ms).

        auto* playing = Ui(root, "Stage").Anchor(AnchorPreset::Stretch).object()->AddComponent<Animator>();
        playing->SetController(play_anims::Playing());
        screen->animator = playing;

        ViewObject* games = Ui(root, "MiniGames").Anchor(AnchorPreset::Stretch).object();
        parts.quiz = BuildQuizScreen(games).screen;
        parts.missingObject = BuildMissingObjectScreen(games).screen;
        parts.magicBox = BuildMagicBoxScreen(games).screen;
        screen->miniGamesList = {parts.quiz, parts.missingObject, parts.magicBox};

        // The flag: the next match is announced.
        PanelParts flag = ShowHidePanel(root, "Flag");
        parts.flag = flag.root;
        screen->getFlagAnimator = flag.anim;
        ViewObject* banner = FramedPanel("Banner", flag.body, {1200, 460}, {0, 40}, kYellow, 14)->viewObject();
        Ui(banner, "Star").Size(150, 150).Pos(0, 130).Picture("image/star", true);
        Caption(banner, "Get ready!  ·  Preparem-se!", {1150, 140}, {0, -20}, 84, kInk, TextAnchor::MiddleCenter,
                FontStyle::Bold);
        Caption(banner, "Next question  ·  Próxima pergunta", {1150, 76}, {0, -135}, 48, kInkSoft,
                TextAnchor::MiddleCenter);
        parts.keyHint =
            Caption(flag.body, "Space / → next  ·  1–4 who got it right  ·  P penalty  ·  L language  ·  Esc settings",
                    {1500, 70}, {-80, -300}, 36, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
        parts.keyHint->viewObject()->AddComponent<Outline>()->effectDistance = {3, -3};

        // The score panel: the teacher marks who answered right.
        PanelParts score = ShowHidePanel(root, "Score");
        screen->scoreContent = score.anim;
        score.root->AddComponent<Canvas>()->sortingOrder = 5;  // above the revealed option
        ViewObject* band = FramedPanel("Band", score.body, {1320, 210}, {20, -400}, kCard, 10)->viewObject();
        Caption(band, "Who got it right?  ·  Quem acertou?", {1200, 60}, {0, 70}, 40, kInk, TextAnchor::MiddleCenter,
                FontStyle::Bold);
        ViewObject* groups = Ui(band, "Groups").Size(1280, 170).Pos(0, -28).object();
        auto* scoreLayout = groups->AddComponent<HorizontalLayoutGroup>();
        scoreLayout->spacing = 30;
        scoreLayout->childAlignment = TextAnchor::MiddleCenter;
        screen->scoreAligment = scoreLayout;
        screen->scoreGroupModel = GroupTemplate("ScoreGroup", groups, kGreen, "image/ui/icon_check");

        // The buttons.
        screen->endGameButton =
            RoundButton(root, "EndGame", "image/ui/icon_quit", AnchorPreset::TopLeft, {150, -120}, kPink);
        screen->configButton =
            RoundButton(root, "Settings", "image/ui/icon_settings", AnchorPreset::TopLeft, {305, -120}, kSkyDeep);
        Button* penalty =
            RoundButton(root, "Penalty", "image/ui/icon_penalty", AnchorPreset::TopLeft, {460, -120}, kOrange);
        parts.penaltyButton = penalty->viewObject();
        screen->languageButton =
            RoundButton(root, "Language", "image/ui/icon_language", AnchorPreset::TopRight, {-150, -120}, kSkyDeep);
        screen->languageImage = Ui(root, "LanguageFlag")
                                    .Anchor(AnchorPreset::TopRight)
                                    .Pivot(0.5f, 0.5f)
                                    .Size(150, 100)
                                    .Pos(-320, -120)
                                    .Picture("image/ui/flag_en", true)
                                    .image();
        screen->languageImage->raycastTarget = false;
        screen->languageContent = {{"en", Texture2D::Load("image/ui/flag_en")},
                                   {"pt", Texture2D::Load("image/ui/flag_pt")}};
        screen->nextButton =
            RoundButton(root, "Next", "image/ui/icon_next", AnchorPreset::BottomRight, {-150, 150}, kGreen, 170);
        screen->skipButton =
            RoundButton(root, "Skip", "image/ui/icon_next", AnchorPreset::BottomRight, {-150, 150}, kOrange, 170);

        screen->timer = MakeTimer(root);
        screen->timer->viewObject()->AddComponent<ClockVolumeLink>();

        // The penalty panel, over everything of the game.
        PanelParts punish = ShowHidePanel(root, "PenaltyPanel");
        screen->punishAnim = punish.anim;
        punish.root->AddComponent<Canvas>()->sortingOrder = 6;
        Ui(punish.body, "Shade").Anchor(AnchorPreset::Stretch).Color(kShade);
        ViewObject* card = FramedPanel("Card", punish.body, {1400, 560}, {0, 0}, kCard, 12)->viewObject();
        Caption(card, "Penalty: who loses a point?  ·  Penalização: quem perde um ponto?", {1300, 84}, {0, 210}, 48,
                kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
        ViewObject* cards = Ui(card, "Players").Size(1300, 260).Pos(0, 10).object();
        auto* punishLayout = cards->AddComponent<HorizontalLayoutGroup>();
        punishLayout->spacing = 40;
        punishLayout->childAlignment = TextAnchor::MiddleCenter;
        screen->punishAligment = punishLayout;
        screen->punishGroupModel = GroupTemplate("PenaltyGroup", cards, kPink, "image/ui/icon_penalty");
        Button* done = LabelledButton("Done", card, "OK", {300, 110}, {0, -200}, kGreen);
        done->onClick.AddListener(screen, [screen] { screen->SetActivePunishManager(false); });
        penalty->onClick.AddListener(screen, [screen] { screen->SetActivePunishManager(!screen->punishShown()); });

        screen->endGameButton->onClick.AddListener(screen, [screen] { screen->ButtonGameOver(); });
        screen->configButton->onClick.AddListener(screen, [screen] { screen->ButtonConfig(); });
        screen->languageButton->onClick.AddListener(screen, [screen] { screen->ButtonSwipLanguage(); });
        screen->nextButton->onClick.AddListener(screen, [screen] { screen->ButtonNext(); });

        auto* keys = root->AddComponent<PlayKeys>();
        keys->screen = screen;
        keys->hint = parts.keyHint->viewObject();
        keys->penaltyButton = penalty->viewObject();
    });
    return parts;
}
