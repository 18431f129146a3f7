# The confirmation popup.
list(APPEND SCREENS_SOURCES
  popup_confirmation.cpp)
list(APPEND SCREENS_LINKS
  quizroom_audio
  quizroom_platform_gfx)
