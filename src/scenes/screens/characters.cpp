/*
 * Turns one list of animals into the game's character data. The name in each entry is the key to
 * the rest: picture paths, voice ids and the figure's template are derived from it, so an animal's
 * files must follow the same naming. CharacterAnimals and BuildCharacterTable walk the same list
 * and therefore agree on the order.
 */
#include "scenes/screens/characters.h"

#include "platform/engine.h"
#include "platform/gfx/widgets.h"
#include "scenes/animation_kit.h"
#include "screens/gui_data.h"

namespace {

struct Animal {
    const char* name;
    Color tint;  // the figure's body
};

// The position here becomes the player id, so reordering or inserting entries changes the ids of
// the animals after them.
const Animal kAnimals[] = {
    {"lion", {0.98f, 0.70f, 0.25f, 1}},  {"fox", {0.96f, 0.49f, 0.22f, 1}},     {"panda", {0.35f, 0.36f, 0.42f, 1}},
    {"owl", {0.62f, 0.45f, 0.33f, 1}},   {"frog", {0.42f, 0.78f, 0.33f, 1}},    {"tiger", {1.00f, 0.58f, 0.16f, 1}},
    {"koala", {0.62f, 0.66f, 0.74f, 1}}, {"penguin", {0.20f, 0.28f, 0.45f, 1}},
};

}  // namespace

const std::vector<std::string>& CharacterAnimals() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Animal& a : kAnimals) out.emplace_back(a.name);
        return out;
    }();
    return names;
}

GuiData* BuildCharacterTable(ViewObject* parent) {
    ViewObject* table = ViewObject::Create("CharacterTable", parent);
    auto* data = table->AddComponent<GuiData>();
    int id = 0;
    for (const Animal& animal : kAnimals) {
        GuiPlayerData player;
        player.id = id++;
        const std::string base = std::string("image/characters/") + animal.name;
        // Packaged pictures are decoded when first drawn, so the cards cost nothing until a game
        // is set up.
        player.faceIcon = Texture2D::Load(base);
        player.penalityIcon = Texture2D::Load(base + "_card");
        player.positiveSpeak = std::string(animal.name) + "_happy";
        player.negativeSpeak = std::string(animal.name) + "_sad";
        // Local copies for the builder below, which captures by value and so does not depend on
        // `player`, moved away at the end of the loop.
        const Color tint = animal.tint;
        const auto face = player.faceIcon;
        player.character = Template<ViewObject>(std::string("Character_") + animal.name, table, [=](ViewObject* root) {
            AnimKit::AddCharacter(AnimKit::BuildFigure(root, "Figure", face, tint));
            return root;
        });
        data->players.push_back(std::move(player));
    }
    data->answerColor = {{0.96f, 0.36f, 0.36f, 1}, {0.27f, 0.62f, 0.96f, 1}, {0.36f, 0.80f, 0.40f, 1},
                         {1.00f, 0.80f, 0.20f, 1}, {0.70f, 0.45f, 0.92f, 1}, {0.20f, 0.80f, 0.80f, 1},
                         {0.98f, 0.55f, 0.20f, 1}, {0.95f, 0.45f, 0.70f, 1}};
    return data;
}
