# Server records, the update check, the content download and the loading scene's download manager.
list(APPEND CONTENT_SOURCES
  check_network.cpp
  download_manager.cpp
  download_manager_download.cpp
  download_manager_sync.cpp
  server_records.cpp
  storage_path.cpp)
list(APPEND CONTENT_LINKS
  quizroom_catalogue
  quizroom_support
  quizroom_platform_net
  quizroom_platform_gfx
  quizroom_screens)
