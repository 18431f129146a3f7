#include "scenes/game_scene.h"

#include <string>
#include <vector>

#include "catalogue/game_manager.h"
#include "platform/application.h"
#include "platform/build.h"
#include "platform/engine.h"
#include "platform/gfx/keyboard_navigation.h"
#include "platform/gfx/layered_picture.h"
#include "platform/gfx/warm_up.h"
#include "platform/gfx/widgets.h"
#include "scenes/audio/game_sound_manager.h"
#include "scenes/gameplay/playing_screen.h"
#include "scenes/screens/characters.h"
#include "scenes/screens/menu_style.h"
#include "scenes/standings/progress_screen.h"
#include "screens/gui_screen_app_config.h"
#include "screens/gui_screen_credits.h"
#include "screens/gui_screen_home.h"
#include "screens/gui_screen_introduction.h"
#include "screens/gui_screen_manager.h"
#include "screens/popup_confirmation.h"
#include "screens/setup/gui_screen_game_config.h"
#include "screens/setup/gui_screen_roulette.h"
#include "screens/setup/gui_screen_team_config.h"
#include "support/brightness_effect.h"
#include "support/log_manager.h"

namespace {

constexpr float kFrameFade = 0.35f;      // seconds
constexpr float kBackgroundFade = 0.6f;  // seconds
constexpr float kFrameThickness = 26;    // canvas units
const char* const kBackgrounds[] = {"image/ui/bg_home", "image/ui/bg_setup", "image/ui/bg_play",
                                    "image/ui/bg_standings"};

constexpr Color kSky{0.49f, 0.78f, 0.97f, 1};

// A background picture: half the screen's size, drawn stretched without filtering. Its soft
// shapes look the same either way, and a filtered stretch of a full screen costs the software
// renderer milliseconds every frame.
std::shared_ptr<Texture2D> LoadBackground(const std::string& resource) {
    auto texture = Texture2D::Load(resource);
    if (texture) texture->filterMode = Texture2D::FilterMode::Point;
    return texture;
}

// The home picture under the background panels, each shown at its fade group's alpha and drawn
// with it as one picture. A panel's picture is loaded the first time the panel fades in: each is
// 2 MB on the renderer (half the screen's size, drawn stretched), and most are not seen at start.
class BackgroundStack : public Component {
public:
    struct Panel {
        std::string resource;
        Ref<CanvasGroup> group;
        bool loaded = false;
    };
    Ref<LayeredPicture> picture;
    std::vector<Panel> panels;  // picture layers 1.. in order

protected:
    void LateUpdate() override {
        if (!picture) return;
        for (size_t i = 0; i < panels.size() && i + 1 < picture->layers.size(); ++i) {
            Panel& panel = panels[i];
            const float alpha = panel.group ? static_cast<float>(panel.group->alpha) : 0.0f;
            if (alpha > 0 && !panel.loaded) {
                picture->layers[i + 1].texture = LoadBackground(panel.resource);
                panel.loaded = true;
            }
            picture->layers[i + 1].alpha = alpha;
        }
    }
};

// The backgrounds: the home picture (or the sky until the art is there) and a panel for each
// other screen's, faded by the screen manager through the panels' groups.
std::vector<CanvasGroup*> BuildBackgrounds(ViewObject* root) {
    ViewObject* backdrop = Widgets::Create("Backdrop", root, {1920, 1080});
    RectTransform::Of(backdrop)->StretchToParent();
    auto* sky = backdrop->AddComponent<Image>();
    sky->color = kSky;
    sky->raycastTarget = false;
    ViewObject* stackObject = Widgets::Create("Pictures", backdrop, {1920, 1080});
    RectTransform::Of(stackObject)->StretchToParent();
    auto* picture = stackObject->AddComponent<LayeredPicture>();
    picture->layers.push_back({LoadBackground("image/ui/bg_home"), 1});
    auto* stack = stackObject->AddComponent<BackgroundStack>();
    stack->picture = picture;

    std::vector<CanvasGroup*> groups;
    ViewObject* backgrounds = Widgets::Create("Backgrounds", root, {1920, 1080});
    for (const char* resource : kBackgrounds) {
        const std::string name(resource);
        auto* group =
            Widgets::Create(name.substr(name.rfind('/') + 1), backgrounds, {1920, 1080})->AddComponent<CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = false;
        groups.push_back(group);
        // The home picture is the backdrop itself: its panel shows nothing more.
        if (name == "image/ui/bg_home") continue;
        picture->layers.push_back({});
        stack->panels.push_back({name, group});
    }
    return groups;
}

// A sunny band around the screens, with a rounded sticker in each corner.
CanvasGroup* BuildFrame(ViewObject* parent) {
    ViewObject* frame = Widgets::Create("Frame", parent, {1920, 1080});
    RectTransform::Of(frame)->StretchToParent();
    auto* group = frame->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    const float t = kFrameThickness;
    struct Bar {
        const char* name;
        Vec2 size, position;
    };
    const Bar bars[] = {{"Top", {1920, t}, {0, 540 - t / 2}},
                        {"Bottom", {1920, t}, {0, -540 + t / 2}},
                        {"Left", {t, 1080}, {-960 + t / 2, 0}},
                        {"Right", {t, 1080}, {960 - t / 2, 0}}};
    for (const Bar& b : bars) {
        auto* image = Widgets::Create(b.name, frame, b.size, b.position)->AddComponent<Image>();
        image->color = menu::kSunny;
        image->raycastTarget = false;
    }
    const Color corners[] = {menu::kCoral, menu::kPlay, menu::kBlue, {0.70f, 0.45f, 0.92f, 1}};
    int i = 0;
    for (Vec2 at : {Vec2{-912, 492}, Vec2{912, 492}, Vec2{-912, -492}, Vec2{912, -492}}) {
        auto* dot = Widgets::Create("Corner", frame, {90, 90}, at)->AddComponent<Image>();
        dot->texture = menu::RoundedRect(90, 90, 45);
        dot->color = corners[i++];
        dot->raycastTarget = false;
    }
    return group;
}

// Escape (when no text is being edited) closes the open popup or goes back a screen.
class EscapeKey : public Component {
protected:
    void Awake() override {
        KeyboardNavigation::onEscape.AddListener(this, [] {
            // The configuration's own popup answers Escape as its cancel.
            if (GuiScreenGameConfig* config = GuiScreenGameConfig::Instance;
                config && config->popupConfirmation && config->popupConfirmation->view) {
                config->popupConfirmation->cancel.Invoke();
                return;
            }
            if (GuiScreenManager* m = GuiScreenManager::instance) m->GoBack();
        });
    }
};

// Gets the menus ready (texts rasterised, pictures decoded) before they first open: their first
// frames otherwise did all that at once and took 16 to 28 ms at 1920 x 1080. Those home leads to
// are made ready while the introduction plays, once it has shown for a while (never sooner, so
// the game's start stays light); the credits, which only the settings popup leads to, once that
// popup has shown in full (a game that never opens it never holds them, and its fade-in frames
// keep their time).
class MenuWarmUp : public Component {
public:
    static constexpr float kAfterSeconds = 1;  // after the first screen has shown this long
    Ref<GuiScreenManager> manager;
    std::vector<Ref<ViewObject>> screens;
    Ref<ViewObject> credits;
    Ref<CanvasGroup> settings;  // the settings popup's fade group

protected:
    void Update() override {
        if (!manager || manager->currentScreen < 0) return;
        if (since_ < 0) since_ = Time::time();
        if (!screensAsked_ && Time::time() - since_ >= kAfterSeconds) {
            for (const Ref<ViewObject>& screen : screens)
                if (screen) DrawWarmUp::Request(screen.Get());
            screensAsked_ = true;
        }
        if (manager->currentPopup == ScreenIndex::Settings && settings && settings->alpha >= 1) {
            if (credits) DrawWarmUp::Request(credits.Get());
            credits = nullptr;
        }
        if (screensAsked_ && !credits) SetEnabled(false);
    }

private:
    float since_ = -1;
    bool screensAsked_ = false;
};

BrightnessEffect* BuildBrightnessFilter(ViewObject* parent) {
    return ViewObject::Create("BrightnessFilter", parent)->AddComponent<BrightnessEffect>();
}

}  // namespace

