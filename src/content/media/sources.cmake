# Media file loading and the MP3 converter of the authoring tools.
list(APPEND CONTENT_SOURCES
  media/loading_file.cpp
  media/sound_converter.cpp)
list(APPEND CONTENT_LINKS
  quizroom_audio
  quizroom_catalogue
  quizroom_support
  quizroom_platform_audio
  quizroom_platform_gfx)
