# The screens around the game: introduction, home, the settings and the credits popups.
list(APPEND SCREENS_SOURCES
  gui_screen_app_config.cpp
  gui_screen_credits.cpp
  gui_screen_home.cpp
  gui_screen_introduction.cpp)
list(APPEND SCREENS_LINKS
  quizroom_audio
  quizroom_catalogue
  quizroom_platform)
