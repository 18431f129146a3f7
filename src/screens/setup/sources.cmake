# The setup screens: game configuration (with the tool tips of its mini-game choices), team
# configuration and the roulette. They write the game's settings and call back into play.
list(APPEND GAME_SOURCES
  screens/setup/gui_screen_game_config.cpp
  screens/setup/gui_screen_roulette.cpp
  screens/setup/gui_screen_team_config.cpp
  screens/setup/tool_tip.cpp)
