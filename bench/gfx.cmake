# Benchmarks of the gfx area: frame time on the software renderer, against the same SDL calls
# issued straight to SDL.
quizroom_bench(bench_gfx_render
  SOURCES gfx_render_bench.cpp ${PROJECT_SOURCE_DIR}/src/app/gallery.cpp
  LINKS quizroom_scenes quizroom_platform_gfx)
