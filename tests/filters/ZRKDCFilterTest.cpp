/*
 * Checks ZRKDCFilter, a stereo first-order high-pass, against an independent double-precision
 * model of the same filter. The model supplies expected coefficients, the gain at a frequency and
 * the decay of a step, while the filter is driven through its sample and block calls. Further
 * tests cover what reset and prepare do to the running state, and what happens when NaN or
 * infinity enters the recursion. Both processing calls overwrite their arguments, so inputs are
 * rebuilt or copied before each use.
 */
#include <gtest/gtest.h>

#include "filters/ZRKDCFilter.h"

namespace
{
    // The cutoff is assigned before prepare, after which the tests read the finished coefficients.
    std::unique_ptr<ZRKDCFilter> makeFilter (float sampleRate, float cutoff = 5.0f)
    {
        auto filter = std::make_unique<ZRKDCFilter>();
        filter->cutoffHz = cutoff;
        filter->prepare (sampleRate, 512.0f);
        return filter;
    }

    /** The first-order high-pass, in double precision: b0 = 1/(1 + t), a1 = (t - 1)/(t + 1). */
    struct Design
    {
        // The tangent prewarps the cutoff, so the bilinear transform puts the -3 dB point exactly
        // there. For 5 Hz at 44100 Hz, t is about 0.000356 and b0 about 0.999644.
        Design (double rate, double cutoff) : t (std::tan (juce::MathConstants<double>::pi * cutoff / rate)) {}

        double b0() const { return 1.0 / (1.0 + t); }
        double a1() const { return (t - 1.0) / (t + 1.0); }

        // Evaluates b0 (1 - z^-1) / (1 + a1 z^-1) on the unit circle. The numerator is zero at 0
        // Hz, so the result there is minus infinity rather than a usable level.
        double magnitudeDb (double frequency, double rate) const
        {
            const auto w = juce::MathConstants<double>::twoPi * frequency / rate;
            const std::complex<double> z1 = std::polar (1.0, -w);
            return 20.0 * std::log10 (std::abs (b0() * (1.0 - z1) / (1.0 + a1() * z1)));
        }

        double t;
    };
}

TEST (ZRKDCFilter, CoefficientsOfTheFiveHertzHighPass)
{
    struct Case { float rate; double b0; double a1; };
    // The literals at the first two rates tie the test to fixed numbers, so an error shared by the
    // filter and Design would still show.
    const Case cases[] { { 44100.0f, 0.99964392, -0.99928784 }, { 48000.0f, 0.99967289, -0.99934578 },
                         { 88200.0f, Design (88200.0, 5.0).b0(), Design (88200.0, 5.0).a1() },
                         { 96000.0f, Design (96000.0, 5.0).b0(), Design (96000.0, 5.0).a1() } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        const auto filter = makeFilter (c.rate);
        // The raw array holds b0, b1, a1; a0 is normalised to one and not stored.
        const auto* raw = filter->coefficients->getRawCoefficients();
        EXPECT_NEAR (raw[0], c.b0, 1e-7);
        EXPECT_NEAR (raw[1], -c.b0, 1e-7);
        EXPECT_NEAR (raw[2], c.a1, 1e-7);
        // These compare pointers: both channels must refer to the one coefficient object, not to
        // equal copies.
        EXPECT_EQ (filter->left.coefficients, filter->coefficients);
        EXPECT_EQ (filter->right.coefficients, filter->coefficients);
    }
}

