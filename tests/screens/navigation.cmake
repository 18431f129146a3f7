# quizroom_test(screens_navigation_tests ...)
