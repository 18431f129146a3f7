#include "scenes/gameplay/playing_screen.h"

#include "audio/sound_controller.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "gameplay/timer_behaviour.h"
#include "minigames/magic_box/gui_mini_game_mistery_box.h"
#include "minigames/memory_game/gui_mini_game_memory.h"
#include "minigames/missing_object/gui_mini_game_hidden_object.h"
#include "minigames/music_flow/gui_mini_game_music_flow.h"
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
#include "scenes/minigames/memory_game.h"
#include "scenes/minigames/mini_game_panels.h"
#include "scenes/minigames/missing_object.h"
#include "scenes/minigames/music_flow.h"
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

// The sizes of a score or penalty group: its card, each player's picture, the selection's border
// around the card and the mark in its corner.
struct GroupLook {
    Vec2 card;
    Vec2 picture;
    float border;
    float mark;
};
// Score groups fit four in a row on the low band under the options.
constexpr GroupLook kScoreLook{{220, 124}, {96, 96}, 6, 52};
// Penalty groups show each player's card picture (4:5) big enough to be read from the back of a
// classroom.
constexpr GroupLook kPenaltyLook{{280, 340}, {224, 280}, 8, 64};

// One score or penalty group: a card with the players' pictures, a check mark when selected.
Template<GuiTeamGroup> GroupTemplate(const std::string& name, ViewObject* parent, Color selected, const char* mark,
                                     GroupLook look) {
    return Template<GuiTeamGroup>(name, parent, [selected, mark, look](ViewObject* root) {
        RectTransform::Of(root)->sizeDelta = look.card;
        auto* group = root->AddComponent<GuiTeamGroup>();
        Image* card = root->AddComponent<Image>();
        card->color = kTrack;  // apart from the warm white panel it lies on
        group->selectButton = root->AddComponent<Button>();
        const float edge = 2 * look.border;
        ViewObject* select = Ui(root, "Selected").Size(look.card.x + edge, look.card.y + edge).Color(selected).object();
        select->SetSiblingIndex(0);
        select->SetActive(false);
        group->teamSelect = select;
        ViewObject* row = Ui(root, "Players").Size(look.card.x - 10, look.picture.y + 10).object();
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 6;
        layout->childAlignment = TextAnchor::MiddleCenter;
        group->alignment = layout;
        group->playerModel = Template<ViewObject>("Player", row, [look](ViewObject* face) {
            RectTransform::Of(face)->sizeDelta = look.picture;
            Ui(face, "Picture").Size(look.picture.x, look.picture.y).image()->preserveAspect = true;
            return face;
        });
        Ui tick(select, "Mark");
        tick.Size(look.mark, look.mark)
            .Pos(look.card.x / 2 - look.mark / 4, look.card.y / 2 - look.mark / 4)
            .Picture(mark, true);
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
        // Music Flow and Memory: played when the "More games" setting lets a teacher choose them.
        parts.musicFlow = BuildMusicFlowScreen(games).screen;
        parts.memory = BuildMemoryGameScreen(games).screen;
        screen->miniGamesList.push_back(parts.musicFlow);
        screen->miniGamesList.push_back(parts.memory);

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

        // The score panel: the teacher marks who answered right. A low band under the options (the
        // lowest, a question's picture, ends 340 below the centre), its title beside the groups.
        PanelParts score = ShowHidePanel(root, "Score");
        screen->scoreContent = score.anim;
        score.root->AddComponent<Canvas>()->sortingOrder = 5;  // above the revealed option
        ViewObject* band = FramedPanel("Band", score.body, {1400, 156}, {0, -428}, kCard, 10)->viewObject();
        Caption(band, "Who got it right?", {350, 56}, {-510, 26}, 40, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
        Caption(band, "Quem acertou?", {350, 44}, {-510, -24}, 34, kInkSoft, TextAnchor::MiddleCenter);
        ViewObject* groups = Ui(band, "Groups").Size(1000, 150).Pos(185, 5).object();
        auto* scoreLayout = groups->AddComponent<HorizontalLayoutGroup>();
        scoreLayout->spacing = 24;
        scoreLayout->childAlignment = TextAnchor::MiddleCenter;
        screen->scoreAligment = scoreLayout;
        screen->scoreGroupModel = GroupTemplate("ScoreGroup", groups, kGreen, "image/ui/icon_check", kScoreLook);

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
        ViewObject* card = FramedPanel("Card", punish.body, {1440, 720}, {0, 0}, kCard, 12)->viewObject();
        Caption(card, "Penalty: who loses a point?", {1340, 76}, {0, 290}, 60, kInk, TextAnchor::MiddleCenter,
                FontStyle::Bold);
        Caption(card, "Penalização: quem perde um ponto?", {1340, 52}, {0, 224}, 42, kInkSoft,
                TextAnchor::MiddleCenter);
        ViewObject* cards = Ui(card, "Players").Size(1340, 360).Pos(0, -5).object();
        auto* punishLayout = cards->AddComponent<HorizontalLayoutGroup>();
        punishLayout->spacing = 40;
        punishLayout->childAlignment = TextAnchor::MiddleCenter;
        screen->punishAligment = punishLayout;
        screen->punishGroupModel = GroupTemplate("PenaltyGroup", cards, kPink, "image/ui/icon_penalty", kPenaltyLook);
        Button* done = LabelledButton("Done", card, "OK", {300, 100}, {0, -282}, kGreen);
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
