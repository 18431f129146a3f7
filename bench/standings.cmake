# Benchmarks of the standings: a frame of each standings scene and of the podium, drawn.
quizroom_bench(bench_standings SOURCES standings_bench.cpp LINKS quizroom_scenes)
