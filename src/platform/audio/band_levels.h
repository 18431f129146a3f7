#pragma once

#include <vector>

#include "platform/audio/audio_source.h"

// Magnitude spectrum of `signal` (2 × bands samples, oldest first) after `window`: `bands` values,
// normalised so that a sine of amplitude A centred on a band reads about A there.
std::vector<float> MagnitudeSpectrum(const std::vector<float>& signal, int bands, FFTWindow window);
bool IsSpectrumSize(int bands);
