# quizroom_test(content_sync_tests ...)
