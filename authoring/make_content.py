#!/usr/bin/python3
"""Makes the sample content that ships with the game: the workbooks, their pictures and voices,
and the packaged catalogue.

    FLUENT_EMOJI_DIR=/path/to/fluentui-emoji /usr/bin/python3 authoring/make_content.py \
        [--emoji DIR] [--sheet FILE] [path/to/quizroom-author]

Run authoring/music/make_music.py first: the Music Flow questions use its tunes. Needs
python3-openpyxl, rsvg-convert (librsvg2-bin), ImageMagick, sox and espeak-ng, and the unpacked
fluentui-emoji npm package (`npm pack fluentui-emoji`, kept outside the repository). Writes:
    authoring/xls/{quiz,missing_object,magic_box,music_flow,memory}.xlsx   one sheet per theme
    assets/Resources/image/*.png, *.jpg       pictures (Fluent emoji; Missing Object scenes)
    assets/Resources/sound/<mini-game>/<en|pt>/*.wav   spoken prompts (espeak-ng, 16 kHz mono)
    assets/Resources/InternalGameData.json    quizroom-author import --app-data Assets
--sheet also writes a contact sheet PNG of every picture.
"""

import argparse
import glob
import os
import subprocess
import sys
import tempfile

try:
    import openpyxl
except ImportError:
    sys.exit("missing: openpyxl (Debian package python3-openpyxl)\nrun scripts/deps --authoring, then run this "
             "script with /usr/bin/python3")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "music"))
import make_music  # noqa: E402
import tools  # noqa: E402

ROOT = tools.ROOT
XLS = os.path.join(ROOT, "authoring", "xls")
RESOURCES = tools.RESOURCES
IMAGES = os.path.join(RESOURCES, "image")
LETTERS = "abcd"
VOICE_RATE = 16000
PICTURE_SIZE = 256  # options and question pictures: the size they are shown at

# ---- pictures -------------------------------------------------------------------------------
# Picture name (the workbooks' file name without .png) → the Fluent emoji drawn in it.

PICTURES = {
    # shapes and colours
    "circle": "red-circle", "square": "blue-square", "star": "star",
    "heart": "red-heart", "colour_yellow": "yellow-square", "colour_blue": "blue-square",
    "colour_green": "green-square", "colour_red": "red-square",
    # sky and space
    "sun": "sun", "moon": "crescent-moon", "planet": "ringed-planet", "earth": "globe-showing-europe-africa",
    "rocket": "rocket", "cloud": "cloud", "rain": "cloud-with-rain", "rainbow": "rainbow", "kite": "kite",
    "balloon": "balloon",
    # animals
    "cow": "cow", "pig": "pig", "duck": "duck", "sheep": "ewe", "horse": "horse", "chicken": "chicken",
    "giraffe": "giraffe", "elephant": "elephant", "zebra": "zebra", "monkey": "monkey", "bird": "bird",
    "fish": "fish", "turtle": "turtle", "snail": "snail", "spider": "spider", "dolphin": "dolphin",
    "camel": "camel", "rabbit": "rabbit", "bee": "honeybee", "whale": "whale", "shark": "shark",
    "octopus": "octopus", "crab": "crab", "frog": "frog", "kangaroo": "kangaroo", "bear": "bear", "cat": "cat",
    "dog": "dog", "crocodile": "crocodile", "snake": "snake",
    # food and fruit
    "apple": "red-apple", "banana": "banana", "grapes": "grapes", "strawberry": "strawberry",
    "carrot": "carrot", "broccoli": "broccoli", "tomato": "tomato", "corn": "ear-of-corn", "lemon": "lemon",
    "cherries": "cherries", "watermelon": "watermelon", "pear": "pear", "milk": "glass-of-milk",
    "honey": "honey-pot", "bread": "bread", "cheese": "cheese-wedge", "egg": "egg", "cake": "birthday-cake",
    "pizza": "pizza", "pumpkin": "jack-o-lantern", "cupcake": "cupcake", "present": "wrapped-gift",
    "party": "party-popper", "potato": "potato",
    # numbers
    **{f"number_{n}": f"keycap-{n}" for n in range(1, 10)},
}

