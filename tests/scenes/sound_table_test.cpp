#include "scenes/sound_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/application.h"
#include "platform/audio/audio_clip.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class SoundTableTest : public ::testing::Test {
protected:
    void SetUp() override { Application::Configure({dir / "data", QUIZROOM_ASSETS_DIR, false}); }
    TempDir dir;
};

// Every row's clip ships and decodes, so every id the game plays makes a sound.
TEST_F(SoundTableTest, EveryRowsClipLoads) {
    for (auto& sound : GameSounds()) {
        std::string error;
        auto clip = AudioClip::FromResource(sound.resource, &error);
        ASSERT_TRUE(clip) << sound.id << " " << sound.resource << ": " << error;
        EXPECT_GT(clip->length(), 0.01f) << sound.resource;
        EXPECT_EQ(clip->channels(), 1) << sound.resource;
    }
}

// Ids are unique and each type's sources are numbered 0, 1, 2... in row order, so a scene that
// makes one source per row of a type gets every row's source.
TEST_F(SoundTableTest, IdsAreUniqueAndSourcesNumberedPerType) {
    auto rows = GameSoundReferences();
    ASSERT_EQ(rows.size(), GameSounds().size());
    std::set<std::string> ids;
    std::map<SoundType, int> next;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(ids.insert(rows[i].id).second) << rows[i].id;
        EXPECT_EQ(rows[i].id, GameSounds()[i].id);
        EXPECT_EQ(rows[i].type, GameSounds()[i].type);
        EXPECT_EQ(rows[i].targetId, next[rows[i].type]++) << rows[i].id;
    }
    // The control sounds stay audible when effects are muted: they play on button sources.
    for (const char* id : {"4.0", "4.1", "7.0", "7.1"}) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.id == id; });
        ASSERT_NE(row, rows.end()) << id;
        EXPECT_EQ(row->type, SoundType::BUTTONS) << id;
    }
}

// The game loads only plain PCM RIFF/WAVE files: every shipped sound is one, 16-bit and mono.
TEST_F(SoundTableTest, EveryShippedSoundIsPcmWave) {
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(fs::path(QUIZROOM_ASSETS_DIR) / "Resources" / "sound")) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        ASSERT_EQ(entry.path().extension(), ".wav") << path;
        std::ifstream in(path, std::ios::binary);
        std::array<char, 36> head{};
        ASSERT_TRUE(in.read(head.data(), head.size())) << path;
        auto u16 = [&](int at) {
            return static_cast<int>(static_cast<uint8_t>(head[at]) | static_cast<uint8_t>(head[at + 1]) << 8);
        };
        EXPECT_EQ(std::memcmp(head.data(), "RIFF", 4), 0) << path;
        EXPECT_EQ(std::memcmp(head.data() + 8, "WAVEfmt ", 8), 0) << path;
        EXPECT_EQ(u16(20), 1) << path << ": not PCM";
        EXPECT_EQ(u16(22), 1) << path << ": not mono";
        EXPECT_EQ(u16(34), 16) << path << ": not 16-bit";
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
