# quizroom_test(screens_popups_tests ...)
