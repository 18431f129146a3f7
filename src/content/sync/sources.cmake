# Server records, the update check, the content download, the loading scene's download manager
# and the download screens' controller.
list(APPEND CONTENT_SOURCES
  sync/check_network.cpp
  sync/download_manager.cpp
  sync/download_manager_download.cpp
  sync/download_manager_sync.cpp
  sync/download_ui_manager.cpp
  sync/server_records.cpp
  sync/storage_path.cpp)
list(APPEND CONTENT_LINKS
  quizroom_catalogue
  quizroom_support
  quizroom_platform_net
  quizroom_platform_gfx
  quizroom_screens)
