# Gameplay: the records of a game, its planning, the walk through the plan and the playing screen's
# controller.
list(APPEND GAME_SOURCES
  gameplay/gameplay_manager.cpp
  gameplay/gui_screen_mini_game.cpp
  gameplay/match_planning.cpp)
