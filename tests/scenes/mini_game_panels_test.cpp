/*
 * Checks that an option card places its label anew when its voice button is shown or hidden, one
 * frame after each switch.
 */
#include "scenes/minigames/mini_game_panels.h"

#include <gtest/gtest.h>

#include "audio/language_sound_button.h"
#include "platform/gfx/rect_transform.h"
#include "test_support.h"

namespace {

// An option's label makes room for its voice button only while the button shows.
TEST(MiniGamePanelsTest, AnOptionsLabelIsCentredWhileItsVoiceButtonIsHidden) {
    auto engine = MakeTestEngine();
    GuiStandardAnswer option = minigame_look::OptionCard(nullptr, "Option", {0, 0}, {});
    engine->Frame();
    ViewObject* voice = option.soundButton->viewObject();
    auto labelX = [&] { return RectTransform::Of(option.textHolder.Get())->anchoredPosition().x; };
    // The second true checks the way back: the label has to return from 0 to 45, not just leave
    // it.
    for (bool shown : {true, false, true}) {
        voice->SetActive(shown);
        engine->Frame();
        EXPECT_FLOAT_EQ(labelX(), shown ? 45 : 0) << (shown ? "shown" : "hidden");
    }
}

}  // namespace
