quizroom_test(content_import_tests
  SOURCES
    workbook_test.cpp
  LINKS
    quizroom_content)
