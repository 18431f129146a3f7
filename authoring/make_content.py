#!/usr/bin/python3
"""Makes the sample content that ships with the game: the workbooks, their pictures and voices,
and the packaged catalogue.

    /usr/bin/python3 authoring/make_content.py [path/to/quizroom-author]

Needs python3-openpyxl, ImageMagick (convert) and espeak-ng. Writes:
    authoring/xls/{quiz,missing_object,magic_box}.xlsx     the workbooks, one sheet per theme
    assets/Resources/image/*.png                            pictures (drawn here)
    assets/Resources/sound/<mini-game>/<en|pt>/*.wav         spoken prompts (espeak-ng)
    assets/Resources/InternalGameData.json                  quizroom-author import --app-data Assets
"""

import glob
import os
import subprocess
import sys

import openpyxl

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
XLS = os.path.join(ROOT, "authoring", "xls")
RESOURCES = os.path.join(ROOT, "assets", "Resources")
IMAGES = os.path.join(RESOURCES, "image")
LETTERS = "abcd"

# ---- pictures -------------------------------------------------------------------------------
# Flat shapes with a dark outline, on a transparent 512 x 512 canvas: big and clear on a projector.

OUTLINE = "-stroke '#263238' -strokewidth 10"
STAR = "polygon 256,50 305,190 452,190 333,278 378,420 256,335 134,420 179,278 60,190 207,190"
HEART = "path 'M 256,450 C 60,300 40,140 150,110 C 210,95 245,130 256,170 C 267,130 302,95 362,110 C 472,140 452,300 256,450 Z'"

PICTURES = {
    "circle": f"{OUTLINE} -fill '#e53935' -draw 'circle 256,256 256,70'",
    "square": f"{OUTLINE} -fill '#1e88e5' -draw 'rectangle 86,86 426,426'",
    "triangle": f"{OUTLINE} -fill '#43a047' -draw 'polygon 256,60 460,430 52,430'",
    "star": f"{OUTLINE} -fill '#fdd835' -draw \"{STAR}\"",
    "heart": f"{OUTLINE} -fill '#d81b60' -draw \"{HEART}\"",
    "colour_yellow": f"{OUTLINE} -fill '#fdd835' -draw 'roundrectangle 76,76 436,436 50,50'",
    "colour_blue": f"{OUTLINE} -fill '#1e88e5' -draw 'roundrectangle 76,76 436,436 50,50'",
    "colour_green": f"{OUTLINE} -fill '#43a047' -draw 'roundrectangle 76,76 436,436 50,50'",
    "colour_red": f"{OUTLINE} -fill '#e53935' -draw 'roundrectangle 76,76 436,436 50,50'",
    "sun": (f"-stroke '#f57c00' -strokewidth 22 "
            + " ".join(f"-draw 'line {256 + 150 * c:.0f},{256 + 150 * s:.0f} {256 + 235 * c:.0f},{256 + 235 * s:.0f}'"
                       for c, s in [(1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0), (-0.707, -0.707),
                                    (0, -1), (0.707, -0.707)])
            + f" {OUTLINE} -fill '#fdd835' -draw 'circle 256,256 256,126'"),
    "moon": (f"{OUTLINE} -fill '#eceff1' -draw 'circle 256,256 256,66' -stroke none -fill '#b0bec5' "
             "-draw 'circle 200,200 200,160' -draw 'circle 320,300 320,270' -draw 'circle 220,340 220,318'"),
    "planet": (f"{OUTLINE} -fill '#ffb74d' -draw 'circle 256,256 256,126' -fill none -stroke '#8d6e63' "
               "-strokewidth 18 -draw 'ellipse 256,256 220,60 0,360'"),
    "earth": (f"{OUTLINE} -fill '#1e88e5' -draw 'circle 256,256 256,70' -stroke none -fill '#43a047' "
              "-draw 'ellipse 200,200 70,50 0,360' -draw 'ellipse 320,330 80,45 0,360' "
              "-draw 'ellipse 330,170 40,30 0,360'"),
    "rocket": (f"-stroke none -fill '#ff7043' -draw 'polygon 216,400 296,400 256,490' {OUTLINE} -fill '#eceff1' "
               "-draw 'roundrectangle 196,150 316,410 40,40' -fill '#e53935' "
               "-draw 'polygon 196,160 316,160 256,40' -draw 'polygon 196,300 130,420 196,400' "
               "-draw 'polygon 316,300 382,420 316,400' -fill '#4fc3f7' -draw 'circle 256,240 256,205'"),
}

# Counting pictures: two, three or four stars, apart so that they can be counted from afar.
STAR_SPOTS = {2: [(140, 256), (372, 256)], 3: [(256, 140), (140, 370), (372, 370)],
              4: [(140, 140), (372, 140), (140, 372), (372, 372)]}
