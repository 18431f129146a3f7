# Benchmarks of the gameplay area: quizroom_bench(...)
