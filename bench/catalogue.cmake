# Benchmarks of the catalogue area: quizroom_bench(...)