for n, spots in STAR_SPOTS.items():
    PICTURES[f"stars_{n}"] = f"{OUTLINE} -fill '#fdd835' " + " ".join(
        f"-draw \"translate {x - 0.42 * 256:.0f},{y - 0.42 * 235:.0f} scale 0.42,0.42 {STAR}\"" for x, y in spots)

# Missing Object scenes: 1024 x 768, and the object over them on a transparent canvas of the same
# size, so the two line up wherever the screen draws them.
SCENES = {
    "scene_shapes": ("'#fff8e1'", "-fill '#a1887f' -draw 'rectangle 0,600 1024,768' " + OUTLINE
                     + " -fill '#e53935' -draw 'circle 200,470 200,370' -fill '#1e88e5' "
                       "-draw 'rectangle 400,360 620,580' -fill '#43a047' -draw 'polygon 820,340 960,590 680,590'"),
    "scene_sky": ("'#0d1b3e'", "-fill '#ffffff' -stroke none "
                  + " ".join(f"-draw 'circle {x},{y} {x + 4},{y}'" for x, y in
                             [(80, 90), (300, 60), (520, 140), (700, 70), (950, 120), (160, 300), (880, 340),
                              (420, 420), (620, 600), (90, 650), (980, 700)])
                  + f" {OUTLINE} -fill '#eceff1' -draw 'circle 230,230 230,130'"
                  + " -fill '#ffb74d' -draw 'circle 780,520 780,430' -fill none -stroke '#8d6e63' "
                    "-strokewidth 14 -draw 'ellipse 780,520 150,40 0,360'"),
}
OBJECTS = {  # scene object: drawn over the scene at a free spot
    "object_star": f"{OUTLINE} -fill '#fdd835' -draw \"translate 560,120 scale 0.45,0.45 {STAR}\"",
    "object_heart": f"{OUTLINE} -fill '#d81b60' -draw \"translate 640,80 scale 0.5,0.5 {HEART}\"",
    "object_rocket": (f"-stroke none -fill '#ff7043' -draw 'polygon 490,370 530,370 510,415' {OUTLINE} "
                      "-fill '#eceff1' -draw 'roundrectangle 480,230 540,380 20,20' -fill '#e53935' "
                      "-draw 'polygon 480,236 540,236 510,170' -draw 'polygon 480,320 445,385 480,375' "
                      "-draw 'polygon 540,320 575,385 540,375' -fill '#4fc3f7' -draw 'circle 510,280 510,262'"),
    "object_sun": f"{OUTLINE} -fill '#fdd835' -draw 'circle 520,300 520,230'",
}


def magick(args):
    subprocess.run(f"convert {args}", shell=True, check=True)


def make_pictures():
    os.makedirs(IMAGES, exist_ok=True)
    for name, draw in PICTURES.items():
        magick(f"-size 512x512 xc:none {draw} -strip {os.path.join(IMAGES, name + '.png')}")
    for name, (background, draw) in SCENES.items():
        magick(f"-size 1024x768 xc:{background} {draw} -strip {os.path.join(IMAGES, name + '.png')}")
    for name, draw in OBJECTS.items():
        magick(f"-size 1024x768 xc:none {draw} -strip {os.path.join(IMAGES, name + '.png')}")


# ---- voices ---------------------------------------------------------------------------------

def speak(folder, name, en, pt):
    """Writes NAME.wav in the en and pt folders of the mini-game; returns the name the workbook uses."""
    for language, voice, text in (("en", "en-gb", en), ("pt", "pt", pt)):
        folder_path = os.path.join(RESOURCES, "sound", folder, language)
        os.makedirs(folder_path, exist_ok=True)
        subprocess.run(["espeak-ng", "-v", voice, "-s", "140", "-w", os.path.join(folder_path, name + ".wav"), text],
                       check=True)
    return name + ".wav"


# ---- content --------------------------------------------------------------------------------
# Per question: age group, English text, Portuguese text (spoken), options, correct letter.

