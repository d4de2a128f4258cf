#pragma once

#include <cmath>
#include <complex>
#include <vector>

#include "engine/analysis/ZRKFFT.h"

namespace vrex::test
{
    /** Runs numSamples through a stereo filter: a unit impulse on both channels first, then silence. */
    template <typename ProcessStereo>
    void recordImpulseResponse (ProcessStereo&& process, int numSamples, std::vector<float>& left, std::vector<float>& right)
    {
        left.assign (static_cast<size_t> (numSamples), 0.0f);
        right.assign (static_cast<size_t> (numSamples), 0.0f);
        left[0] = 1.0f;
        right[0] = 1.0f;

        for (size_t i = 0; i < left.size(); ++i)
            process (left[i], right[i]);
    }

    /** The discrete-time Fourier transform of a recorded impulse response at one frequency, in double. */
    inline std::complex<double> measureResponse (const std::vector<float>& impulseResponse, double frequency, double sampleRate)
    {
        const auto w = 2.0 * 3.141592653589793 * frequency / sampleRate;
        std::complex<double> sum;

        for (size_t n = 0; n < impulseResponse.size(); ++n)
            sum += static_cast<double> (impulseResponse[n]) * std::polar (1.0, -w * static_cast<double> (n));

        return sum;
    }

    /** The spectrum of an impulse response of power-of-two length through our real FFT: bins 0 ... N/2. */
    inline std::vector<std::complex<float>> spectrumOf (std::vector<float> impulseResponse)
    {
        const auto size = static_cast<int> (impulseResponse.size());
        const ZRKFFT fft (static_cast<int> (std::lround (std::log2 (size))));
        fft.performForwardOrdered (impulseResponse.data());

        std::vector<std::complex<float>> bins (static_cast<size_t> (size / 2 + 1));
        bins.front() = { impulseResponse[0], 0.0f };
        bins.back() = { impulseResponse[1], 0.0f };

        for (size_t k = 1; k + 1 < bins.size(); ++k)
            bins[k] = { impulseResponse[2 * k], impulseResponse[2 * k + 1] };

        return bins;
    }

    /**
        Magnitudes of the fourth-order Linkwitz-Riley lowpass and highpass (squared Butterworth
        through the bilinear transform): 1 / (1 + t^4) and t^4 / (1 + t^4) with t the ratio of the
        prewarped frequencies.
    */
    inline double linkwitzRileyLowpass (double frequency, double crossover, double sampleRate)
    {
        const auto t = std::tan (3.141592653589793 * frequency / sampleRate) / std::tan (3.141592653589793 * crossover / sampleRate);
        return 1.0 / (1.0 + std::pow (t, 4.0));
    }

    inline double linkwitzRileyHighpass (double frequency, double crossover, double sampleRate)
    {
        return 1.0 - linkwitzRileyLowpass (frequency, crossover, sampleRate);
    }

    inline double toDecibels (double magnitude) { return 20.0 * std::log10 (magnitude); }
}
