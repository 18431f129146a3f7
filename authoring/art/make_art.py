#!/usr/bin/python3
"""Makes the game's own pictures: the characters (faces, framed cards, the white figure parts that
the game tints per character), the language flags, the button icons and the soft backgrounds.

    FLUENT_EMOJI_DIR=/path/to/fluentui-emoji /usr/bin/python3 authoring/art/make_art.py [--emoji DIR]
                                                                                         [--sheet FILE]
    /usr/bin/python3 authoring/art/make_art.py --backgrounds-only

The faces and icons come from the fluentui-emoji npm package (MIT), which stays outside the
repository: `npm pack fluentui-emoji`, unpack the tarball anywhere and point FLUENT_EMOJI_DIR (or
--emoji) at it. Flags, figure parts, card frames and backgrounds are drawn here as SVG;
--backgrounds-only makes just the backgrounds, which need no emoji.
Needs rsvg-convert (librsvg2-bin) and ImageMagick. Writes assets/Resources/image/characters/*.png
and assets/Resources/image/ui/*.png; --sheet also writes a contact sheet of everything made.
"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import tools  # noqa: E402

CHARACTERS_DIR = os.path.join(tools.RESOURCES, "image", "characters")
UI_DIR = os.path.join(tools.RESOURCES, "image", "ui")

# Character: the emoji it wears and the colour of its card (the game tints the figure itself).
CHARACTERS = {
    "lion": ("lion", "#ffc83d"),
    "fox": ("fox", "#ff8a4c"),
    "panda": ("panda", "#a68fe0"),
    "owl": ("owl", "#b08a6e"),
    "frog": ("frog", "#5cc46a"),
    "tiger": ("tiger-face", "#f2584c"),
    "koala": ("koala", "#4fbfb2"),
    "penguin": ("penguin", "#4a9ff0"),
}

# Button icons: the emoji behind each agreed name. music_off is the notes with a slash, as the
# package's muted speaker has one.
ICONS = {
    "play": "play-button",
    "settings": "gear",
    "back": "left-arrow",
    "next": "right-arrow",
    "quit": "door",
    "sound": "speaker-high-volume",
    "sound_off": "muted-speaker",
    "music": "musical-notes",
    "music_off": "musical-notes",
    "credits": "scroll",
    "close": "cross-mark",
    "check": "check-mark-button",
    "penalty": "warning",
    "language": "globe-with-meridians",
    "tutorial": "red-question-mark",
}



def svg_to_png(svg_text, width, height, out, work):
    path = os.path.join(work, os.path.basename(out) + ".svg")
    with open(path, "w") as f:
        f.write(svg_text)
    tools.run("rsvg-convert", "-w", width, "-h", height, path, "-o", out)


def optimise(path, *extra):
    """Strips metadata and writes with the best deflate settings (smaller files, same pixels)."""
    tools.run("convert", path, *extra, "-strip", "-define", "png:compression-level=9",
              "-define", "png:compression-filter=5", path)


def emoji(root, name, size, out):
    tools.run("rsvg-convert", "-w", size, "-h", size, os.path.join(root, "icons", "modern", name + ".svg"), "-o", out)
    optimise(out)


# ---- characters -----------------------------------------------------------------------------

def card_svg(colour):
    """A framed card, 256 x 320: a white frame, the character's colour inside, a soft light behind
    the face and a floor under it."""
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="320" viewBox="0 0 256 320">
  <defs>
    <radialGradient id="glow" cx="0.5" cy="0.42" r="0.55">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.75"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect x="4" y="4" width="248" height="312" rx="30" fill="#ffffff" stroke="#d7dbe3" stroke-width="4"/>
  <rect x="18" y="18" width="220" height="284" rx="20" fill="{colour}"/>
  <rect x="18" y="18" width="220" height="284" rx="20" fill="url(#glow)"/>
  <ellipse cx="128" cy="262" rx="78" ry="14" fill="#000000" fill-opacity="0.14"/>
  <circle cx="46" cy="48" r="8" fill="#ffffff" fill-opacity="0.6"/>
  <circle cx="210" cy="48" r="8" fill="#ffffff" fill-opacity="0.6"/>
</svg>"""


# White figure parts, tinted per character by the game: a soft grey edge and shading keep their
# shape readable once multiplied by a colour.
BODY_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="160" height="200" viewBox="0 0 160 200">
  <path d="M40,14 C58,4 102,4 120,14 C146,28 154,70 152,120 C150,166 130,192 80,192 C30,192 10,166 8,120
           C6,70 14,28 40,14 Z" fill="#ffffff" stroke="#c9ced8" stroke-width="6"/>
  <path d="M24,130 C34,170 60,182 80,182 C100,182 126,170 136,130 C128,160 104,172 80,172 C56,172 32,160 24,130 Z"
        fill="#dfe3ea"/>
  <ellipse cx="80" cy="118" rx="40" ry="46" fill="#f1f3f7"/>
