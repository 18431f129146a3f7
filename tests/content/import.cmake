# quizroom_test(content_import_tests ...)
