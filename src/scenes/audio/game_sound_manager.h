#pragma once

class SoundManager;
class ViewObject;

// The sound manager of the game scene with the whole sound table: one audio source per row, in
// row order per type, plus the characters' happy and sad voices ("lion_happy", ...). Clips are
// decoded off the frame loop and given to their sources as they arrive; a music asked to loop
// before its clip arrived starts when it does.
SoundManager* BuildSoundManager(ViewObject* parent);