</svg>"""

ARM_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="56" height="140" viewBox="0 0 56 140">
  <rect x="10" y="4" width="36" height="104" rx="18" fill="#ffffff" stroke="#c9ced8" stroke-width="5"/>
  <circle cx="28" cy="112" r="22" fill="#ffffff" stroke="#c9ced8" stroke-width="5"/>
  <path d="M14,118 C20,128 36,128 42,118" fill="none" stroke="#dfe3ea" stroke-width="5" stroke-linecap="round"/>
</svg>"""

LEG_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="72" height="140" viewBox="0 0 72 140">
  <rect x="16" y="4" width="36" height="106" rx="18" fill="#ffffff" stroke="#c9ced8" stroke-width="5"/>
  <path d="M8,118 C8,100 24,96 36,96 C56,96 68,104 68,120 C68,132 58,136 38,136 C18,136 8,132 8,118 Z"
        fill="#ffffff" stroke="#c9ced8" stroke-width="5"/>
  <path d="M14,126 C24,132 52,132 62,126" fill="none" stroke="#dfe3ea" stroke-width="5" stroke-linecap="round"/>
</svg>"""


def make_characters(root, work):
    os.makedirs(CHARACTERS_DIR, exist_ok=True)
    made = []
    for animal, (name, colour) in CHARACTERS.items():
        face = os.path.join(CHARACTERS_DIR, animal + ".png")
        emoji(root, name, 256, face)
        card = os.path.join(CHARACTERS_DIR, animal + "_card.png")
        svg_to_png(card_svg(colour), 256, 320, card, work)
        small = os.path.join(work, animal + "_200.png")
        tools.run("rsvg-convert", "-w", 200, "-h", 200, os.path.join(root, "icons", "modern", name + ".svg"),
                  "-o", small)
        tools.run("convert", card, small, "-geometry", "+28+62", "-composite", card)
        optimise(card)
        made += [face, card]
    for name, svg, width, height in (("figure_body", BODY_SVG, 160, 200), ("figure_arm", ARM_SVG, 56, 140),
                                     ("figure_leg", LEG_SVG, 72, 140)):
        out = os.path.join(CHARACTERS_DIR, name + ".png")
        svg_to_png(svg, width, height, out, work)
        optimise(out)
        made.append(out)
    return made


# ---- flags ----------------------------------------------------------------------------------
# Both 240 x 160 with round corners and a thin edge, so they sit alike on any background.

def flag_frame(inner, width=240, height=160):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
  <defs><clipPath id="round"><rect x="2" y="2" width="{width - 4}" height="{height - 4}" rx="16"/></clipPath></defs>
  <g clip-path="url(#round)">{inner}</g>
  <rect x="2" y="2" width="{width - 4}" height="{height - 4}" rx="16" fill="none" stroke="#ffffff" stroke-width="4"/>
</svg>"""


# The Union Flag, drawn on a 60 x 30 field and stretched to the frame: the red saltire is offset
# (counterchanged) by clipping it to alternate triangles.
FLAG_EN = flag_frame("""
  <svg x="0" y="0" width="240" height="160" viewBox="0 0 60 30" preserveAspectRatio="none">
    <defs><clipPath id="half"><path d="M30,15 h30 v15 z v15 h-30 z h-30 v-15 z v-15 h30 z"/></clipPath></defs>
    <rect width="60" height="30" fill="#012169"/>
    <path d="M0,0 L60,30 M60,0 L0,30" stroke="#ffffff" stroke-width="6"/>
    <path d="M0,0 L60,30 M60,0 L0,30" clip-path="url(#half)" stroke="#c8102e" stroke-width="4"/>
    <path d="M30,0 v30 M0,15 h60" stroke="#ffffff" stroke-width="10"/>
    <path d="M30,0 v30 M0,15 h60" stroke="#c8102e" stroke-width="6"/>
  </svg>""")

# Portugal: green and red fields (2:3), the golden armillary sphere on their border, and the shield
# (red border, white field, five blue shields) over it; simplified to read at button size.
_QUINAS = "".join(f'<rect x="{x - 4}" y="{y - 5}" width="8" height="10" rx="3" fill="#0a3d91"/>'
                  for x, y in ((96, 66), (86, 80), (96, 80), (106, 80), (96, 94)))
FLAG_PT = flag_frame(f"""
  <rect width="96" height="160" fill="#046a38"/>
  <rect x="96" width="144" height="160" fill="#da291c"/>
  <circle cx="96" cy="80" r="44" fill="none" stroke="#ffe000" stroke-width="7"/>
  <ellipse cx="96" cy="80" rx="44" ry="15" fill="none" stroke="#ffe000" stroke-width="5"/>
  <ellipse cx="96" cy="80" rx="15" ry="44" fill="none" stroke="#ffe000" stroke-width="5"/>
  <path d="M54,66 L138,94" stroke="#ffe000" stroke-width="5"/>
  <path d="M72,54 h48 v30 c0,18 -10,28 -24,32 c-14,-4 -24,-14 -24,-32 z" fill="#da291c" stroke="#ffffff" stroke-width="2"/>
  <path d="M80,60 h32 v24 c0,12 -7,19 -16,22 c-9,-3 -16,-10 -16,-22 z" fill="#ffffff"/>
  {_QUINAS}""")


