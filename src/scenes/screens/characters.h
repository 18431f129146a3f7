#pragma once

#include <string>
#include <vector>

class GuiData;
class ViewObject;

// The eight animals of the character table, in id order (id = position).
const std::vector<std::string>& CharacterAnimals();

// The character table: for each animal its face, its card picture, its figure (the face on a
// body of white parts tinted in the animal's colour, animated by the character controller) and its happy and sad voice
// ids
// ("<animal>_happy", "<animal>_sad"), plus the memory game's pair colours. The card pictures
// arrive in the frames after the first.
GuiData* BuildCharacterTable(ViewObject* parent);
