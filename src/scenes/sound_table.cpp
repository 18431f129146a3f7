/*
 * Holds the game scene's sounds as one fixed table and turns that table into the rows of the sound
 * manager. Both functions keep the table's order, and that order decides which numbered place of
 * its type a sound gets. Inserting a row therefore renumbers the later rows of the same type,
 * while the ids stay as they are.
 */
#include "scenes/sound_table.h"

const std::vector<GameSound>& GameSounds() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and callers share one copy.
    static const std::vector<GameSound> sounds = {
        {"0", "sound/game/music_home", SoundType::MUSIC},
        {"5", "sound/game/music_setup", SoundType::MUSIC},
        {"11", "sound/game/music_play", SoundType::MUSIC},
        {"14", "sound/game/music_question", SoundType::MUSIC},
        {"20", "sound/game/music_standings", SoundType::MUSIC},
        {"26", "sound/game/music_gameover", SoundType::MUSIC},
        {"25", "sound/game/music_roulette", SoundType::MUSIC},
        {"4.0", "sound/game/click", SoundType::BUTTONS},
        {"4.1", "sound/game/click_cancel", SoundType::BUTTONS},
        {"7.0", "sound/game/key_delete", SoundType::BUTTONS},
        {"7.1", "sound/game/key_type", SoundType::BUTTONS},
        {"8", "sound/game/popup", SoundType::EFFECTS},
        {"30.9", "sound/game/jingle_flag", SoundType::EFFECTS},
        {"12", "sound/game/jingle_waiting", SoundType::EFFECTS},
        {"27", "sound/game/jingle_gameover", SoundType::EFFECTS},
        {"13.1", "sound/game/whoosh_1", SoundType::EFFECTS},
        {"13.2", "sound/game/whoosh_2", SoundType::EFFECTS},
        {"13.3", "sound/game/whoosh_3", SoundType::EFFECTS},
        {"15.1", "sound/game/tick", SoundType::EFFECTS},
        {"15.0", "sound/game/alarm", SoundType::EFFECTS},
        {"21", "sound/game/score_count", SoundType::EFFECTS},
        {"17", "sound/game/block_fall", SoundType::EFFECTS},
        {"16.2", "sound/game/claw_move", SoundType::EFFECTS},
        {"16.3", "sound/game/claw_release", SoundType::EFFECTS},
        {"18", "sound/game/block_touch", SoundType::EFFECTS},
        {"24.1", "sound/game/roulette_tick", SoundType::EFFECTS},
        {"star", "sound/game/star", SoundType::EFFECTS},
        {"step", "sound/game/step", SoundType::EFFECTS},
        {"pull", "sound/game/pull", SoundType::EFFECTS},
        // The mini-games' spoken tutorials and instructions (authoring/sound/make_tutorials.py).
        {"tutorial.quiz.en", "sound/tutorial/en/quiz", SoundType::EFFECTS},
        {"tutorial.quiz.pt", "sound/tutorial/pt/quiz", SoundType::EFFECTS},
        {"tutorial.missing.en", "sound/tutorial/en/missing", SoundType::EFFECTS},
        {"tutorial.missing.pt", "sound/tutorial/pt/missing", SoundType::EFFECTS},
        {"tutorial.box.en", "sound/tutorial/en/box", SoundType::EFFECTS},
        {"tutorial.box.pt", "sound/tutorial/pt/box", SoundType::EFFECTS},
        {"tutorial.flow.en", "sound/tutorial/en/flow", SoundType::EFFECTS},
        {"tutorial.flow.pt", "sound/tutorial/pt/flow", SoundType::EFFECTS},
        {"tutorial.memory.en", "sound/tutorial/en/memory", SoundType::EFFECTS},
        {"tutorial.memory.pt", "sound/tutorial/pt/memory", SoundType::EFFECTS},
        {"label.missing.en", "sound/tutorial/en/label_missing", SoundType::EFFECTS},
        {"label.missing.pt", "sound/tutorial/pt/label_missing", SoundType::EFFECTS},
        {"label.box.en", "sound/tutorial/en/label_box", SoundType::EFFECTS},
        {"label.box.pt", "sound/tutorial/pt/label_box", SoundType::EFFECTS},
    };
    return sounds;
}

std::vector<SoundReference> GameSoundReferences() {
    std::vector<SoundReference> rows;
    // One running count per type, indexed by the enum's value: the types used here must stay
    // within 0 to 2, and a fourth type would need a longer array.
    int next[3] = {0, 0, 0};  // by SoundType
    for (auto& sound : GameSounds()) {
        // Keeps what follows the last slash, so "sound/game/click" gives "click". Without a slash
        // rfind gives npos, npos + 1 wraps to 0 and the whole string is kept. The English and
        // Portuguese quiz tutorials both give "quiz", so the name alone does not tell them apart.
        auto name = sound.resource.substr(sound.resource.rfind('/') + 1);
        // The count goes up after use: "music_home" gets 0 and "music_setup" 1, while "click"
        // starts at 0 again for BUTTONS.
        rows.push_back({name, next[static_cast<int>(sound.type)]++, sound.id, sound.type});
    }
    return rows;
}
