#include "scenes/screens/introduction.h"

#include <memory>
#include <string>

#include "platform/build.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/screens/characters.h"
#include "scenes/screens/menu_style.h"
#include "screens/gui_screen_introduction.h"

using namespace menu;

namespace {

constexpr float kOpenTime = 3.5f;  // seconds before home
constexpr float kFace = 190;       // a face's size, canvas units

// The faces grow in one after another with a little overshoot, then the words fade in.
std::shared_ptr<const AnimatorController> IntroController(int faces) {
    auto clip = std::make_shared<AnimationClip>("Intro");
    clip->Curve("Title", AnimatedProperty::Scale, {{0, 0.6f}, {0.15f, 0.6f, Ease::OutBack}, {0.65f, 1}});
    for (int i = 0; i < faces; ++i)
        clip->Curve("Faces/Face" + std::to_string(i), AnimatedProperty::Scale,
                    {{0, 0}, {0.35f + 0.12f * i, 0, Ease::OutBack}, {0.8f + 0.12f * i, 1}});
    clip->Curve("Words", AnimatedProperty::Alpha, {{0, 0}, {1.2f, 0}, {1.7f, 1}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Intro", clip);
    return c;
}

// The introduction shows at the start only: once it has faded out, its texts let go of their
// glyphs and paintings (its big title alone holds 3 MB), which nothing would draw again.
class ReleaseTextsWhenGone : public Component {
public:
    Ref<CanvasGroup> group;

protected:
    void LateUpdate() override {
        if (!group) return;
        if (group->alpha > 0) {
            shown_ = true;
            return;
        }
        if (!shown_) return;
        shown_ = false;
        for (Text* text : viewObject()->GetComponentsInChildren<Text>(true)) text->ReleaseCaches();
    }

private:
    bool shown_ = false;
};

}  // namespace

IntroductionParts BuildIntroductionScreen(ViewObject* parent) {
    IntroductionParts parts;
    parts.root = Build(parent, "Introduction", [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        parts.screen = root->AddComponent<GuiScreenIntroduction>();
        parts.screen->scene = root;
        parts.screen->anim = AnimKit::AddShowHide(root);
        parts.screen->closedDelay = AnimKit::kHideSeconds;
        parts.screen->openTime = kOpenTime;
        root->AddComponent<ReleaseTextsWhenGone>()->group = root->GetComponent<CanvasGroup>();
        // What the introduction's own animation moves, under the show and hide of the screen.
        root = Ui(root, "Content").Anchor(AnchorPreset::Stretch);
        parts.title = Title(root, "Quizroom", {0, 250}, 210);

        ViewObject* faces = Widgets::Create("Faces", root, {1800, 260}, {0, -110});
        const auto& animals = CharacterAnimals();
        const float step = 1800.0f / static_cast<float>(animals.size());
        for (size_t i = 0; i < animals.size(); ++i) {
            const float x = -900 + step * (static_cast<float>(i) + 0.5f);
            const float y = (i % 2 ? -30.0f : 30.0f);
            parts.faces.push_back(
                Picture(faces, "Face" + std::to_string(i), "image/characters/" + animals[i], {kFace, kFace}, {x, y}));
        }
        ViewObject* words = Widgets::Create("Words", root, {1600, 200}, {0, -360});
        words->AddComponent<CanvasGroup>();
        Words(words, "Let's play and learn together!", {1600, 100}, {0, 40}, 76, Color::White(), true)
            ->viewObject()
            ->AddComponent<Outline>()
            ->effectColor = kOutline;
        Words(words, "Vamos brincar e aprender juntos!", {1600, 80}, {0, -50}, 54, Color::White())
            ->viewObject()
            ->AddComponent<Outline>()
            ->effectColor = kOutline;
        root->AddComponent<Animator>()->SetController(IntroController(static_cast<int>(animals.size())));
    });
    return parts;
}
