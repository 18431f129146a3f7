# Benchmarks of the audio area: quizroom_bench(...)
