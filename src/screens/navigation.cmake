# The screen manager and the screen base that the gameplay flow reaches.
list(APPEND SCREENS_SOURCES
  gui_screen_manager.cpp)
list(APPEND SCREENS_LINKS
  quizroom_platform
  quizroom_platform_gfx
  quizroom_audio
  quizroom_support)
