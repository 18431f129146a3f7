# Benchmarks of the net area. The loopback server comes with the tests.
if(TARGET quizroom_net_test_server)
  quizroom_bench(bench_net_download SOURCES net_download_bench.cpp
    LINKS quizroom_platform_net quizroom_net_test_server CURL::libcurl)
endif()
