/*
 * Turns a block of samples into one magnitude per band: the samples are weighted by a window,
 * transformed, and the lower half of the result is scaled by the sum of the weights. The transform
 * needs a power-of-two length, which MagnitudeSpectrum does not check itself; callers ask
 * IsSpectrumSize first.
 */
#include "platform/audio/band_levels.h"

#include <cmath>
#include <complex>
#include <numbers>

// A power of two has a single bit set, so clearing its lowest set bit leaves zero: 64 & 63 is 0,
// but 96 & 95 is 64.
bool IsSpectrumSize(int bands) { return bands >= 64 && bands <= 8192 && (bands & (bands - 1)) == 0; }

namespace {

float Window(FFTWindow window, int i, int n) {
    const double x = 2 * std::numbers::pi * i / (n - 1);
    switch (window) {
        case FFTWindow::Rectangular: return 1;
        case FFTWindow::Triangle: return static_cast<float>(1 - std::abs((i - (n - 1) / 2.0) / ((n - 1) / 2.0)));
        case FFTWindow::Hamming: return static_cast<float>(0.54 - 0.46 * std::cos(x));
        case FFTWindow::Hanning: return static_cast<float>(0.5 - 0.5 * std::cos(x));
        case FFTWindow::Blackman: return static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x));
        case FFTWindow::BlackmanHarris:
            return static_cast<float>(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                                      0.01168 * std::cos(3 * x));
    }
    return 1;
}

// In-place iterative radix-2 FFT; the size is a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting from the top bit down: for n = 8,
    // index 1 trades with 4 and 3 with 6. Testing i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of len / 2 into one of len, in place, until one covers the
    // whole array.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace

std::vector<float> MagnitudeSpectrum(const std::vector<float>& signal, int bands, FFTWindow window) {
    const int n = 2 * bands;
    std::vector<std::complex<double>> a(static_cast<size_t>(n));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        float w = Window(window, i, n);
        sum += w;
        // A signal shorter than n is padded with zeros.
        a[static_cast<size_t>(i)] =
            static_cast<double>(w) * (i < static_cast<int>(signal.size()) ? signal[static_cast<size_t>(i)] : 0.0f);
    }
    Fft(a);
    std::vector<float> out(static_cast<size_t>(bands));
    // A real sine splits evenly between band k and its mirror n - k, hence the factor 2:
    // unweighted, amplitude A gives A × n / 2 here, and 2 × that / n is A.
    for (int k = 0; k < bands; ++k)
        out[static_cast<size_t>(k)] = static_cast<float>(2 * std::abs(a[static_cast<size_t>(k)]) / sum);
    return out;
}
