/*
 * Supplies the building blocks of the mini-game screens and the small components that keep their
 * texts laid out. The panel functions create objects and return pointers to the parts a screen
 * needs; ShareSettings then copies the waiting and tutorial parts into the screen and gives it one
 * audio source. ListenTo connects a voice button to such a source, so for the screen's own buttons
 * it comes after ShareSettings. TextFit and LabelBesideVoice keep working after the build: they
 * check every frame, so screens can change a text or hide a button without laying anything out
 * again.
 */
#include "scenes/minigames/mini_game_panels.h"

#include "audio/gui_sound_content.h"
#include "audio/language_sound_button.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/ui_builder.h"
#include "platform/gfx/widgets.h"
#include "platform/template.h"
#include "scenes/animation_kit.h"
#include "scenes/gameplay/play_controllers.h"
#include "scenes/scene_style.h"
#include "screens/gui_team_group.h"

// Checked each frame because the text is assigned directly by other code, which gives no signal.
void TextFit::LateUpdate() { Fit(); }

// Measures again only when the text or the box size differs from the last fit, so a change to
// maxSize alone has no effect until one of them changes.
void TextFit::Fit() {
    if (!text) return;
    Vec2 box = RectTransform::Of(text->viewObject())->size();
    if (text->text == fitted_ && box.x == box_.x && box.y == box_.y) return;
    fitted_ = text->text;
    box_ = box;
    // Starts over from the largest size, so a short text that follows a long one grows back. From
    // 60 the sizes tried are 58, 56 and so on, and the loop ends at floorSize even if the text is
    // still too tall.
    text->fontSize = maxSize;
    while (text->fontSize > floorSize && text->preferredHeight() > box.y) text->fontSize -= 2;
}

