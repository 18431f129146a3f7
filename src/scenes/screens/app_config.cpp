#include "scenes/screens/app_config.h"

#include <string>

#include "audio/volume_controller.h"
#include "platform/build.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/screens/menu_style.h"
#include "screens/gui_screen_app_config.h"
#include "support/brightness_effect.h"

using namespace menu;

namespace {

constexpr Vec2 kCardSize{1360, 950};
constexpr float kRowHeight = 128;
constexpr float kFirstRow = 200;
constexpr float kBrightnessRange = 0.4f;  // the filter from darker (-) to lighter (+)

// One row: a picture, a two-language label and a thick slider.
Slider* Row(ViewObject* card, const std::string& name, const std::string& icon, const std::string& label,
            const std::string& secondLabel, float y, Color fill) {
    ViewObject* row = Widgets::Create(name, card, {1240, kRowHeight - 12}, {0, y});
    auto* band = row->AddComponent<Image>();
    band->texture = RoundedRect(1240, static_cast<int>(kRowHeight - 12), 40);
    band->color = {fill.r, fill.g, fill.b, 0.12f};
    band->raycastTarget = false;
    Picture(row, "Icon", icon, {100, 100}, {-560, 0});
    Words(row, label, {340, 60}, {-320, 20}, 50, kInk, true)->alignment = TextAnchor::MiddleLeft;
    Words(row, secondLabel, {340, 44}, {-320, -30}, 36, kInkSoft)->alignment = TextAnchor::MiddleLeft;
    return ThickSlider(row, name + "Slider", {620, 40}, {240, 0}, fill);
}

Slider* VolumeRow(ViewObject* card, const std::string& name, const std::string& icon, const std::string& label,
                  const std::string& secondLabel, float y, Color fill, VolumeChangeType type) {
    Slider* slider = Row(card, name, icon, label, secondLabel, y, fill);
    auto* volume = slider->viewObject()->AddComponent<VolumeController>();
    volume->controller = type;
    volume->slider = slider;
    slider->onValueChanged.AddListener(volume, [volume](float v) { volume->ChangeValue(v); });
    return slider;
}

}  // namespace

AppConfigParts BuildAppConfigScreen(ViewObject* parent) {
    AppConfigParts parts;
    parts.root = Build(parent, "Settings", [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        auto* screen = root->AddComponent<GuiScreenAppConfig>();
        parts.screen = screen;
        screen->scene = root;
        screen->anim = AnimKit::AddShowHide(root);
        screen->closedDelay = AnimKit::kHideSeconds;
        ViewObject* card = Card(root, "Card", kCardSize, {0, 0})->viewObject();

        Picture(card, "Icon", "image/ui/icon_settings", {130, 130}, {-330, 360});
        Words(card, "Settings", {700, 100}, {40, 382}, 84, kInk, true);
        Words(card, "Configurações", {700, 56}, {40, 314}, 46, kInkSoft);

        parts.master = VolumeRow(card, "Volume", "image/ui/icon_sound", "Volume", "Volume geral", kFirstRow, kBlue,
                                 VolumeChangeType::Master);
        parts.music = VolumeRow(card, "Music", "image/ui/icon_music", "Music", "Música", kFirstRow - kRowHeight, kPlay,
                                VolumeChangeType::Music);
        parts.effects = VolumeRow(card, "Effects", "image/star", "Sounds", "Sons", kFirstRow - 2 * kRowHeight,
                                  {0.70f, 0.45f, 0.92f, 1}, VolumeChangeType::Effect_Buttons);

        parts.brightness = Row(card, "Brightness", "image/sun", "Brightness", "Brilho", kFirstRow - 3 * kRowHeight,
                               {0.98f, 0.62f, 0.12f, 1});
        parts.brightness->minValue = -kBrightnessRange;
        parts.brightness->maxValue = kBrightnessRange;
        parts.brightnessController = parts.brightness->viewObject()->AddComponent<BrightnessController>();
        parts.brightnessController->slider = parts.brightness;
        BrightnessController* brightness = parts.brightnessController;
        parts.brightness->onValueChanged.AddListener(brightness, [brightness](float v) { brightness->ChangeValue(v); });

        parts.credits = PictureButton(card, "Credits", "image/ui/icon_credits", "Credits", "Créditos", {460, 140},
                                      {-300, -370}, kSunny, [screen] { screen->ButtonToCredits(); });
        parts.back = PictureButton(card, "Back", "image/ui/icon_back", "Back", "Voltar", {460, 140}, {300, -370}, kBlue,
                                   [screen] { screen->ButtonBack(); });
    });
    return parts;
}
