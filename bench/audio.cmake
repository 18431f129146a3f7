# Benchmarks of the audio area.
quizroom_bench(bench_audio_mixer SOURCES audio_mixer_bench.cpp LINKS quizroom_platform_audio)
