# The character table and the team group widget.
list(APPEND SCREENS_SOURCES
  gui_data.cpp
  gui_team_group.cpp)
list(APPEND SCREENS_LINKS
  quizroom_platform_gfx)
