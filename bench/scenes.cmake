# Benchmarks of the game scene's menus: start-up to the first frame, and frame time per screen.
quizroom_bench(bench_scenes_menu
  SOURCES scenes_menu_bench.cpp
  LINKS quizroom_scenes)
