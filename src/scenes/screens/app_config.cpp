/*
 * Builds the settings popup and wires its controls to the sound, brightness and catalogue code.
 * Rows are made by shared helpers that return the slider or toggle, and BuildAppConfigScreen
 * places them from top to bottom and collects them in the returned parts. Changes go out through
 * onValueChanged listeners. Stored states come in the other way through silent setters, so that
 * showing a setting does not count as changing it.
 */
#include "scenes/screens/app_config.h"

#include <string>

#include "audio/sound_links.h"
#include "audio/sound_manager.h"
#include "audio/volume_controller.h"
#include "catalogue/play_all_mini_games.h"
#include "platform/build.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/scene_style.h"
#include "scenes/screens/menu_style.h"
#include "screens/gui_screen_app_config.h"
#include "support/brightness_effect.h"

using namespace menu;

namespace {

// Five rows and the buttons below them, each clear of the next and of the card's edge (with the
// buttons' shadows), inside the screen's frame.
constexpr Vec2 kCardSize{1360, 980};
// Row centres run 214, 94, -26, -146, -266. The last band is 108 high and ends at -320, while the
// buttons start at -352, so a taller row or a sixth one needs a new layout.
constexpr float kRowHeight = 120;  // from one row to the next; a row's band is 12 less
constexpr float kRowIcon = 92;
constexpr float kFirstRow = 214;
constexpr float kButtonRow = -408;
constexpr Vec2 kButtonSize{440, 112};
constexpr float kBrightnessRange = 0.4f;  // the filter from darker (-) to lighter (+)
// The slider covers x from -70 to 450 and the mute button 500 to 596, inside a band that ends at
// 620.
constexpr float kSliderWidth = 520, kSliderX = 190;
constexpr float kMuteX = 548, kMuteSize = 96;

// A round button that silences the music or the effects: its picture shows the state, and the
// choice is stored at once, as a slider's is when it is let go.
class MuteButton : public Component {
public:
    bool effects = false;  // else the music
    Ref<Toggle> toggle;
    Ref<Image> icon;
    std::shared_ptr<Texture2D> soundOn, soundOff;

    // On means muted, so an active toggle gets the crossed-out picture. Nothing happens until both
    // references are set.
    void Show() {
        if (icon && toggle) icon->texture = toggle->isOn() ? soundOff : soundOn;
    }

protected:
    void Start() override {
        if (!toggle) return;
        // Silent, and done before the listener is added, so taking over the current state does not
        // save the preferences again. The picture then has to be refreshed by hand, since no event
        // does it.
        toggle->SetIsOnWithoutNotify(effects ? SoundManager::effectsMuted : SoundManager::musicMuted);
        Show();
        toggle->onValueChanged.AddListener(this, [this](bool muted) {
            // With no sound manager the picture still follows the toggle, but nothing is muted or
            // saved.
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->SetMuteSoundState(effects, muted);
                sound->SaveSoundPrefs();
            }
            Show();
        });
    }
};

// Puts the toggle, its sound link and the MuteButton on one object. The fields are filled in after
// AddComponent, and MuteButton::Start gives up when it finds no toggle, so Start has to run after
// this function has set them.
Toggle* Mute(ViewObject* row, bool effects, const std::string& on, const std::string& off, Color color) {
    auto* face = Widgets::Create(effects ? "MuteEffects" : "MuteMusic", row, {kMuteSize, kMuteSize}, {kMuteX, 0})
                     ->AddComponent<Image>();
    face->texture = style::Disc();
    face->color = color;
    ViewObject* o = face->viewObject();
    Image* icon = Picture(o, "Icon", on, {kMuteSize * 0.66f, kMuteSize * 0.66f}, {0, 0});
    auto* toggle = o->AddComponent<Toggle>();
    // No graphic is set here, unlike the switch in MoreGamesRow: the state is shown by swapping
    // the icon's texture.
    toggle->targetGraphic = face;
    o->AddComponent<SoundToggleLink>();
    auto* mute = o->AddComponent<MuteButton>();
    mute->effects = effects;
    mute->toggle = toggle;
    mute->icon = icon;
    mute->soundOn = Texture2D::Load(on);
    mute->soundOff = Texture2D::Load(off);
    return toggle;
}

