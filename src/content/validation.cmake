# Record validation and media paths.
list(APPEND CONTENT_SOURCES
  record_validation.cpp
  util_xls.cpp)
list(APPEND CONTENT_LINKS
  quizroom_catalogue)