# Pictures the package has no fitting emoji for (its red triangle is a small mark), drawn here in
# the same soft style: a gradient body with a light edge.
DRAWN = {
    "triangle": """<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs><linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#7ddc86"/><stop offset="1" stop-color="#2e9e4f"/></linearGradient></defs>
  <path d="M110,38 Q128,8 146,38 L236,198 Q252,228 218,228 L38,228 Q4,228 20,198 Z" fill="url(#body)"/>
  <path d="M118,58 Q128,40 138,58 L60,200 Q50,214 44,204 Z" fill="#ffffff" fill-opacity="0.22"/>
</svg>""",
}

# Counting pictures: N emoji apart on a 320 x 320 canvas, so they can be counted from afar.
COUNTING = {"stars_2": ("star", 2), "stars_3": ("star", 3), "stars_4": ("star", 4), "apples_4": ("red-apple", 4)}
COUNT_SPOTS = {2: [(20, 100), (180, 100)], 3: [(100, 20), (20, 180), (180, 180)],
               4: [(20, 20), (180, 20), (20, 180), (180, 180)]}

# Missing Object scenes, 1024 x 768: a soft background and the scene's objects at fixed spots;
# the hidden one is left out of the scene and drawn alone, at its spot, over a transparent canvas
# of the same size, so the two line up wherever the screen draws them.
SPOTS = [(190, 210), (512, 190), (834, 230), (210, 560), (512, 545), (814, 575)]
SCENE_LOOKS = {  # background, its soft forms, the ground
    "shapes": ("#fff3d6", "#ffe3a8", "#f2c98a"),
    "sky": ("#1d2b5c", "#2b3d78", "#3a4f8f"),
    "farm": ("#bfe7ff", "#d9f1ff", "#8fd17a"),
    "sea": ("#5ec3ee", "#7fd2f3", "#f3dc9c"),
    "jungle": ("#bde8b0", "#d3f2c9", "#7cc46a"),
    "kitchen": ("#ffe6ee", "#fff3f7", "#e3b48f"),
    "party": ("#e9defc", "#f5efff", "#c7b4f0"),
    "numbers": ("#e0f4ff", "#f1faff", "#a9d8f0"),
}


def scene_svg(look):
    base, form, ground = SCENE_LOOKS[look]
    circles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{form}"/>'
                      for x, y, r in ((120, 90, 150), (900, 120, 190), (540, 380, 120), (980, 520, 90)))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768" viewBox="0 0 1024 768">
  <rect width="1024" height="768" fill="{base}"/>{circles}
  <path d="M0,768 L0,660 C200,620 380,700 560,670 C740,640 880,610 1024,650 L1024,768 Z" fill="{ground}"/>
