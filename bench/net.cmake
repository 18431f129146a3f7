# Benchmarks of the net area: quizroom_bench(...)