// One row: a picture, a two-language label and a thick slider.
Slider* Row(ViewObject* card, const std::string& name, const std::string& icon, const std::string& label,
            const std::string& secondLabel, float y, Color fill) {
    // A band of the row's colour, faint over the card.
    Image* band = RoundedPanel(card, name, {1240, kRowHeight - 12}, {0, y}, Over(fill, 0.12f, kCard), 40);
    ViewObject* row = band->viewObject();
    Picture(row, "Icon", icon, {kRowIcon, kRowIcon}, {-560, 0});
    Words(row, label, {340, 60}, {-320, 20}, 50, kInk, true)->alignment = TextAnchor::MiddleLeft;
    Words(row, secondLabel, {340, 44}, {-320, -30}, 36, kInkSoft)->alignment = TextAnchor::MiddleLeft;
    // The mute buttons are attached through this slider's parent, so the slider has to stay a
    // direct child of the row.
    return ThickSlider(row, name + "Slider", {kSliderWidth, 40}, {kSliderX, 0}, fill);
}

// A row whose slider drives one volume, chosen by `type`. The controller lives on the slider's own
// object, and the listener holds a plain pointer to it.
Slider* VolumeRow(ViewObject* card, const std::string& name, const std::string& icon, const std::string& label,
                  const std::string& secondLabel, float y, Color fill, VolumeChangeType type) {
    Slider* slider = Row(card, name, icon, label, secondLabel, y, fill);
    auto* volume = slider->viewObject()->AddComponent<VolumeController>();
    volume->controller = type;
    volume->slider = slider;
    slider->onValueChanged.AddListener(volume, [volume](float v) { volume->ChangeValue(v); });
    return slider;
}

// The "More games" switch: shows the stored setting whenever the popup opens; a change stores it
// and loads the catalogue again.
class MoreGamesToggle : public Component {
public:
    Ref<Toggle> toggle;

protected:
    void OnEnable() override {
        // Must stay silent: a notifying set would run the listener in MoreGamesRow, storing the
        // value just read and loading the catalogue again. The check covers an OnEnable that comes
        // before the toggle is assigned.
        if (toggle) toggle->SetIsOnWithoutNotify(PlayAllMiniGames::Stored());
    }
};

// Made by hand instead of through Row because it carries a switch and longer labels where the
// others have a slider.
Toggle* MoreGamesRow(ViewObject* card, float y) {
    ViewObject* row = Widgets::Create("MoreGames", card, {1240, kRowHeight - 12}, {0, y});
    auto* band = row->AddComponent<Image>();
    band->texture = RoundedRect(1240, static_cast<int>(kRowHeight - 12), 40);
    band->color = {kPlay.r, kPlay.g, kPlay.b, 0.12f};
    band->raycastTarget = false;
    Picture(row, "Icon", "image/ui/icon_play", {kRowIcon, kRowIcon}, {-560, 0});
    Words(row, "More games: Music Flow and Memory", {880, 56}, {-50, 20}, 44, kInk, true)->alignment =
        TextAnchor::MiddleLeft;
    Words(row, "Mais jogos: Fluxo Musical e Memória", {880, 44}, {-50, -30}, 34, kInkSoft)->alignment =
        TextAnchor::MiddleLeft;
    ViewObject* box = Widgets::Create("Switch", row, {90, 90}, {530, 0});
    auto* frame = box->AddComponent<Image>();
    frame->texture = RoundedRect(90, 90, 24);
    frame->color = kInk;  // the rim
    // A white well inside the rim, so that the switch reads as an empty box while off.
    auto* well = Widgets::Create("Well", box, {74, 74})->AddComponent<Image>();
    well->texture = RoundedRect(74, 74, 18);
    well->color = Color::White();
    well->raycastTarget = false;
    // The check mark is the toggle's graphic: shown while on.
    Image* mark = Picture(box, "Check", "image/ui/icon_check", {72, 72}, {});
    mark->raycastTarget = false;
    auto* toggle = box->AddComponent<Toggle>();
    toggle->targetGraphic = frame;
    toggle->graphic = mark;
    // Starts unchecked only as a default; MoreGamesToggle puts in the stored value when it is
    // enabled.
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddListener(toggle, [](bool on) { PlayAllMiniGames::Store(on); });
    row->AddComponent<MoreGamesToggle>()->toggle = toggle;
    return toggle;
}

}  // namespace

