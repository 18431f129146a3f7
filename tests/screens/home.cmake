# The screens around the game and the character table.
quizroom_test(screens_home_tests
  SOURCES
    characters_test.cpp
    home_test.cpp
  LINKS quizroom_screens)
