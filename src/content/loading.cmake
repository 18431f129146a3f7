# Media file loading, the MP3 converter of the authoring tools and the download screens.
list(APPEND CONTENT_SOURCES
  download_ui_manager.cpp
  loading_file.cpp
  sound_converter.cpp)
list(APPEND CONTENT_LINKS
  quizroom_audio
  quizroom_catalogue
  quizroom_support
  quizroom_platform_audio
  quizroom_platform_gfx)
