# Benchmarks of the gfx area: quizroom_bench(...)
