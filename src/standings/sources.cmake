# Standings: the progress screen between questions, its scenes and the podium.
list(APPEND GAME_SOURCES
  standings/gui_screen_progress.cpp)