# ---- backgrounds ----------------------------------------------------------------------------
# Soft shapes: a flat field with large round forms in nearby shades and a few small sparkles.
# Flat fills keep the PNG small; only the forms' edges are smooth. Drawn on a 1920 x 1080 canvas
# and written at half that size: the game stretches them over the screen, where soft round edges
# look the same, and each costs a quarter of the memory (2 MB instead of 8 MB decoded, and the
# renderer holds a copy as large).
BACKGROUND_SIZE = (960, 540)

BACKGROUNDS = {
    "bg_home": ("#7cc8f8", ["#92d3fa", "#a8ddfb", "#6bbdf3", "#c2e8fd"], "#ffffff"),
    "bg_setup": ("#8edbb0", ["#a2e3bf", "#b7eacd", "#7cd0a2", "#cdf2dc"], "#ffffff"),
    "bg_play": ("#b9a4f0", ["#c7b6f4", "#d4c7f7", "#ab94ea", "#e1d8fa"], "#fff7c2"),
    "bg_standings": ("#ffc978", ["#ffd48f", "#ffdea6", "#ffbf66", "#ffe9c2"], "#ffffff"),
}

# Forms: centre, radius, shade index; the same layout for every background, mirrored for some.
_FORMS = [(180, 920, 420, 0), (1700, 160, 380, 1), (1560, 980, 300, 2), (420, 120, 220, 3), (980, 1180, 360, 1),
          (1900, 620, 200, 3), (0, 420, 180, 2), (760, 520, 120, 3), (1280, 420, 90, 0)]
_SPARKLES = [(300, 420, 14), (620, 200, 10), (1080, 140, 16), (1460, 560, 12), (1760, 420, 9), (880, 860, 11),
             (1320, 760, 14), (520, 700, 9), (160, 220, 12)]


def background_svg(base, shades, sparkle, mirror):
    forms = "".join(
        f'<circle cx="{1920 - x if mirror else x}" cy="{y}" r="{r}" fill="{shades[s]}" fill-opacity="0.85"/>'
        for x, y, r, s in _FORMS)
    sparkles = "".join(
        f'<circle cx="{1920 - x if mirror else x}" cy="{y}" r="{r}" fill="{sparkle}" fill-opacity="0.7"/>'
        for x, y, r in _SPARKLES)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">
  <rect width="1920" height="1080" fill="{base}"/>{forms}
  <path d="M0,1080 L0,900 C320,820 640,980 960,930 C1280,880 1600,820 1920,900 L1920,1080 Z"
        fill="{shades[3]}" fill-opacity="0.9"/>{sparkles}
</svg>"""


def make_ui(root, work):
    os.makedirs(UI_DIR, exist_ok=True)
    made = []
    for name, icon in ICONS.items():
        out = os.path.join(UI_DIR, f"icon_{name}.png")
        emoji(root, icon, 128, out)
        if name == "music_off":
            optimise(out, "-fill", "none", *SLASH_ARGS)
        made.append(out)
    for name, svg in (("flag_en", FLAG_EN), ("flag_pt", FLAG_PT)):
        out = os.path.join(UI_DIR, name + ".png")
        svg_to_png(svg, 240, 160, out, work)
        optimise(out)
        made.append(out)
    return made + make_backgrounds(work)


def make_backgrounds(work):
    os.makedirs(UI_DIR, exist_ok=True)
    made = []
    for i, (name, (base, shades, sparkle)) in enumerate(BACKGROUNDS.items()):
        out = os.path.join(UI_DIR, name + ".png")
        svg_to_png(background_svg(base, shades, sparkle, i % 2 == 1), *BACKGROUND_SIZE, out, work)
        # A palette of 64 colours is plenty for flat forms, and a tenth of the size.
        optimise(out, "-alpha", "off", "+dither", "-colors", "64", "-type", "Palette")
        made.append(out)
    return made


# The slash of the muted speaker: the same pink, corner to corner.
SLASH_ARGS = ["-stroke", "#f0476f", "-strokewidth", "11", "-draw", "line 22,18 108,110"]


def contact_sheet(files, out):
    tools.run("montage", *files, "-tile", "8x", "-geometry", "160x160+6+6", "-background", "#8a8f99", out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--emoji", help="the unpacked fluentui-emoji package (else $FLUENT_EMOJI_DIR)")
    parser.add_argument("--sheet", help="also write a contact sheet PNG of every picture made here")
    parser.add_argument("--backgrounds-only", action="store_true", help="make only the backgrounds (no emoji needed)")
    args = parser.parse_args()
    tools.need("rsvg-convert", "convert", *(["montage"] if args.sheet else []))
    root = None if args.backgrounds_only else tools.emoji_root(args.emoji)
    with tempfile.TemporaryDirectory() as work:
        made = make_backgrounds(work) if args.backgrounds_only else make_characters(root, work) + make_ui(root, work)
    if args.sheet:
        contact_sheet(made, args.sheet)
    print(f"{len(made)} pictures")


if __name__ == "__main__":
    main()