GameSceneParts BuildGameSceneParts(ViewObject* parent) {
    GameSceneParts parts;
    parts.root = Build(parent, "GameScene", [&](ViewObject* root) {
        RectTransform::Of(root)->sizeDelta = {1920, 1080};
        ViewObject::Create("GameManager", root)->AddComponent<GameManager>();
        ViewObject::Create("LogManager", root)
            ->AddComponent<LogManager>(LogManager::Settings{false, false, Application::isDevelopmentBuild()});
        parts.sound = BuildSoundManager(root);
        parts.characters = BuildCharacterTable(root);

        parts.backgrounds = BuildBackgrounds(root);

        // Before the screens: the brightness slider finds the filter when it is created.
        parts.brightness = BuildBrightnessFilter(root);
        ViewObject* screens = Widgets::Create("Screens", root, {1920, 1080});
        RectTransform::Of(screens)->StretchToParent();
        parts.home = BuildHomeScreen(screens);
        parts.settings = BuildAppConfigScreen(screens);
        parts.credits = BuildCreditsScreen(screens);
        parts.gameConfig = BuildGameConfigScreen(screens);
        parts.teamConfig = BuildTeamConfigScreen(screens);
        GuiScreen* gameConfig = parts.gameConfig.screen;
        GuiScreen* teamConfig = parts.teamConfig.screen;
        {
            // Home opens the configuration fresh, with the teacher's last choices offered again.
            Ref<GuiScreenGameConfig> config(parts.gameConfig.screen);
            parts.home.screen->resetGameConfig.AddListener([config] {
                if (config) config->OpenWithLastChoices();
            });
        }
        GuiScreen* playing = BuildPlayingScreen(screens);
        GuiScreen* progress = BuildProgressScreen(screens);
        parts.roulette = BuildRouletteScreen(screens);
        GuiScreen* roulette = parts.roulette.screen;
        parts.introduction = BuildIntroductionScreen(screens);

        parts.frame = BuildFrame(root);

        ViewObject* managerObject = ViewObject::Create("ScreenManager", root);
        parts.manager = managerObject->AddComponent<GuiScreenManager>();
        managerObject->AddComponent<EscapeKey>();
        // In index order: every caller navigates by these numbers.
        for (GuiScreen* screen :
             {static_cast<GuiScreen*>(parts.home.screen), static_cast<GuiScreen*>(parts.settings.screen),
              static_cast<GuiScreen*>(parts.credits.screen), gameConfig, teamConfig, playing, progress, roulette,
              static_cast<GuiScreen*>(parts.introduction.screen)})
            parts.manager->screens.emplace_back(screen);
        parts.manager->screenFrame = parts.frame;
        parts.manager->transitionTime = kFrameFade;
        for (CanvasGroup* g : parts.backgrounds) parts.manager->frameBackground.emplace_back(g);
        parts.manager->backgroundTransitionTime = kBackgroundFade;
        auto* warmUp = managerObject->AddComponent<MenuWarmUp>();
        warmUp->manager = parts.manager;
        warmUp->screens = {parts.settings.root, parts.gameConfig.root, parts.teamConfig.root};
        warmUp->credits = parts.credits.root;
        warmUp->settings = parts.settings.root->GetComponent<CanvasGroup>();
    });
    return parts;
}

void BuildGameScene() { BuildGameSceneParts(nullptr); }
