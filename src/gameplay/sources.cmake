# Gameplay: the records of a game, its planning, the walk through the plan and the playing screen's
# controller with its timer and event lines.
list(APPEND GAME_SOURCES
  gameplay/gameplay_manager.cpp
  gameplay/gui_screen_mini_game.cpp
  gameplay/match_planning.cpp
  gameplay/play_events.cpp
  gameplay/timer_behaviour.cpp)