</svg>"""


def optimise(path, *extra):
    tools.run("convert", path, *extra, "-strip", "-define", "png:compression-level=9",
              "-define", "png:compression-filter=5", path)


def render_emoji(root, emoji, size, out):
    tools.run("rsvg-convert", "-w", size, "-h", size, os.path.join(root, "icons", "modern", emoji + ".svg"), "-o", out)


def used_pictures():
    """Names of the pictures the workbooks name (scenes may use others inside their picture)."""
    used = set()
    for questions in QUIZ.values():
        for _, _, _, _, options, _, *image in questions:
            used.update(picture for _, picture in options if picture)
            used.update(image)
    for questions in MISSING_OBJECT.values():
        for *_, options, _ in questions:
            used.update(picture for _, picture in options)
    for questions in MAGIC_BOX.values():
        used.update(question[1] for question in questions)
    for boards in MEMORY.values():
        used.update(f"{picture}.png" for board in boards for picture in board)
    return {os.path.splitext(name)[0] for name in used}


def make_pictures(root, work):
    os.makedirs(IMAGES, exist_ok=True)
    made = []
    used = used_pictures()
    if used - set(PICTURES) - set(DRAWN) - set(COUNTING):
        sys.exit(f"pictures named but not made: {sorted(used - set(PICTURES) - set(DRAWN) - set(COUNTING))}")
    for name, emoji in PICTURES.items():
        if name not in used:
            continue
        out = os.path.join(IMAGES, name + ".png")
        render_emoji(root, emoji, PICTURE_SIZE, out)
        optimise(out)
        made.append(out)
    for name, svg in DRAWN.items():
        source = os.path.join(work, name + ".svg")
        with open(source, "w") as f:
            f.write(svg)
        out = os.path.join(IMAGES, name + ".png")
        tools.run("rsvg-convert", "-w", PICTURE_SIZE, "-h", PICTURE_SIZE, source, "-o", out)
        optimise(out)
        made.append(out)
    for name, (emoji, count) in COUNTING.items():
        one = os.path.join(work, emoji + "_120.png")
        render_emoji(root, emoji, 120, one)
        out = os.path.join(IMAGES, name + ".png")
        args = ["-size", "320x320", "xc:none"]
        for x, y in COUNT_SPOTS[count]:
            args += [one, "-geometry", f"+{x}+{y}", "-composite"]
        tools.run("convert", *args, out)
        optimise(out)
        made.append(out)
    return made


def make_scenes(root, work):
    made = []
    for theme, questions in MISSING_OBJECT.items():
        for group, look, items, hidden, name, _, _ in questions:
            background = os.path.join(work, look + ".png")
            svg = os.path.join(work, look + ".svg")
            with open(svg, "w") as f:
                f.write(scene_svg(look))
            tools.run("rsvg-convert", svg, "-o", background)
            scene_args, object_args = [background], ["-size", "1024x768", "xc:none"]
            for i, item in enumerate(items):
                picture = os.path.join(work, f"{item}_220.png")
                if not os.path.exists(picture):
                    if item in DRAWN:
                        tools.run("convert", "-background", "none", "-resize", "220x220",
                                  os.path.join(IMAGES, item + ".png"), picture)
                    else:
                        render_emoji(root, PICTURES[item], 220, picture)
                x, y = SPOTS[i]
                place = [picture, "-geometry", f"+{x - 110}+{y - 110}", "-composite"]
                if item == hidden:
                    object_args += place
                else:
                    scene_args += place
            scene = os.path.join(IMAGES, name + "_scene.jpg")
            tools.run("convert", *scene_args, "-strip", "-quality", "88", scene)
            obj = os.path.join(IMAGES, name + "_object.png")
            tools.run("convert", *object_args, obj)
            optimise(obj)
            made += [scene, obj]
    return made


# ---- voices ---------------------------------------------------------------------------------

def speak(folder, name, en, pt, work):
    """Writes NAME.wav in the en and pt folders of the mini-game; returns the name the workbook uses."""
    for language, voice, text in (("en", "en-gb", en), ("pt", "pt", pt)):
        folder_path = os.path.join(RESOURCES, "sound", folder, language)
        os.makedirs(folder_path, exist_ok=True)
        raw = os.path.join(work, "voice.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-s", "150", "-w", raw, text], check=True)
        out = os.path.join(folder_path, name + ".wav")
        # Mono 16 kHz without the silence espeak-ng puts around a sentence.
        tools.run("sox", "-R", raw, *tools.sox_out(VOICE_RATE), out, "gain", "-3", "rate", VOICE_RATE,
                  "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
                  "pad", "0.05", "0.1", "gain", "-n", "-2")
        tools.check_wav(out, VOICE_RATE)
    return name + ".wav"


# ---- content --------------------------------------------------------------------------------
# Quiz, per question: age group, English text, Portuguese text (spoken), voice file name,
# options (label, picture), correct letter, and optionally the question picture.

QUIZ = {
    "Shapes and Colours": [
        ("Blue", "Which one is a circle?", "Qual é o círculo?", "q_circle",
         [("", "circle.png"), ("", "square.png"), ("", "triangle.png"), ("", "star.png")], "a"),
        ("Yellow", "What colour is the sun?", "De que cor é o sol?", "q_sun_colour",
         [("Blue", "colour_blue.png"), ("Yellow", "colour_yellow.png"), ("Green", "colour_green.png"),
          ("Red", "colour_red.png")], "b"),
        ("Red", "How many sides does a triangle have?", "Quantos lados tem um triângulo?", "q_triangle_sides",
         [("Two", ""), ("Four", ""), ("Three", ""), ("Five", "")], "c", "triangle.png"),
        ("Events", "Blue and yellow paint make which colour?", "Tinta azul e amarela dão que cor?", "q_mix",
         [("Red", "colour_red.png"), ("Blue", "colour_blue.png"), ("Yellow", "colour_yellow.png"),
          ("Green", "colour_green.png")], "d"),
        ("Blue", "Which one is the heart?", "Qual é o coração?", "q_heart",
         [("", "star.png"), ("", "heart.png"), ("", "circle.png"), ("", "square.png")], "b"),
        ("Yellow", "What colour is the grass?", "De que cor é a relva?", "q_grass",
         [("Red", "colour_red.png"), ("Blue", "colour_blue.png"), ("Green", "colour_green.png"),
          ("Yellow", "colour_yellow.png")], "c"),
        ("Red", "How many sides does a square have?", "Quantos lados tem um quadrado?", "q_square_sides",
         [("Three", ""), ("Four", ""), ("Five", ""), ("Six", "")], "b", "square.png"),
    ],
    "Sky and Space": [
        ("Blue", "Which one is the Moon?", "Qual é a Lua?", "q_moon",
         [("", "sun.png"), ("", "moon.png"), ("", "star.png"), ("", "planet.png")], "b"),
        ("Yellow", "When can we see the stars?", "Quando podemos ver as estrelas?", "q_stars",
         [("At night", "moon.png"), ("At noon", "sun.png"), ("Never", ""), ("Only on Sundays", "")], "a"),
        ("Red", "Which planet do we live on?", "Em que planeta vivemos?", "q_planet",
         [("Mars", ""), ("Jupiter", "planet.png"), ("Venus", ""), ("Earth", "earth.png")], "d"),
        ("Events", "What takes astronauts into space?", "O que leva os astronautas ao espaço?", "q_rocket",
         [("A bicycle", ""), ("A rocket", "rocket.png"), ("A boat", ""), ("A kite", "kite.png")], "b"),
        ("Blue", "Which one is the sun?", "Qual é o sol?", "q_which_sun",
         [("", "moon.png"), ("", "cloud.png"), ("", "sun.png"), ("", "star.png")], "c"),
        ("Yellow", "What falls from the clouds when it rains?", "O que cai das nuvens quando chove?", "q_rain",
         [("Water", ""), ("Sand", ""), ("Leaves", ""), ("Stones", "")], "a", "rain.png"),
        ("Events", "What can we see in the sky after the rain, with many colours?",
         "O que podemos ver no céu depois da chuva, com muitas cores?", "q_rainbow",
         [("A kite", "kite.png"), ("A rainbow", "rainbow.png"), ("A balloon", "balloon.png"),
          ("A rocket", "rocket.png")], "b"),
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
         [("Four", ""), ("Two", ""), ("Six", ""), ("Ten", "")], "a", "cake.png"),
        ("Blue", "Which one is the number three?", "Qual é o número três?", "q_number_three",
         [("", "number_1.png"), ("", "number_3.png"), ("", "number_5.png"), ("", "number_8.png")], "b"),
        ("Yellow", "How many apples are there?", "Quantas maçãs há?", "q_count_apples",
         [("Two", ""), ("Three", ""), ("Four", ""), ("Five", "")], "c", "apples_4.png"),
        ("Red", "What is ten minus four?", "Quanto é dez menos quatro?", "q_ten_minus_four",
         [("Five", ""), ("Six", ""), ("Seven", ""), ("Four", "")], "b"),
        ("Events", "How many days are there in a week?", "Quantos dias tem uma semana?", "q_week",
         [("Five", ""), ("Six", ""), ("Seven", ""), ("Ten", "")], "c"),
    ],
    "Animals": [
        ("Blue", "Which animal says moo?", "Que animal faz mu?", "q_moo",
         [("Cow", "cow.png"), ("Pig", "pig.png"), ("Duck", "duck.png"), ("Sheep", "sheep.png")], "a"),
        ("Blue", "Which one is the elephant?", "Qual é o elefante?", "q_elephant",
         [("", "giraffe.png"), ("", "elephant.png"), ("", "zebra.png"), ("", "monkey.png")], "b"),
        ("Blue", "Which animal can fly?", "Que animal consegue voar?", "q_fly",
         [("Bird", "bird.png"), ("Fish", "fish.png"), ("Turtle", "turtle.png"), ("Snail", "snail.png")], "a"),
        ("Yellow", "How many legs does a spider have?", "Quantas patas tem uma aranha?", "q_spider_legs",
         [("Six", ""), ("Eight", ""), ("Four", ""), ("Ten", "")], "b", "spider.png"),
        ("Yellow", "Which animal lives in the sea?", "Que animal vive no mar?", "q_sea",
         [("Camel", "camel.png"), ("Horse", "horse.png"), ("Dolphin", "dolphin.png"), ("Rabbit", "rabbit.png")], "c"),
        ("Yellow", "What do bees make?", "O que fazem as abelhas?", "q_bees",
         [("Milk", "milk.png"), ("Honey", "honey.png"), ("Bread", "bread.png"), ("Cheese", "cheese.png")], "b",
         "bee.png"),
        ("Red", "Which of these animals is a mammal?", "Qual destes animais é um mamífero?", "q_mammal",
         [("Whale", "whale.png"), ("Shark", "shark.png"), ("Octopus", "octopus.png"), ("Crab", "crab.png")], "a"),
        ("Red", "What is a baby frog called?", "Como se chama a cria da rã?", "q_tadpole",
         [("A tadpole", ""), ("A puppy", ""), ("A kitten", ""), ("A chick", "")], "a", "frog.png"),
        ("Events", "Which animal jumps and carries its baby in a pouch?",
         "Que animal salta e leva o bebé numa bolsa?", "q_pouch",
         [("Bear", "bear.png"), ("Cat", "cat.png"), ("Dog", "dog.png"), ("Kangaroo", "kangaroo.png")], "d"),
        ("Events", "Which of these animals is the slowest?", "Qual destes animais é o mais lento?", "q_slowest",
         [("Horse", "horse.png"), ("Snail", "snail.png"), ("Rabbit", "rabbit.png"), ("Dog", "dog.png")], "b"),
    ],
    "Food and Fruit": [
        ("Blue", "Which one is the banana?", "Qual é a banana?", "q_banana",
         [("", "apple.png"), ("", "banana.png"), ("", "grapes.png"), ("", "strawberry.png")], "b"),
        ("Blue", "What colour is a strawberry?", "De que cor é o morango?", "q_strawberry",
         [("Blue", "colour_blue.png"), ("Red", "colour_red.png"), ("Yellow", "colour_yellow.png"),
          ("Green", "colour_green.png")], "b", "strawberry.png"),
        ("Blue", "Which one is the carrot?", "Qual é a cenoura?", "q_carrot",
         [("", "broccoli.png"), ("", "tomato.png"), ("", "carrot.png"), ("", "corn.png")], "c"),
        ("Yellow", "Which fruit is yellow?", "Que fruta é amarela?", "q_yellow_fruit",
         [("Lemon", "lemon.png"), ("Grapes", "grapes.png"), ("Cherries", "cherries.png"),
          ("Strawberry", "strawberry.png")], "a"),
        ("Yellow", "What do we get from cows?", "O que nos dão as vacas?", "q_cow_milk",
         [("Honey", "honey.png"), ("Eggs", "egg.png"), ("Apples", "apple.png"), ("Milk", "milk.png")], "d",
         "cow.png"),
        ("Yellow", "What do hens lay?", "O que põem as galinhas?", "q_hens",
         [("Eggs", "egg.png"), ("Bread", "bread.png"), ("Cheese", "cheese.png"), ("Carrots", "carrot.png")], "a",
         "chicken.png"),
        ("Red", "Which one is a vegetable?", "Qual destes é um legume?", "q_vegetable",
         [("Banana", "banana.png"), ("Broccoli", "broccoli.png"), ("Cherries", "cherries.png"),
          ("Pear", "pear.png")], "b"),
        ("Red", "What is bread made from?", "De que é feito o pão?", "q_bread",
         [("Flour", ""), ("Milk", ""), ("Honey", ""), ("Cheese", "")], "a", "bread.png"),
        ("Events", "What do we put the candles on at a birthday party?",
         "Onde pomos as velas numa festa de anos?", "q_birthday",
         [("Pizza", "pizza.png"), ("Bread", "bread.png"), ("Cake", "cake.png"), ("Carrot", "carrot.png")], "c"),
        ("Events", "What do we carve into a lantern at Halloween?",
         "O que escavamos para fazer uma lanterna no Dia das Bruxas?", "q_halloween",
         [("A pumpkin", "pumpkin.png"), ("An apple", "apple.png"), ("A banana", "banana.png"),
          ("A lemon", "lemon.png")], "a"),
    ],
}

# Missing Object, per question: age group, scene look, the scene's pictures (at most six, in spot
# order), the one that goes missing, the file name, options (label, picture), correct letter.
MISSING_OBJECT = {
    "Shapes and Colours": [
        ("Blue", "shapes", ["circle", "star", "square", "triangle"], "star", "mo_shapes_star",
         [("Star", "star.png"), ("Circle", "circle.png"), ("Square", "square.png"), ("Triangle", "triangle.png")], "a"),
        ("Yellow", "shapes", ["triangle", "circle", "heart", "star"], "heart", "mo_shapes_heart",
         [("Star", "star.png"), ("Heart", "heart.png"), ("Circle", "circle.png"), ("Triangle", "triangle.png")], "b"),
    ],
    "Sky and Space": [
        ("Red", "sky", ["moon", "star", "earth", "rocket", "planet"], "rocket", "mo_sky_rocket",
         [("Moon", "moon.png"), ("Earth", "earth.png"), ("Rocket", "rocket.png"), ("Star", "star.png")], "c"),
        ("Events", "sky", ["rocket", "sun", "star", "earth", "planet"], "sun", "mo_sky_sun",
         [("Rocket", "rocket.png"), ("Star", "star.png"), ("Earth", "earth.png"), ("Sun", "sun.png")], "d"),
    ],
    "Animals": [
        ("Blue", "farm", ["cow", "duck", "pig", "chicken"], "duck", "mo_farm_duck",
         [("Cow", "cow.png"), ("Duck", "duck.png"), ("Pig", "pig.png"), ("Chicken", "chicken.png")], "b"),
        ("Yellow", "sea", ["fish", "octopus", "crab", "dolphin", "whale"], "dolphin", "mo_sea_dolphin",
         [("Whale", "whale.png"), ("Fish", "fish.png"), ("Crab", "crab.png"), ("Dolphin", "dolphin.png")], "d"),
        ("Red", "jungle", ["monkey", "elephant", "giraffe", "crocodile", "zebra", "snake"], "crocodile",
         "mo_jungle_crocodile",
         [("Elephant", "elephant.png"), ("Crocodile", "crocodile.png"), ("Snake", "snake.png"),
          ("Zebra", "zebra.png")], "b"),
    ],
    "Food and Fruit": [
        ("Blue", "kitchen", ["apple", "pear", "banana", "grapes"], "pear", "mo_fruit_pear",
         [("Pear", "pear.png"), ("Banana", "banana.png"), ("Apple", "apple.png"), ("Grapes", "grapes.png")], "a"),
        ("Yellow", "kitchen", ["bread", "cheese", "strawberry", "egg", "milk"], "egg", "mo_picnic_egg",
         [("Bread", "bread.png"), ("Cheese", "cheese.png"), ("Egg", "egg.png"), ("Strawberry", "strawberry.png")], "c"),
        ("Events", "party", ["cake", "balloon", "present", "party", "cupcake"], "present", "mo_party_present",
         [("Balloon", "balloon.png"), ("Cake", "cake.png"), ("Cupcake", "cupcake.png"), ("Present", "present.png")],
         "d"),
    ],
    "Numbers and Counting": [
        ("Red", "numbers", ["number_1", "number_2", "number_3", "number_4", "number_5"], "number_4", "mo_numbers_four",
         [("Two", "number_2.png"), ("Four", "number_4.png"), ("Five", "number_5.png"), ("Three", "number_3.png")], "b"),
        ("Blue", "numbers", ["number_6", "number_7", "number_8", "number_9"], "number_7", "mo_numbers_seven",
         [("Six", "number_6.png"), ("Eight", "number_8.png"), ("Seven", "number_7.png"), ("Nine", "number_9.png")],
         "c"),
    ],
}

# Magic Box, per question: age group, the picture in the box, voice file stem, tips (English,
# Portuguese), option labels, correct letter.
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
        ("Yellow", "number_5.png", "box_five",
         [("It is how many fingers there are on one hand.", "É o número de dedos de uma mão."),
          ("It comes after four.", "Vem depois do quatro.")],
         ["Two", "Five", "Eight", "Ten"], "b"),
    ],
    "Animals": [
        ("Blue", "cow.png", "box_cow",
         [("It says moo.", "Faz mu."), ("It gives us milk.", "Dá-nos leite.")],
         ["Cow", "Cat", "Duck", "Fish"], "a"),
        ("Yellow", "elephant.png", "box_elephant",
         [("It is very big and grey.", "É muito grande e cinzento."),
          ("It has a long trunk.", "Tem uma tromba comprida.")],
         ["Mouse", "Elephant", "Frog", "Bird"], "b"),
        ("Red", "turtle.png", "box_turtle",
         [("It carries its house on its back.", "Leva a casa às costas."),
          ("It is slow and has a shell.", "É lenta e tem uma carapaça.")],
         ["Rabbit", "Horse", "Turtle", "Dog"], "c"),
    ],
    "Food and Fruit": [
        ("Blue", "banana.png", "box_banana",
         [("It is long and yellow.", "É comprida e amarela."), ("Monkeys love to eat it.", "Os macacos adoram comê-la.")],
         ["Apple", "Grapes", "Lemon", "Banana"], "d"),
        ("Yellow", "watermelon.png", "box_watermelon",
         [("It is green outside and red inside.", "É verde por fora e vermelha por dentro."),
          ("It has many black seeds.", "Tem muitas sementes pretas.")],
         ["Watermelon", "Cherries", "Pear", "Carrot"], "a"),
        ("Events", "cake.png", "box_cake",
         [("We eat it at birthday parties.", "Comemo-lo nas festas de anos."),
          ("It has candles on top.", "Tem velas em cima.")],
         ["Pizza", "Cake", "Soup", "Bread"], "b"),
    ],
}

# Music Flow, per theme: the tunes of authoring/music/flow/ (whole tune and four pieces, in order).
MUSIC_FLOW = {
    "Animals": [("mary", "Mary Had a Little Lamb"), ("yankee_doodle", "Yankee Doodle")],
    "Food and Fruit": [("sunny_morning", "Sunny Morning")],
    "Sky and Space": [("row_your_boat", "Row, Row, Row Your Boat")],
    "Numbers and Counting": [("frere_jacques", "Frère Jacques")],
    "Shapes and Colours": [("little_train", "The Little Train")],
}

# Memory, per theme: the pictures of each board (up to six pairs).
MEMORY = {
    "Animals": [["cow", "pig", "duck", "sheep", "horse", "chicken"],
                ["elephant", "giraffe", "zebra", "monkey", "kangaroo", "bear"],
                ["fish", "octopus", "crab", "whale", "dolphin", "turtle"]],
    "Food and Fruit": [["apple", "banana", "grapes", "strawberry", "pear", "cherries"],
                       ["carrot", "broccoli", "tomato", "corn", "potato", "bread"]],
    "Sky and Space": [["sun", "moon", "star", "earth", "rocket", "cloud"]],
    "Shapes and Colours": [["circle", "square", "triangle", "star", "heart", "colour_green"]],
    "Numbers and Counting": [[f"number_{n}" for n in range(1, 7)]],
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


def make_workbooks(work):
    os.makedirs(XLS, exist_ok=True)
    quiz = {}
    for theme, questions in QUIZ.items():
        rows = quiz[theme] = []
        for group, en, pt, voice, options, correct, *image in questions:
            sound = speak("Quiz", voice, en, pt, work)
            row = {"Category": group, "Question Label": en, "Question Sound [en]": sound,
                   "Question Sound [pt]": sound, "Correct Answer": correct.upper(),
                   "Question Image": image[0] if image else ""}
            for x, (label, picture) in zip(LETTERS, options):
                row[f"Answer Label ({x})"] = label
                row[f"Answer Image ({x})"] = picture
            rows.append(row)
    save(os.path.join(XLS, "quiz.xlsx"), quiz_header(), quiz)

    # Every column, used or not: the workbooks are the authors' templates.
    header = (["Category", "Question Image", "Hidden Image", "Correct Answer"]
              + [f"Answer Label ({x})" for x in LETTERS] + [f"Answer Image ({x})" for x in LETTERS]
              + [f"Answer Sound ({x}) [en]" for x in LETTERS] + [f"Answer Sound ({x}) [pt]" for x in LETTERS])
    missing = {}
    for theme, questions in MISSING_OBJECT.items():
        rows = missing[theme] = []
        for group, _, _, _, name, options, correct in questions:
            row = {"Category": group, "Question Image": name + "_scene.jpg", "Hidden Image": name + "_object.png",
                   "Correct Answer": correct}
            for x, (label, picture) in zip(LETTERS, options):
                row[f"Answer Label ({x})"] = label
                row[f"Answer Image ({x})"] = picture
            rows.append(row)
    save(os.path.join(XLS, "missing_object.xlsx"), header, missing)

    header = (["Category", "Question Image"] + [f"Tip Label ({x})" for x in LETTERS]
              + [f"Tip Sound ({x}) [en]" for x in LETTERS] + [f"Tip Sound ({x}) [pt]" for x in LETTERS]
              + [f"Answer Label ({x})" for x in LETTERS] + [f"Answer Sound ({x}) [en]" for x in LETTERS]
              + [f"Answer Sound ({x}) [pt]" for x in LETTERS] + ["Correct Answer"])
    boxes = {}
    for theme, questions in MAGIC_BOX.items():
        rows = boxes[theme] = []
        for group, picture, voice, tips, options, correct in questions:
            row = {"Category": group, "Question Image": picture, "Correct Answer": correct}
            for x, (en, pt) in zip(LETTERS, tips):
                sound = speak("Magic Box", f"{voice}_tip_{x}", en, pt, work)
                row[f"Tip Label ({x})"] = en
                row[f"Tip Sound ({x}) [en]"] = sound
                row[f"Tip Sound ({x}) [pt]"] = sound
            for x, label in zip(LETTERS, options):
                row[f"Answer Label ({x})"] = label
            rows.append(row)
    save(os.path.join(XLS, "magic_box.xlsx"), header, boxes)

    header = (["Question Label", "Question Sound"] + [f"Answer Label ({x})" for x in LETTERS]
              + [f"Answer Sound ({x})" for x in LETTERS])
    flow = {}
    for theme, tunes in MUSIC_FLOW.items():
        rows = flow[theme] = []
        for name, title in tunes:
            _, _, pieces = make_music.parse(os.path.join(ROOT, "authoring", "music", "flow", name + ".abc"))
            files = [f"{name}.wav"] + [f"{name}_{i + 1}.wav" for i in range(4)]
            for sub, file in zip(["unknown"] + ["en"] * 4, files):
                if not os.path.exists(os.path.join(RESOURCES, "sound", "Music Flow", sub, file)):
                    sys.exit(f"{file} is missing: run authoring/music/make_music.py first")
            row = {"Question Label": f"Listen to {title}, then put its four pieces in order.",
                   "Question Sound": files[0]}
            for x, (label, _), file in zip(LETTERS, pieces, files[1:]):
                row[f"Answer Label ({x})"] = label
                row[f"Answer Sound ({x})"] = file
            rows.append(row)
    save(os.path.join(XLS, "music_flow.xlsx"), header, flow)

    header = [f"Image ({x})" for x in "abcdef"]
    save(os.path.join(XLS, "memory.xlsx"), header,
         {theme: [{f"Image ({x})": f"{picture}.png" for x, picture in zip("abcdef", board)} for board in boards]
          for theme, boards in MEMORY.items()})


def find_author(given):
    if given:
        return given
    found = sorted(glob.glob(os.path.join(ROOT, "build", "*", "bin", "quizroom-author")), key=os.path.getmtime)
    if not found:
        sys.exit("quizroom-author is not built: build it, or give its path")
    return found[-1]


def import_catalogue(author):
    # Run from the repository root with the relative folder "Assets", so no machine path ends up
    # in the catalogue.
    workbooks = [("--quiz", "quiz"), ("--missing-object", "missing_object"), ("--magic-box", "magic_box"),
                 ("--music-flow", "music_flow"), ("--memory", "memory")]
    args = [author, "import", "--app-data", "Assets"]
    for flag, name in workbooks:
        args += [flag, os.path.join("authoring", "xls", name)]
    # --media: the shipped pictures and sounds are checked against what the rows name.
    args += ["--media", "assets", "--out", os.path.join("assets", "Resources", "InternalGameData.json")]
    subprocess.run(args, cwd=ROOT, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--emoji", help="the unpacked fluentui-emoji package (else $FLUENT_EMOJI_DIR)")
    parser.add_argument("--sheet", help="also write a contact sheet PNG of every picture")
    parser.add_argument("author", nargs="?", help="path of quizroom-author (else the newest under build/)")
    args = parser.parse_args()
    tools.need("rsvg-convert", "convert", "sox", "espeak-ng", *(["montage"] if args.sheet else []))
    root = tools.emoji_root(args.emoji)
    author = find_author(args.author)
    with tempfile.TemporaryDirectory() as work:
        pictures = make_pictures(root, work) + make_scenes(root, work)
        make_workbooks(work)
    import_catalogue(author)
    if args.sheet:
        tools.run("montage", *pictures, "-tile", "12x", "-geometry", "128x128+4+4", "-background", "#8a8f99",
                  args.sheet)


if __name__ == "__main__":
    main()