QUIZ = {
    "Shapes and Colours": [
        ("Blue", "Which one is a circle?", "Qual é o círculo?", "q_circle",
         [("", "circle.png"), ("", "square.png"), ("", "triangle.png"), ("", "star.png")], "a"),
        ("Yellow", "What colour is the sun?", "De que cor é o sol?", "q_sun_colour",
         [("Blue", "colour_blue.png"), ("Yellow", "colour_yellow.png"), ("Green", "colour_green.png"),
          ("Red", "colour_red.png")], "b"),
        ("Red", "How many sides does a triangle have?", "Quantos lados tem um triângulo?", "q_triangle_sides",
         [("Two", ""), ("Four", ""), ("Three", ""), ("Five", "")], "c"),
        ("Events", "Blue and yellow paint make which colour?", "Tinta azul e amarela dão que cor?", "q_mix",
         [("Red", "colour_red.png"), ("Blue", "colour_blue.png"), ("Yellow", "colour_yellow.png"),
          ("Green", "colour_green.png")], "d"),
    ],
    "Sky and Space": [
        ("Blue", "Which one is the Moon?", "Qual é a Lua?", "q_moon",
         [("", "sun.png"), ("", "moon.png"), ("", "star.png"), ("", "planet.png")], "b"),
        ("Yellow", "When can we see the stars?", "Quando podemos ver as estrelas?", "q_stars",
         [("At night", "moon.png"), ("At noon", "sun.png"), ("Never", ""), ("Only on Sundays", "")], "a"),
        ("Red", "Which planet do we live on?", "Em que planeta vivemos?", "q_planet",
         [("Mars", ""), ("Jupiter", "planet.png"), ("Venus", ""), ("Earth", "earth.png")], "d"),
        ("Events", "What takes astronauts into space?", "O que leva os astronautas ao espaço?", "q_rocket",
         [("A bicycle", ""), ("A rocket", "rocket.png"), ("A boat", ""), ("A kite", "")], "b"),
    ],
    "Numbers and Counting": [
        ("Blue", "How many stars can you see?", "Quantas estrelas vês?", "q_count_stars",
         [("Two", "stars_2.png"), ("Three", "stars_3.png"), ("Four", "stars_4.png"), ("Five", "")], "b", "stars_3.png"),
        ("Yellow", "Which number comes after four?", "Que número vem depois do quatro?", "q_after_four",
         [("Three", ""), ("Six", ""), ("Five", ""), ("Two", "")], "c"),
        ("Red", "What is two plus three?", "Quanto é dois mais três?", "q_two_plus_three",
         [("Four", ""), ("Six", ""), ("Seven", ""), ("Five", "")], "d"),
        ("Events", "How many candles are on the cake of a child who turns four?",
         "Quantas velas tem o bolo de uma criança que faz quatro anos?", "q_candles",
         [("Four", ""), ("Two", ""), ("Six", ""), ("Ten", "")], "a"),
    ],
}

MISSING_OBJECT = {
    "Shapes and Colours": [
        ("Blue", "scene_shapes.png", "object_star.png",
         [("Star", "star.png"), ("Circle", "circle.png"), ("Square", "square.png"), ("Triangle", "triangle.png")], "a"),
        ("Yellow", "scene_shapes.png", "object_heart.png",
         [("Star", "star.png"), ("Heart", "heart.png"), ("Circle", "circle.png"), ("Triangle", "triangle.png")], "b"),
    ],
    "Sky and Space": [
        ("Red", "scene_sky.png", "object_rocket.png",
         [("Sun", "sun.png"), ("Earth", "earth.png"), ("Rocket", "rocket.png"), ("Star", "star.png")], "c"),
        ("Events", "scene_sky.png", "object_sun.png",
         [("Rocket", "rocket.png"), ("Star", "star.png"), ("Earth", "earth.png"), ("Sun", "sun.png")], "d"),
    ],
}

MAGIC_BOX = {
    "Shapes and Colours": [
        ("Blue", "star.png", "box_star",
         [("It has five points.", "Tem cinco pontas."), ("It shines at night.", "Brilha à noite.")],
         ["Circle", "Star", "Square", "Heart"], "b"),
        ("Yellow", "heart.png", "box_heart",
         [("It is red or pink.", "É vermelho ou cor-de-rosa."), ("It means love.", "Quer dizer amor.")],
         ["Heart", "Triangle", "Star", "Circle"], "a"),
    ],
    "Sky and Space": [
        ("Red", "rocket.png", "box_rocket",
         [("It flies very fast.", "Voa muito depressa."), ("It has fire at the bottom.", "Tem fogo em baixo."),
          ("It goes to space.", "Vai para o espaço.")],
         ["Balloon", "Bird", "Rocket", "Plane"], "c"),
        ("Events", "sun.png", "box_sun",
         [("It is very hot.", "É muito quente."), ("We see it in the day.", "Vemo-lo de dia.")],
         ["Moon", "Cloud", "Star", "Sun"], "d"),
    ],
    "Numbers and Counting": [
        ("Red", "stars_3.png", "box_three",
         [("It is a number.", "É um número."), ("It comes after two.", "Vem depois do dois.")],
         ["One", "Three", "Five", "Ten"], "b"),
    ],
}


