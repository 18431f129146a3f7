# quizroom_test(content_validation_tests ...)
