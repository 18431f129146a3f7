"""Shared helpers of the authoring scripts: where things are, and checks that the tools exist."""

import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "assets", "Resources")

# The packages behind each tool, as scripts/deps --authoring installs them.
PACKAGES = {
    "rsvg-convert": "librsvg2-bin",
    "convert": "imagemagick",
    "montage": "imagemagick",
    "abc2midi": "abcmidi",
    "fluidsynth": "fluidsynth",
    "sox": "sox",
    "espeak-ng": "espeak-ng",
}
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def need(*tools, sound_font=False):
    """Stops with one message naming every missing tool and its package."""
    missing = [t for t in tools if shutil.which(t) is None]
    lines = [f"  {t} (Debian package {PACKAGES.get(t, t)})" for t in missing]
    if sound_font and not os.path.exists(SOUND_FONT):
        lines.append(f"  {SOUND_FONT} (Debian package fluid-soundfont-gm)")
    if lines:
        sys.exit("missing:\n" + "\n".join(lines) + "\nrun scripts/deps --authoring")


def emoji_root(argument=None):
    """The unpacked fluentui-emoji npm package: an argument, else $FLUENT_EMOJI_DIR. The package
    stays outside the repository (it unpacks to 120 MB): `npm pack fluentui-emoji` and
    `tar xzf fluentui-emoji-*.tgz` give a folder `package/`."""
    root = argument or os.environ.get("FLUENT_EMOJI_DIR")
    if not root or not os.path.isdir(os.path.join(root, "icons", "modern")):
        sys.exit("the fluentui-emoji package is needed: run `npm pack fluentui-emoji`, unpack it outside the "
                 "repository and give its folder with --emoji DIR or FLUENT_EMOJI_DIR=DIR")
    return root


def run(*args, **kwargs):
    subprocess.run([str(a) for a in args], check=True, **kwargs)


def check_wav(path, rate=None):
    """Stops unless the file is a RIFF/WAVE file of plain 16-bit PCM, mono (at `rate` when given):
    the only kind of sound the game loads."""
    import struct
    with open(path, "rb") as f:
        head = f.read(12)
        if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
            sys.exit(f"{path}: not RIFF/WAVE")
        while True:
            chunk = f.read(8)
            if len(chunk) < 8:
                sys.exit(f"{path}: no fmt chunk")
            kind, size = chunk[:4], struct.unpack("<I", chunk[4:])[0]
            if kind == b"fmt ":
                tag, channels, samples, _, _, bits = struct.unpack("<HHIIHH", f.read(16))
                break
            f.seek(size + (size & 1), 1)
    if tag != 1 or bits != 16 or channels != 1 or (rate and samples != rate):
        sys.exit(f"{path}: format {tag}, {channels} channels, {samples} Hz, {bits} bits; want PCM, mono, 16 bits"
                 + (f", {rate} Hz" if rate else ""))


def sox_out(rate):
    """sox output options: mono 16-bit PCM WAV at `rate`."""
    return ["-c", "1", "-r", str(rate), "-b", "16", "-e", "signed-integer", "-t", "wav"]
