# Benchmarks of the net area, against the loopback server of testkit/.
quizroom_bench(bench_net_download SOURCES net_download_bench.cpp
  LINKS quizroom_platform_net quizroom_net_test_server CURL::libcurl)
