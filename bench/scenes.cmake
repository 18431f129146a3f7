# Benchmarks of the game scene's menus: start-up to the first frame, and frame time per screen.
quizroom_bench(bench_scenes_menu
  SOURCES scenes_menu_bench.cpp
  LINKS quizroom_scenes)

# The playing screen: a frame of a question with four picture options, and the frame it appears on.
quizroom_bench(bench_scenes_play
  SOURCES scenes_play_bench.cpp
  LINKS quizroom_scenes)