def quiz_header():
    return (["Category", "Question Label", "Question Sound [en]", "Question Sound [pt]", "Question Image"]
            + [f"Answer Label ({x})" for x in LETTERS] + [f"Answer Sound ({x}) [en]" for x in LETTERS]
            + [f"Answer Sound ({x}) [pt]" for x in LETTERS] + [f"Answer Image ({x})" for x in LETTERS]
            + ["Correct Answer"])


def save(path, header, sheets):
    book = openpyxl.Workbook()
    book.remove(book.active)
    for title, rows in sheets.items():
        sheet = book.create_sheet(title)
        sheet.append(header)
        for row in rows:
            sheet.append([row.get(h, "") or None for h in header])
        for column in sheet.columns:
            sheet.column_dimensions[column[0].column_letter].width = max(14, len(str(column[0].value)) + 2)
    book.save(path)


def make_workbooks():
    os.makedirs(XLS, exist_ok=True)
    quiz = {}
    for theme, questions in QUIZ.items():
        rows = quiz[theme] = []
        for group, en, pt, voice, options, correct, *image in questions:
            sound = speak("Quiz", voice, en, pt)
            row = {"Category": group, "Question Label": en, "Question Sound [en]": sound,
                   "Question Sound [pt]": sound, "Correct Answer": correct.upper(),
                   "Question Image": image[0] if image else ""}
            for x, (label, image) in zip(LETTERS, options):
                row[f"Answer Label ({x})"] = label
                row[f"Answer Image ({x})"] = image
            rows.append(row)
    save(os.path.join(XLS, "quiz.xlsx"), quiz_header(), quiz)

    # Every column, used or not: the workbooks are the authors' templates.
    header = (["Category", "Question Image", "Hidden Image", "Correct Answer"]
              + [f"Answer Label ({x})" for x in LETTERS] + [f"Answer Image ({x})" for x in LETTERS]
              + [f"Answer Sound ({x}) [en]" for x in LETTERS] + [f"Answer Sound ({x}) [pt]" for x in LETTERS])
    missing = {}
    for theme, questions in MISSING_OBJECT.items():
        rows = missing[theme] = []
        for group, scene, obj, options, correct in questions:
            row = {"Category": group, "Question Image": scene, "Hidden Image": obj, "Correct Answer": correct}
            for x, (label, image) in zip(LETTERS, options):
                row[f"Answer Label ({x})"] = label
                row[f"Answer Image ({x})"] = image
            rows.append(row)
    save(os.path.join(XLS, "missing_object.xlsx"), header, missing)

    header = (["Category", "Question Image"] + [f"Tip Label ({x})" for x in LETTERS]
              + [f"Tip Sound ({x}) [en]" for x in LETTERS] + [f"Tip Sound ({x}) [pt]" for x in LETTERS]
              + [f"Answer Label ({x})" for x in LETTERS] + [f"Answer Sound ({x}) [en]" for x in LETTERS]
              + [f"Answer Sound ({x}) [pt]" for x in LETTERS] + ["Correct Answer"])
    boxes = {}
    for theme, questions in MAGIC_BOX.items():
        rows = boxes[theme] = []
        for group, image, voice, tips, options, correct in questions:
            row = {"Category": group, "Question Image": image, "Correct Answer": correct}
            for x, (en, pt) in zip(LETTERS, tips):
                sound = speak("Magic Box", f"{voice}_tip_{x}", en, pt)
                row[f"Tip Label ({x})"] = en
                row[f"Tip Sound ({x}) [en]"] = sound
                row[f"Tip Sound ({x}) [pt]"] = sound
            for x, label in zip(LETTERS, options):
                row[f"Answer Label ({x})"] = label
            rows.append(row)
    save(os.path.join(XLS, "magic_box.xlsx"), header, boxes)


def find_author():
    if len(sys.argv) > 1:
        return sys.argv[1]
    found = sorted(glob.glob(os.path.join(ROOT, "build", "*", "bin", "quizroom-author")), key=os.path.getmtime)
    if not found:
        sys.exit("quizroom-author is not built: build it, or give its path")
    return found[-1]


def main():
    make_pictures()
    make_workbooks()
    # Run from the repository root with the relative folder "Assets", so no machine path ends up
    # in the catalogue.
    subprocess.run([find_author(), "import", "--app-data", "Assets",
                    "--quiz", os.path.join("authoring", "xls", "quiz"),
                    "--missing-object", os.path.join("authoring", "xls", "missing_object"),
                    "--magic-box", os.path.join("authoring", "xls", "magic_box"),
                    "--out", os.path.join("assets", "Resources", "InternalGameData.json")], cwd=ROOT, check=True)


if __name__ == "__main__":
    main()
