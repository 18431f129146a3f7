# The setup screens: a frame of the game configuration, the team cards and the roulette mid-spin.
quizroom_bench(bench_setup_screens
  SOURCES setup_screens_bench.cpp
  LINKS quizroom_scenes)
