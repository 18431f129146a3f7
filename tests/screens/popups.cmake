# The confirmation popup.
quizroom_test(screens_popups_tests
  SOURCES
    popup_confirmation_test.cpp
  LINKS quizroom_screens)
