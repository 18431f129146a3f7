#include "scenes/screens/stand_in.h"

#include "platform/build.h"
#include "platform/gfx/widgets.h"
#include "scenes/screens/menu_style.h"
#include "screens/gui_screen.h"
#include "screens/gui_screen_manager.h"

using namespace menu;

StandInParts BuildStandInScreen(ViewObject* parent, const std::string& name, const std::string& title,
                                const std::string& secondTitle, const std::string& icon, bool popup) {
    StandInParts parts;
    parts.root = BuildHidden(parent, name, [&](ViewObject* root) {
        RectTransform::Of(root)->StretchToParent();
        parts.screen = root->AddComponent<GuiScreen>();
        parts.screen->scene = root;
        ViewObject* card = Card(root, "Card", {1100, 640}, {0, 0})->viewObject();
        Picture(card, "Icon", icon, {180, 180}, {0, 170});
        Words(card, title, {1000, 110}, {0, 20}, 92, kInk, true);
        Words(card, secondTitle, {1000, 60}, {0, -60}, 50, kInkSoft);
        parts.back =
            PictureButton(card, "Back", "image/ui/icon_back", "Back", "Voltar", {460, 140}, {0, -210}, kBlue, [popup] {
                if (GuiScreenManager* m = GuiScreenManager::instance) {
                    if (popup)
                        m->SetPopup(-1);
                    else
                        m->BackScreen();
                }
            });
    });
    return parts;
}
