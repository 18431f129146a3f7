# Mini-games: the mini-game screen base, one folder per mini-game, and the tool tips.
list(APPEND GAME_SOURCES
  minigames/gui_mini_game.cpp
  minigames/magic_box/gui_mini_game_mistery_box.cpp
  minigames/memory_game/gui_mini_game_memory.cpp
  minigames/missing_object/gui_mini_game_hidden_object.cpp
  minigames/music_flow/gui_mini_game_music_flow.cpp
  minigames/quiz/gui_mini_game_quiz.cpp)
