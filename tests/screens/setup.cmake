# The setup screens (game configuration, tool tips, team configuration, roulette) in the real game
# scene, driven like a teacher would.
quizroom_test(screens_setup_tests
  SOURCES
    setup/game_config_test.cpp
    setup/roulette_test.cpp
    setup/setup_fixture.h
    setup/team_config_test.cpp
    setup/tool_tip_test.cpp
  LINKS quizroom_scenes)
