/*
 * Builds a simple card screen with an icon, a title in two languages and a Back button, whose
 * handler asks the screen manager either to open another screen or to close the popup.
 */
#include "scenes/screens/stand_in.h"

#include "platform/build.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "scenes/screens/menu_style.h"
#include "screens/gui_screen.h"
#include "screens/gui_screen_manager.h"

using namespace menu;

StandInParts BuildStandInScreen(ViewObject* parent, const std::string& name, const std::string& title,
                                const std::string& secondTitle, const std::string& icon, int backTo) {
    StandInParts parts;
    // The callback fills `parts` by reference, so it has to run before this function returns.
    parts.root = Build(parent, name, [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        parts.screen = root->AddComponent<GuiScreen>();
        parts.screen->scene = root;
        parts.screen->anim = AnimKit::AddShowHide(root);
        parts.screen->closedDelay = AnimKit::kHideSeconds;
        ViewObject* card = Card(root, "Card", {1100, 640}, {0, 0})->viewObject();
        Picture(card, "Icon", icon, {180, 180}, {0, 170});
        Words(card, title, {1000, 110}, {0, 20}, 92, kInk, true);
        Words(card, secondTitle, {1000, 60}, {0, -60}, 50, kInkSoft);
        // `backTo` is captured by value because the click comes long after this call has ended.
        parts.back =
            PictureButton(card, "Back", "image/ui/icon_back", "Back", "Voltar", {460, 140}, {0, -210}, kBlue, [backTo] {
                // Without a manager the click does nothing; any negative `backTo` closes the
                // popup, not just -1.
                if (GuiScreenManager* m = GuiScreenManager::instance) {
                    if (backTo < 0)
                        m->SetPopup(-1);
                    else
                        m->SetScreen(backTo);
                }
            });
    });
    return parts;
}
