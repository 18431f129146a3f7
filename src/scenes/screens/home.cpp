/*
 * Builds the home screen: title, a row of animal faces, the play, settings and quit buttons, and a
 * pill naming the edition. Clicks go straight to methods of the GuiScreenHome component. Two
 * animations run side by side: show and hide on the root, and a looping bob on the row of faces.
 * The bob finds the faces by object name, so the names and resting heights used in both places
 * must agree.
 */
#include "scenes/screens/home.h"

#include <memory>
#include <string>

#include "platform/build.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/screens/characters.h"
#include "scenes/screens/menu_style.h"
#include "screens/gui_screen_home.h"

using namespace menu;

namespace {

constexpr float kFace = 176;

// The animals bob gently, each a little after its neighbour.
std::shared_ptr<const AnimatorController> BobController(int faces) {
    auto clip = std::make_shared<AnimationClip>("Bob");
    clip->loop = true;
    for (int i = 0; i < faces; ++i) {
        // Has to match the height BuildHomeScreen gives the same face, because the curve
        // overwrites its y position.
        const float base = (i % 2 ? -22.0f : 22.0f);
        // Face 1 has shift 0.25 and base -22: it reaches -16 at 0.25, -32 at 1.25 and is back at
        // -22 at 2. The remainder keeps the shift at 0.75 or less, so the third key stays before
        // the end of the clip.
        const float shift = 0.25f * static_cast<float>(i % 4);
        clip->Curve("Face" + std::to_string(i), AnimatedProperty::PositionY,
                    {{0, base, Ease::InOutQuad},
                     {0.0f + shift, base + 6, Ease::InOutQuad},
                     {1.0f + shift, base - 10, Ease::InOutQuad},
                     {2.0f, base}});
    }
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Bob", clip);
    return c;
}

}  // namespace

HomeParts BuildHomeScreen(ViewObject* parent) {
    HomeParts parts;
    parts.root = Build(parent, "Home", [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        auto* screen = root->AddComponent<GuiScreenHome>();
        parts.screen = screen;
        screen->scene = root;
        screen->anim = AnimKit::AddShowHide(root);
        screen->closedDelay = AnimKit::kHideSeconds;
        Title(root, "Quizroom", {0, 350}, 190);

        ViewObject* faces = Widgets::Create("Faces", root, {1820, 220}, {0, 110});
        const auto& animals = CharacterAnimals();
        // With eight animals a step is 227.5, and the half step puts the first face at -910 +
        // 113.75 = -796.25.
        const float step = 1820.0f / static_cast<float>(animals.size());
        for (size_t i = 0; i < animals.size(); ++i)
            parts.faces.push_back(Picture(faces, "Face" + std::to_string(i), "image/characters/" + animals[i],
                                          {kFace, kFace},
                                          {-910 + step * (static_cast<float>(i) + 0.5f), i % 2 ? -22.0f : 22.0f}));
        // This animator sits on the row, apart from the one AddShowHide returns for the root, and
        // curve paths such as "Face0" start from here.
        faces->AddComponent<Animator>()->SetController(BobController(static_cast<int>(animals.size())));

        parts.play = PictureButton(root, "Play", "image/ui/icon_play", "Play", "Jogar", {620, 230}, {0, -180}, kPlay,
                                   [screen] { screen->ButtonToGameConfig(); });
        parts.settings = RoundButton(root, "Settings", "image/ui/icon_settings", "Settings", 170, {-740, -300}, kBlue,
                                     [screen] { screen->ButtonToAppConfig(); });
        parts.quit = RoundButton(root, "Quit", "image/ui/icon_quit", "Quit", 170, {740, -300}, kCoral,
                                 [screen] { screen->ButtonClosedGame(); });

        // The edition, on a pill under the play button.
        ViewObject* pill = Card(root, "Edition", {720, 84}, {0, -420}, {1, 1, 1, 0.85f}, 42)->viewObject();
        parts.schoolLabel = Words(pill, "School edition · Edição escolar", {700, 80}, {0, 0}, 40, kInk, true);
        parts.homeLabel = Words(pill, "Family edition · Edição família", {700, 80}, {0, 0}, 40, kInk, true);
        // Both labels lie in the same place on the pill, so one at a time should show. The order
        // is school first, then home.
        screen->versionLabel = {parts.schoolLabel->viewObject(), parts.homeLabel->viewObject()};
    });
    return parts;
}
