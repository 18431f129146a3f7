# Record validation and media paths.
list(APPEND CONTENT_SOURCES
  validation/record_validation.cpp
  validation/util_xls.cpp)
list(APPEND CONTENT_LINKS
  quizroom_catalogue)
