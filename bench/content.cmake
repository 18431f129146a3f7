# Benchmarks of the content area: quizroom_bench(...)
