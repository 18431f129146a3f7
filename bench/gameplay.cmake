# Benchmarks of the gameplay area.
quizroom_bench(bench_gameplay SOURCES gameplay_planning_bench.cpp LINKS quizroom_game)
