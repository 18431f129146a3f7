#!/usr/bin/python3
"""Makes the game's sound effects with sox and the characters' happy and sad voices with espeak-ng.

    /usr/bin/python3 authoring/sound/make_sounds.py

Needs sox and espeak-ng. Writes assets/Resources/sound/game/<effect>.wav (mono 16-bit, 22,050 Hz;
the long timer tick at 11,025 Hz, since it is mostly silence) and
assets/Resources/sound/voice/<animal>_{happy,sad}.wav (mono 16-bit, 16 kHz).
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import tools  # noqa: E402

GAME = os.path.join(tools.RESOURCES, "sound", "game")
VOICE = os.path.join(tools.RESOURCES, "sound", "voice")
RATE = 22050
VOICE_RATE = 16000

# Effect: a list of sox synth parts played one after the other, each (length, synth arguments,
# effects); a part may be a list of parts mixed together.
EFFECTS = {
    "click": [(0.05, "sine 1500-900", "fade q 0.002 0.05 0.045")],
    "click_cancel": [(0.08, "sine 700-380", "fade q 0.002 0.08 0.07")],
    "key_type": [(0.03, "pinknoise", "highpass 2500 fade q 0.001 0.03 0.028 gain -4")],
    "key_delete": [(0.06, "sine 650-320", "fade q 0.002 0.06 0.05 gain -3")],
    "popup": [(0.2, "sine 420-1100", "fade q 0.01 0.2 0.12")],
    "whoosh_1": [(0.5, "pinknoise", "band 900 700 fade h 0.22 0.5 0.28")],
    "whoosh_2": [(0.6, "pinknoise", "band 1400 900 fade h 0.3 0.6 0.3")],
    "whoosh_3": [(0.45, "brownnoise", "gain -6 band 600 500 fade h 0.15 0.45 0.3")],
    "alarm": [(0.14, "square 988", "fade q 0.005 0.14 0.02 gain -10"), (0.14, "square 784", "fade q 0.005 0.14 0.02 gain -10")] * 6,
    "score_count": [(0.5, "pluck E6", ""), (0.6, "pluck B6", "")],
    "block_fall": [(0.6, "sine 1300-350", "fade q 0.01 0.6 0.08 gain -4")],
    "claw_move": [(0.8, "square 85", "tremolo 14 60 lowpass 700 fade q 0.05 0.8 0.12 gain -6")],
    "claw_release": [(0.05, "square 420-260", "fade q 0.002 0.05 0.03 gain -8"),
                     (0.12, "sine 900-1400", "fade q 0.005 0.12 0.08 gain -4")],
    "block_touch": [(0.3, "sine 120-45", "fade q 0.002 0.3 0.25")],
    "roulette_tick": [(0.025, "square 2400", "fade q 0.001 0.025 0.02 gain -12")],
    "star": [(0.08, "pluck C6", ""), (0.08, "pluck E6", ""), (0.08, "pluck G6", ""), (0.7, "pluck C7", "")],
    "step": [(0.09, "brownnoise", "gain -8 lowpass 500 fade q 0.005 0.09 0.08")],
    "pull": [(0.6, "sawtooth 110-150", "lowpass 900 tremolo 9 50 fade q 0.05 0.6 0.2 gain -8")],
}

# The timer's tick plays once when the timer shows and is stopped when it hides, so one clip
# covers the longest question time (30 s): one tock a second.
TICK = (0.04, "sine 1250", "fade q 0.001 0.04 0.035 gain -4")
TICK_SECONDS = 32
TICK_RATE = 11025

# Character voices: the espeak-ng variant and pitch that make each character its own voice.
# Happy "Yay!" and sad "Oh no!" are the same in both languages' games (children know both), so
# they are spoken once, in English.
VOICES = {
    "lion": ("en+m3", 40), "fox": ("en+f2", 70), "panda": ("en+m1", 55), "owl": ("en+f4", 45),
    "frog": ("en+m7", 80), "tiger": ("en+m2", 35), "koala": ("en+f3", 60), "penguin": ("en+f1", 90),
}
HAPPY, SAD = "Yay!", "Oh no!"


def part(work, index, length, synth, effects, rate):
    out = os.path.join(work, f"part{index}.wav")
    # Headroom first, so filters cannot clip; the whole effect is brought to level afterwards.
    tools.run("sox", "-R", "-n", *tools.sox_out(rate), out, "synth", f"{length}", *synth.split(), "gain", "-6",
              *effects.split())
    return out


def make_effects(work):
    os.makedirs(GAME, exist_ok=True)
    made = []
    for name, parts in EFFECTS.items():
        files = [part(work, i, *p, RATE) for i, p in enumerate(parts)]
        out = os.path.join(GAME, name + ".wav")
        tools.run("sox", "-R", *files, *tools.sox_out(RATE), out, "gain", "-n", "-4")
        tools.check_wav(out, RATE)
        made.append(out)
    tock = part(work, "tick", *TICK, TICK_RATE)
    out = os.path.join(GAME, "tick.wav")
    tools.run("sox", "-R", tock, *tools.sox_out(TICK_RATE), out, "pad", "0", f"{1 - TICK[0]:.3f}",
              "repeat", str(TICK_SECONDS - 1), "gain", "-n", "-6")
    tools.check_wav(out, TICK_RATE)
    return made + [out]


def make_voices(work):
    os.makedirs(VOICE, exist_ok=True)
    made = []
    for animal, (voice, pitch) in VOICES.items():
        for mood, text, speed in (("happy", HAPPY, 150), ("sad", SAD, 110)):
            raw = os.path.join(work, f"{animal}_{mood}.wav")
            tools.run("espeak-ng", "-v", voice, "-p", pitch, "-s", speed, "-w", raw, text)
            out = os.path.join(VOICE, f"{animal}_{mood}.wav")
            tools.run("sox", "-R", raw, *tools.sox_out(VOICE_RATE), out, "gain", "-6", "rate", VOICE_RATE, "silence", "1", "0.01", "0.5%", "reverse",
                      "silence", "1", "0.01", "0.5%", "reverse", "gain", "-n", "-2")
            tools.check_wav(out, VOICE_RATE)
            made.append(out)
    return made


def main():
    tools.need("sox", "espeak-ng")
    with tempfile.TemporaryDirectory() as work:
        effects = make_effects(work)
        voices = make_voices(work)
    print(f"{len(effects)} effects, {len(voices)} voices")


if __name__ == "__main__":
    main()
