# Tests of the screen manager and the screen base.
quizroom_test(screens_navigation_tests
  SOURCES
    gui_screen_manager_test.cpp
    scene_driver_test.cpp
  LINKS quizroom_screens)
