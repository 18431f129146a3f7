# Record validation and media paths.
quizroom_test(content_validation_tests
  SOURCES validation_test.cpp
  LINKS quizroom_content)