namespace minigame_look {

using namespace style;

namespace {
class LabelBesideVoice : public Component {
public:
    Ref<ViewObject> voice;
    float besideX = 0;

protected:
    void LateUpdate() override {
        RectTransform* rt = RectTransform::Of(viewObject());
        const Vec2 at = rt->anchoredPosition();
        // Uses the button's own active flag, so hiding a panel around both does not move the
        // label. Only x is managed; y stays as it is.
        const float x = voice && voice->activeSelf() ? besideX : 0;
        // Writes only on a real change, to avoid touching the layout every frame.
        if (at.x != x) rt->SetAnchoredPosition({x, at.y});
    }
};
}  // namespace

PanelParts Panel(ViewObject* parent, const std::string& name, std::shared_ptr<const AnimatorController> controller) {
    PanelParts parts;
    parts.root = Ui(parent, name).Anchor(AnchorPreset::Stretch).Group(0).object();
    parts.body = Ui(parts.root, play_anims::kBody).Anchor(AnchorPreset::Stretch).object();
    // Only the body starts inactive. The root stays active because it carries the Animator that
    // runs the panel.
    parts.body->SetActive(false);
    parts.anim = parts.root->AddComponent<Animator>();
    parts.anim->SetController(std::move(controller));
    return parts;
}

PanelParts ShowHidePanel(ViewObject* parent, const std::string& name) {
    PanelParts parts;
    parts.root = Ui(parent, name).Anchor(AnchorPreset::Stretch).object();
    // Root and body are one object here, so content added to the body is moved by the show and
    // hide animation directly.
    parts.body = parts.root;
    parts.anim = AnimKit::AddShowHide(parts.root);
    return parts;
}

LanguageSoundButton* VoiceButton(ViewObject* parent, Vec2 position, float size, ViewObject* label) {
    ViewObject* o = Ui(parent, "Voice").Size(size, size).Pos(position.x, position.y).Color(kOrange).object();
    o->GetComponent<Image>()->texture = Disc();
    Ui(o, "Icon").Size(size * 0.7f, size * 0.7f).Picture("image/ui/icon_sound", true);
    o->AddComponent<Button>();
    // Has no audio source yet, so the pulse has nothing to follow until ListenTo is called for
    // this button.
    o->AddComponent<GuiSoundContent>();
    if (label) {
        auto* beside = label->AddComponent<LabelBesideVoice>();
        beside->voice = o;
        // Remembers where the label is now, so place the label before making the button. A later
        // change to its x is undone by the next LateUpdate.
        beside->besideX = RectTransform::Of(label)->anchoredPosition().x;
    }
    return o->AddComponent<LanguageSoundButton>();
}

Text* FittedText(ViewObject* parent, const std::string& name, Vec2 size, Vec2 position, int maxSize, int minSize,
                 Color color) {
    Text* t = Ui(parent, name)
                  .Size(size.x, size.y)
                  .Pos(position.x, position.y)
                  .Text("", maxSize, color, TextAnchor::MiddleCenter, FontStyle::Bold)
                  .text();
    // Without wrapping, a long text would run out sideways, and the height that TextFit compares
    // would never show it.
    t->wrap = true;
    auto* fit = t->viewObject()->AddComponent<TextFit>();
    fit->text = t;
    fit->maxSize = maxSize;
    fit->minSize = minSize;
    return t;
}

GuiStandardAnswer OptionCard(ViewObject* parent, const std::string& name, Vec2 position, const OptionLook& look) {
    GuiStandardAnswer a;
    Vec2 size = look.size;
    ViewObject* root = Ui(parent, name).Size(size.x, size.y).Pos(position.x, position.y).object();
    a.canvas = root->AddComponent<Canvas>();
    a.anim = AnimKit::AddOption(root);
    FramedPanel("Card", root, size, {}, kCard, 8);
    a.background = root->FindChild("Card")->GetComponent<Image>();
    // With a picture, the text becomes a strip 90 high near the bottom edge. A 340 by 230 card
    // gets a picture of side 100, and text at y -60. Without one, the text fills the height: 160 -
    // 30 = 130 for a 490 by 160 card.
    float textHeight = look.picture ? 90.0f : size.y - 30;
    float textY = look.picture ? -size.y / 2 + 55 : 0;
    // A voice button costs 150 of the width and pushes the text 45 to the right; 340 leaves 190
    // for the text.
    float textWidth = size.x - (look.voice ? 150 : 40);
    if (look.picture) {
        float side = size.y - 130;
        a.image = Ui(root, "Picture").Size(side, side).Pos(0, 50).image();
        a.image->preserveAspect = true;
    }
    a.textHolder = Ui(root, "TextHolder").Size(textWidth, textHeight).Pos(look.voice ? 45 : 0, textY).object();
    a.text = FittedText(a.textHolder.Get(), "Text", {textWidth, textHeight}, {}, kOptionText, kOptionTextMin, kInk);
    if (look.voice) {
        // The holder is the label, not the text inside it, as the holder is the one placed off
        // centre. Without a voice, soundButton is left unset, which ListenTo accepts.
        a.soundButton = VoiceButton(root, {-size.x / 2 + 65, textY}, 84, a.textHolder.Get());
    }
    return a;
}

WaitingParts WaitingPanel(ViewObject* parent, const std::string& gameName) {
    WaitingParts parts;
    PanelParts panel = ShowHidePanel(parent, "Waiting");
    parts.anim = panel.anim;
    ViewObject* card = FramedPanel("Card", panel.body, {1300, 620}, {0, 0}, kCard, 10)->viewObject();
    Caption(card, gameName, {1200, 110}, {0, 220}, 64, kSkyDeep, TextAnchor::MiddleCenter, FontStyle::Bold);
    Caption(card, "Next to play  ·  A seguir joga", {1200, 90}, {0, 125}, 52, kInk, TextAnchor::MiddleCenter,
            FontStyle::Bold);
    // Keep this row directly under the card: the Memory screen finds the card as the row's parent.
    ViewObject* row = Ui(card, "Players").Size(1200, 300).Pos(0, -90).object();
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = TextAnchor::MiddleCenter;
    auto* group = row->AddComponent<GuiTeamGroup>();
    group->alignment = layout;
    group->playerModel = Template<ViewObject>("Face", row, [](ViewObject* face) {
        RectTransform::Of(face)->sizeDelta = {260, 260};
        Image* disc = face->AddComponent<Image>();
        disc->texture = Disc();
        disc->color = kYellow;
        // The first child carries the picture.
        Ui(face, "Picture").Size(230, 230).image()->preserveAspect = true;
        return face;
    });
    parts.players = group;
    return parts;
}

TutorialParts TutorialPanel(ViewObject* parent, const std::string& title) {
    TutorialParts parts;
    PanelParts panel = ShowHidePanel(parent, "Tutorial");
    parts.anim = panel.anim;
    ViewObject* card = FramedPanel("Card", panel.body, {1640, 820}, {0, -20}, kCard, 10)->viewObject();
    Caption(card, title, {1500, 135}, {0, 320}, 80, kSkyDeep, TextAnchor::MiddleCenter, FontStyle::Bold);
    // Drawings are placed relative to the centre of this area, so they should stay within 380
    // across and 280 up or down.
    parts.picture = Ui(card, "HowToPlay").Size(760, 560).Pos(-380, -50).Color(Color{0.92f, 0.95f, 1, 1}).object();
    parts.text = FittedText(card, "Text", {700, 460}, {420, -30}, 56, 44, kInk);
    parts.voice = VoiceButton(card, {420, -320}, 110);
    return parts;
}

// Call it once for each screen, after both panels are built: every call adds another AudioSource
// and makes it the audioChannel.
void ShareSettings(GuiMiniGame* screen, const WaitingParts& waiting, const TutorialParts& tutorial,
                   const std::string& tutorialKey, const std::string& textEn, const std::string& textPt) {
    screen->waitingAnim = waiting.anim;
    screen->waitingPlayers = waiting.players;
    screen->tutorialAnim = tutorial.anim;
    screen->tutorialText = tutorial.text;
    screen->tutorialSoundButton = tutorial.voice;
    // The key becomes the middle of the sound id: "box" gives "tutorial.box.en" and
    // "tutorial.box.pt".
    screen->tutorialLanguages = {{"en", "tutorial." + tutorialKey + ".en", textEn},
                                 {"pt", "tutorial." + tutorialKey + ".pt", textPt}};
    screen->transitionTime = 0.3f;
    auto* channel = screen->viewObject()->AddComponent<AudioSource>();
    screen->audioChannel = channel;
    ListenTo(tutorial.voice, channel);
}

void ListenTo(LanguageSoundButton* button, AudioSource* source) {
    // Lets callers pass all their option buttons without checking which cards have a voice.
    if (!button) return;
    if (auto* pulse = button->viewObject()->GetComponent<GuiSoundContent>()) pulse->audioSource = source;
}

}  // namespace minigame_look
