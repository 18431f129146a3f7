# Benchmarks of the screen kit: the drawing walk with nested sorting orders, and what keyboard
# navigation asks of the tree on a key press.
quizroom_bench(bench_kit
  SOURCES kit_bench.cpp
  LINKS quizroom_platform_gfx)
