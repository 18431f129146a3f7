# quizroom_test(content_loading_tests ...)
