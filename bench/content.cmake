# Benchmarks of the content area, against the loopback server of testkit/.
quizroom_bench(bench_content_sync SOURCES content_sync_bench.cpp
  LINKS quizroom_content quizroom_net_test_server)