AppConfigParts BuildAppConfigScreen(ViewObject* parent) {
    AppConfigParts parts;
    // The builder writes into the local `parts` by reference, so this relies on Build running it
    // before returning. The button callbacks outlive the function and therefore capture the
    // `screen` pointer by value.
    parts.root = Build(parent, "Settings", [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        auto* screen = root->AddComponent<GuiScreenAppConfig>();
        parts.screen = screen;
        screen->scene = root;
        screen->anim = AnimKit::AddShowHide(root);
        // Takes the animation kit's own hide time, so the two stay equal when that time is
        // changed.
        screen->closedDelay = AnimKit::kHideSeconds;
        ViewObject* card = Card(root, "Card", kCardSize, {0, 0})->viewObject();

        Picture(card, "Icon", "image/ui/icon_settings", {120, 120}, {-330, 366});
        Words(card, "Settings", {700, 96}, {40, 388}, 80, kInk, true);
        Words(card, "Configurações", {700, 52}, {40, 322}, 44, kInkSoft);

        parts.master = VolumeRow(card, "Volume", "image/ui/icon_sound", "Volume", "Volume geral", kFirstRow, kBlue,
                                 VolumeChangeType::Master);
        parts.music = VolumeRow(card, "Music", "image/ui/icon_music", "Music", "Música", kFirstRow - kRowHeight, kPlay,
                                VolumeChangeType::Music);
        // The slider's parent is the row band, which puts the button in the same row, to the right
        // of the slider.
        parts.muteMusic = Mute(parts.music->viewObject()->parent(), false, "image/ui/icon_music",
                               "image/ui/icon_music_off", Color::White());
        parts.effects = VolumeRow(card, "Effects", "image/star", "Sounds", "Sons", kFirstRow - 2 * kRowHeight,
                                  {0.70f, 0.45f, 0.92f, 1}, VolumeChangeType::Effect_Buttons);

        parts.muteEffects = Mute(parts.effects->viewObject()->parent(), true, "image/ui/icon_sound",
                                 "image/ui/icon_sound_off", Color::White());
        parts.brightness = Row(card, "Brightness", "image/sun", "Brightness", "Brilho", kFirstRow - 3 * kRowHeight,
                               {0.98f, 0.62f, 0.12f, 1});
        // Zero, the middle of the range, leaves the brightness as it is. The range is set before
        // the listener is added, so a value moved by the new limits is not passed on as a user's
        // change.
        parts.brightness->minValue = -kBrightnessRange;
        parts.brightness->maxValue = kBrightnessRange;
        parts.brightnessController = parts.brightness->viewObject()->AddComponent<BrightnessController>();
        parts.brightnessController->slider = parts.brightness;
        BrightnessController* brightness = parts.brightnessController;
        parts.brightness->onValueChanged.AddListener(brightness, [brightness](float v) { brightness->ChangeValue(v); });

        parts.moreGames = MoreGamesRow(card, kFirstRow - 4 * kRowHeight);

        parts.credits = PictureButton(card, "Credits", "image/ui/icon_credits", "Credits", "Créditos", kButtonSize,
                                      {-300, kButtonRow}, kSunny, [screen] { screen->ButtonToCredits(); });
        parts.back = PictureButton(card, "Back", "image/ui/icon_back", "Back", "Voltar", kButtonSize, {300, kButtonRow},
                                   kBlue, [screen] { screen->ButtonBack(); });
    });
    return parts;
}
