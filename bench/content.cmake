# Benchmarks of the content area. The loopback server comes with the tests.
if(TARGET quizroom_net_test_server)
  quizroom_bench(bench_content_sync SOURCES content_sync_bench.cpp
    LINKS quizroom_content quizroom_net_test_server)
endif()
