#!/usr/bin/env python3
"""Makes the spoken tutorials of the mini-games and the instructions of the Missing Object and
Magic Box screens, in English and Portuguese, with espeak-ng: mono 16 kHz WAV files under
assets/Resources/sound/tutorial/<en|pt>/. The texts are the ones the playing screen shows
(src/scenes/minigames/*.cpp); change both together.

    python3 authoring/sound/make_tutorials.py
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import tools  # noqa: E402

RATE = 16000
VOICES = {"en": "en-gb", "pt": "pt"}

# name: (English, Portuguese)
TEXTS = {
    "quiz": ("Listen to the question and look at the answers. Talk with your team, then say which one is right!",
             "Ouve a pergunta e olha para as respostas. Fala com a tua equipa e diz qual é a certa!"),
    "missing": ("Look hard at the picture. The screen goes dark and one thing disappears. What is missing?",
                "Olha bem para a imagem. O ecrã escurece e uma coisa desaparece. O que falta?"),
    "box": ("Something is hiding in the magic box! Listen to the tips and guess what it is.",
            "Há uma coisa escondida na caixa mágica! Ouve as pistas e adivinha o que é."),
    "flow": ("Listen to the whole song, then to its four pieces. Which piece comes first, second, third and last? "
             "Say the order of the symbols!",
             "Ouve a música inteira e depois as suas quatro partes. Qual vem primeiro, em segundo, em terceiro e no "
             "fim? Diz a ordem dos símbolos!"),
    "memory": ("Remember the pictures! Then the cards turn over and one picture shows again. Which coloured card "
               "hides its twin?",
               "Memoriza as imagens! Depois as cartas viram-se e uma imagem aparece outra vez. Que carta colorida "
               "esconde o seu par?"),
    "label_missing": ("What is missing?", "O que falta?"),
    "label_box": ("What is in the magic box?", "O que está na caixa mágica?"),
}


def main():
    tools.need("espeak-ng", "sox")
    with tempfile.TemporaryDirectory() as work:
        for name, texts in TEXTS.items():
            for language, text in zip(("en", "pt"), texts):
                folder = os.path.join(tools.RESOURCES, "sound", "tutorial", language)
                os.makedirs(folder, exist_ok=True)
                raw = os.path.join(work, "voice.wav")
                tools.run("espeak-ng", "-v", VOICES[language], "-s", "145", "-w", raw, text)
                out = os.path.join(folder, name + ".wav")
                # Mono 16 kHz without the silence espeak-ng puts around a sentence.
                tools.run("sox", "-R", raw, *tools.sox_out(RATE), out, "gain", "-3", "rate", RATE,
                          "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
                          "pad", "0.05", "0.1", "gain", "-n", "-2")
                tools.check_wav(out, RATE)
                print(out)


if __name__ == "__main__":
    main()