TEST (ZRKDCFilter, TwentyHertzLosesAQuarterDecibel)
{
    for (const auto rate : { 44100.0f, 48000.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        auto filter = makeFilter (rate);
        // Two seconds are run and only the second one is measured. The filter's time constant is
        // about 32 ms, so the start-up transient has died out by then.
        const auto numSamples = (int) rate * 2;
        float peak = 0.0f;

        for (int i = 0; i < numSamples; ++i)
        {
            auto left = (float) std::sin (juce::MathConstants<double>::twoPi * 20.0 * i / rate), right = left;
            filter->processStereo (left, right);
            if (i > numSamples / 2)
                peak = std::max (peak, std::abs (left));
        }

        const auto measuredDb = 20.0 * std::log10 (peak);
        EXPECT_NEAR (measuredDb, Design (rate, 5.0).magnitudeDb (20.0, rate), 0.01);
        // At four times the cutoff the gain is 4 / sqrt (17), about 0.970 or -0.26 dB.
        EXPECT_NEAR (measuredDb, -0.26, 0.01);
    }
}

TEST (ZRKDCFilter, ConstantInputDecaysWithTheFilterTimeConstant)
{
    auto filter = makeFilter (44100.0f);
    const Design design (44100.0, 5.0);

    // The step response of b0 (1 - z^-1) / (1 + a1 z^-1) is b0 (-a1)^n.
    for (int n = 0; n <= 8820; ++n)
    {
        auto left = 1.0f, right = -0.5f;
        filter->processStereo (left, right);

        // 2205 samples are 50 ms at this rate. The expected left value falls from about 0.9996 at
        // n = 0 to about 0.208 at n = 2205.
        if (n % 2205 == 0)
        {
            const auto expected = design.b0() * std::pow (-design.a1(), n);
            EXPECT_NEAR (left, expected, 1e-4) << "sample " << n;
            // The right input is the left one times -0.5, so a linear filter with separate channel
            // states must keep that ratio.
            EXPECT_NEAR (right, -0.5 * expected, 1e-4) << "sample " << n;
        }
    }
}

TEST (ZRKDCFilter, PrepareAndResetClearTheState)
{
    auto filter = makeFilter (44100.0f);
    // Holding this reference keeps the old object alive, so a new one cannot reuse its address and
    // the later inequality means something.
    auto coefficients = filter->coefficients;

    for (int i = 0; i < 100; ++i)
    {
        auto l = 1.0f, r = 1.0f;
        filter->processStereo (l, r);
    }

    filter->reset();
    EXPECT_EQ (filter->coefficients, coefficients);
    // Silence into a cleared filter gives exactly zero; state left from the hundred ones would
    // give a decaying tail.
    auto left = 0.0f, right = 0.0f;
    filter->processStereo (left, right);
    EXPECT_EQ (left, 0.0f);
    EXPECT_EQ (right, 0.0f);

    for (int i = 0; i < 100; ++i)
    {
        auto l = 1.0f, r = 1.0f;
        filter->processStereo (l, r);
    }

    filter->prepare (48000.0f, 512.0f);
    // Unlike reset, prepare also installs a new coefficient object.
    EXPECT_NE (filter->coefficients, coefficients);
    left = 0.0f;
    right = 0.0f;
    filter->processStereo (left, right);
    EXPECT_EQ (left, 0.0f);
    EXPECT_EQ (right, 0.0f);
}

TEST (ZRKDCFilter, BlocksGiveWhatSingleSamplesGiveNonFiniteOnesIncluded)
{
    auto byBlock = makeFilter (48000.0f);
    auto bySample = makeFilter (48000.0f);
    std::vector<float> left (300), right (300);

    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.3f + 0.5f * (float) std::sin (0.01 * (double) i);
        right[i] = -0.2f + 0.4f * (float) std::sin (0.023 * (double) i);
    }

    // The bad values fall in different blocks and on different channels: left in the first hundred
    // samples, right in the second.
    left[17] = std::numeric_limits<float>::quiet_NaN();
    right[140] = std::numeric_limits<float>::infinity();
    auto blockLeft = left, blockRight = right;

    for (size_t start = 0; start < left.size(); start += 100)
        byBlock->processBlock (blockLeft.data() + start, blockRight.data() + start, 100);

    for (size_t i = 0; i < left.size(); ++i)
    {
        bySample->processStereo (left[i], right[i]);
        // NaN never compares equal to itself, so this exact match also requires a finite or
        // infinite output at the bad sample.
        ASSERT_EQ (blockLeft[i], left[i]) << i;
        ASSERT_EQ (blockRight[i], right[i]) << i;
    }
}

TEST (ZRKDCFilter, NonFiniteSamplesDoNotPoisonTheState)
{
    auto filter = makeFilter (44100.0f);
    std::vector<float> left (64, 0.25f), right (64, 0.25f);
    left[10] = std::numeric_limits<float>::quiet_NaN();
    right[11] = -std::numeric_limits<float>::infinity();
    filter->processBlock (left.data(), right.data(), 64);

    // Checking on to the end matters because a recursive filter would carry one NaN into the
    // samples after it.
    for (size_t i = 0; i < 64; ++i)
    {
        ASSERT_TRUE (std::isfinite (left[i])) << i;
        ASSERT_TRUE (std::isfinite (right[i])) << i;
    }
}
