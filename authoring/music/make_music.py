#!/usr/bin/python3
"""Renders the game's music from the ABC tunes beside this script: the loops and jingles of
sound/game/, and the Music Flow tunes of flow/ (the whole tune and its four pieces).

    /usr/bin/python3 authoring/music/make_music.py

Needs abc2midi (abcmidi), fluidsynth and the FluidR3_GM sound font (fluid-soundfont-gm) and sox.
Loops: a tune whose name starts with music_ is rendered three times over and the middle pass is
kept, so its start already carries the end's echo and it loops without a click. Everything is mono
16-bit WAV, at 22,050 Hz for sound/game/ and 16 kHz for the Music Flow tunes. MIDI and raw renders stay in a temporary folder.
"""

import glob
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import tools  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.join(tools.RESOURCES, "sound", "game")
FLOW = os.path.join(tools.RESOURCES, "sound", "Music Flow")
RATE = 22050
# Music Flow tunes are short listening pieces that ship in numbers: the voices' rate halves their size
# cost against the loops' rate.
FLOW_RATE = 16000


def parse(path):
    """(header lines, body lines, [(label, phrase)]) of an ABC file; `%piece LABEL` names the next line."""
    header, body, pieces, label = [], [], [], None
    for line in open(path, encoding="utf-8").read().splitlines():
        if not body and not pieces and (re.match(r"^[A-Z]:", line) or line.startswith("%%")):
            header.append(line)
        elif line.startswith("%piece "):
            label = line[len("%piece "):].strip()
        elif line.strip() and not line.startswith("%"):
            body.append(line)
            if label is not None:
                pieces.append((label, line))
                label = None
        elif line.startswith("%%"):
            body.append(line)
    return header, body, pieces


def seconds(header, body):
    """Length of one pass: bars × quarter notes per bar × 60 / quarter notes per minute."""
    fields = {line[0]: line[2:].strip() for line in header if re.match(r"^[A-Z]:", line)}
    top, bottom = (int(x) for x in fields["M"].split("/"))
    beat, bpm = re.match(r"(\d+/\d+)\s*=\s*(\d+)", fields["Q"]).groups()
    beat_num, beat_den = (int(x) for x in beat.split("/"))
    quarters_per_bar = top * 4 / bottom
    quarters_per_minute = int(bpm) * beat_num * 4 / beat_den
    bars = sum(line.count("|") for line in body if not line.startswith("%"))
    return bars * quarters_per_bar * 60 / quarters_per_minute


def render(header, body, out, work, name):
    """ABC text → MIDI → a stereo render at RATE (with the sound font's echo tail)."""
    abc = os.path.join(work, name + ".abc")
    mid = os.path.join(work, name + ".mid")
    with open(abc, "w", encoding="utf-8") as f:
        f.write("\n".join(header + body) + "\n")
    tools.run("abc2midi", abc, "-o", mid, stdout=open(os.devnull, "w"))
    tools.run("fluidsynth", "-ni", "-q", "-g", "0.8", "-r", RATE, "-F", out, tools.SOUND_FONT, mid,
              stdout=open(os.devnull, "w"))


def make_game_music(work):
    os.makedirs(GAME, exist_ok=True)
    made = []
    for path in sorted(glob.glob(os.path.join(HERE, "*.abc"))):
        name = os.path.splitext(os.path.basename(path))[0]
        header, body, _ = parse(path)
        raw = os.path.join(work, name + ".wav")
        out = os.path.join(GAME, name + ".wav")
        if name.startswith("music_"):
            length = seconds(header, body)
            if not 15 <= length <= 25:
                sys.exit(f"{path}: a loop of {length:.1f} s; loops last 15 to 25 s")
            render(header, body * 3, raw, work, name)
            tools.run("sox", "-R", raw, *tools.sox_out(RATE), out, "trim", f"{length:.6f}", f"{length:.6f}",
                      "gain", "-n", "-3")
        else:
            render(header, body, raw, work, name)
            # A jingle keeps its echo but not the silence after it.
            tools.run("sox", "-R", raw, *tools.sox_out(RATE), out, "silence", "1", "0.01", "0.1%", "reverse",
                      "silence", "1", "0.01", "0.1%", "reverse", "gain", "-n", "-3")
        tools.check_wav(out, RATE)
        made.append(out)
    return made


def make_flow_music(work):
    """Each flow tune: the whole tune in Music Flow/unknown/, its pieces in Music Flow/en/."""
    made = {}
    for sub in ("unknown", "en"):
        os.makedirs(os.path.join(FLOW, sub), exist_ok=True)
    for path in sorted(glob.glob(os.path.join(HERE, "flow", "*.abc"))):
        name = os.path.splitext(os.path.basename(path))[0]
        header, body, pieces = parse(path)
        if len(pieces) != 4:
            sys.exit(f"{path}: {len(pieces)} pieces; a Music Flow tune has four")
        settings = [line for line in body if line.startswith("%%")]
        parts = [(os.path.join(FLOW, "unknown", name + ".wav"), body)]
        parts += [(os.path.join(FLOW, "en", f"{name}_{i + 1}.wav"), settings + [phrase])
                  for i, (_, phrase) in enumerate(pieces)]
        for i, (out, lines) in enumerate(parts):
            raw = os.path.join(work, f"{name}_{i}.wav")
            render(header, lines, raw, work, f"{name}_{i}")
            tools.run("sox", "-R", raw, *tools.sox_out(FLOW_RATE), out, "silence", "1", "0.01", "0.1%", "reverse",
                      "silence", "1", "0.01", "0.1%", "reverse", "gain", "-n", "-3")
            tools.check_wav(out, FLOW_RATE)
        made[name] = [label for label, _ in pieces]
    return made


def main():
    tools.need("abc2midi", "fluidsynth", "sox", sound_font=True)
    with tempfile.TemporaryDirectory() as work:
        game = make_game_music(work)
        flow = make_flow_music(work)
    print(f"{len(game)} loops and jingles, {len(flow)} Music Flow tunes")


if __name__ == "__main__":
    main()
