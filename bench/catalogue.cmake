# Benchmarks of the catalogue area.
quizroom_bench(bench_catalogue SOURCES catalogue_startup_bench.cpp LINKS quizroom_catalogue)
