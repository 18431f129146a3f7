# Media file loading, the MP3 converter and the download screens.
quizroom_test(content_loading_tests
  SOURCES
    download_ui_manager_test.cpp
    loading_file_test.cpp
  LINKS quizroom_content PkgConfig::SDL2_IMAGE)
