/*
 * Synthesises the signal sample by sample in double precision, summing a sweep, a thump and a
 * click, and converts to float only when storing the sum.
 */
#include "TestSignal.h"

#include <cmath>

namespace vrex::hosting
{
    juce::AudioBuffer<float> makeTestSignal (double sampleRate, double seconds)
    {
        constexpr double startHz = 20.0, endHz = 20000.0;
        constexpr double sweepGain = 0.5;            // -6 dBFS
        constexpr double burstInterval = 0.5;        // seconds between bursts
        constexpr double thumpHz = 60.0, thumpDecay = 18.0, clickDecay = 400.0;
        constexpr double thumpGain = 0.35, clickGain = 0.15;

        const auto numSamples = static_cast<int> (std::lround (sampleRate * seconds));
        juce::AudioBuffer<float> buffer (2, numSamples);
        juce::Random noise (0x5eed);

        // Exponential sweep: phase(t) = 2 pi f0 T / ln(f1/f0) * (exp(t/T * ln(f1/f0)) - 1).
        const auto sweepRate = std::log (endHz / startHz);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = i / sampleRate;
            // The phase is the integral of the rising frequency, which keeps the sweep continuous;
            // halfway through it has reached 20 * sqrt(1000), about 632 Hz.
            const auto phase = juce::MathConstants<double>::twoPi * startHz * seconds / sweepRate
                             * (std::exp (t / seconds * sweepRate) - 1.0);
            // Restarts at every burst: t = 1.2 gives 0.2. The thump's sine then starts from zero,
            // so its onset has no jump.
            const auto sinceBurst = std::fmod (t, burstInterval);
            const auto thump = thumpGain * std::exp (-thumpDecay * sinceBurst)
                             * std::sin (juce::MathConstants<double>::twoPi * thumpHz * sinceBurst);
            const auto click = clickGain * std::exp (-clickDecay * sinceBurst) * (2.0 * noise.nextDouble() - 1.0);
            // The gains add up to 0.5 + 0.35 + 0.15 = 1, so the sum stays within full scale.
            const auto sample = static_cast<float> (sweepGain * std::sin (phase) + thump + click);

            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, sample);
        }

        return buffer;
    }
}
