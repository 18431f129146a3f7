# The server records, the update check and the content download, against a loopback server.
quizroom_test(content_sync_tests
  SOURCES
    server_records_test.cpp
    sync_check_test.cpp
    sync_download_test.cpp
    sync_loading_test.cpp
  LINKS quizroom_content quizroom_net_test_server)

# quizroom-sync end to end (the program is built only with the scenes layer).
if(TARGET quizroom-sync)
  quizroom_test(content_sync_tool_tests
    SOURCES
      sync_tool_test.cpp
    LINKS quizroom_content quizroom_net_test_server)
  add_dependencies(content_sync_tool_tests quizroom-sync)
endif()
