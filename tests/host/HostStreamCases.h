#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace vrex::test
{
    /** A stream a host test runs the plug-in at. */
    struct HostStreamCase
    {
        double sampleRate;
        int blockSize;
    };

    inline void PrintTo (const HostStreamCase& c, std::ostream* os)
    {
        *os << c.sampleRate << " Hz, blocks of " << c.blockSize;
    }

    /** The rates and block sizes every plug-in format must pass audio through unchanged at. */
    inline auto hostStreamCases()
    {
        return ::testing::Values (HostStreamCase { 44100.0, 1 }, HostStreamCase { 44100.0, 64 },
                                  HostStreamCase { 44100.0, 512 }, HostStreamCase { 44100.0, 4096 },
                                  HostStreamCase { 48000.0, 1 }, HostStreamCase { 48000.0, 64 },
                                  HostStreamCase { 48000.0, 512 }, HostStreamCase { 48000.0, 4096 });
    }

    /** Several full blocks of the largest size and a partial one. */
    inline constexpr int hostStreamLength = 3 * 4096 + 17;

    /** Sample i of the test sine: 997 Hz at -6 dBFS on the left, inverted on the right. */
    inline float testSineSample (double sampleRate, int channel, int i)
    {
        constexpr double frequency = 997.0, gain = 0.5;
        const auto value = gain * std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);
        return static_cast<float> (channel == 0 ? value : -value);
    }
}
