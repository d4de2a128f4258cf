/*
 * Checks the single-stage and double-stage filters of ZRKMultiFilter by measurement and by their
 * coefficients. The usual sequence is prepare, setParameters, settle and then a check:
 * setParameters stores targets, and the samples that settle runs carry the smoothed values there
 * and get the coefficients designed. Expected values come from known magnitudes, compared with a
 * measured impulse response, or from the separate lowpass formula in referenceLowpass. The tests
 * for clamping, smoothing, invalid types and low Q values also read the filter's smoothed values
 * and coefficients directly.
 */
#include <gtest/gtest.h>

#include "filters/ZRKMultiFilter.h"
#include "support/FilterMeasurement.h"

namespace
{
    constexpr float multiFilterRate = 44100.0f;
    constexpr float butterworth = 0.70710677f;
    constexpr int multiFilterRampLength = 255;  // samples at 44.1 kHz

    // Silence moves the ramps without filling the filter states, so a measurement can follow
    // directly. The default of 510 samples is two ramps; one sample is enough with smoothing off.
    template <typename Filter>
    void settle (Filter& filter, int numSamples = 2 * multiFilterRampLength)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            auto left = 0.0f, right = 0.0f;
            filter.processSample (left, right);
        }
    }

    /** Impulse response of a filter settled at the given settings (left channel). */
    template <typename Filter>
    std::vector<float> impulseResponseOf (Filter& filter, int numSamples = 16384)
    {
        std::vector<float> left, right;
        vrex::test::recordImpulseResponse ([&filter] (float& l, float& r) { filter.processSample (l, r); },
                                           numSamples, left, right);
        return left;
    }

    /** The bilinear Butterworth-family lowpass with an exact tangent, in double precision. */
    ZRKIIRFilter::Coefficients referenceLowpass (double frequency, double q, double sampleRate = multiFilterRate)
    {
        // At a quarter of the sample rate with Q 0.7071 the tangent and k are 1, so n = 1 / 3.4142
        // = 0.2929, a1 = 0 and a2 = 0.1716. The gain at 0 Hz is then 4n / (1 + a1 + a2) = 1.1716 /
        // 1.1716 = 1.
        const auto k = 1.0 / std::tan (3.141592653589793 * frequency / sampleRate);
        const auto n = 1.0 / (k * k + k / q + 1.0);
        ZRKIIRFilter::Coefficients c;
        c.b0 = n;
        c.b1 = 2.0 * n;
        c.b2 = n;
        c.a1 = 2.0 * (1.0 - k * k) * n;
        c.a2 = (k * k - k / q + 1.0) * n;
        c.order = 2;
        return c;
    }

    void expectCoefficientsNear (const ZRKIIRFilter::Coefficients& actual, const ZRKIIRFilter::Coefficients& expected,
                                 double tolerance)
    {
        // The small constant leaves some room for a coefficient expected to be zero, where a
        // relative tolerance alone would demand an exact match.
        EXPECT_NEAR (actual.b0, expected.b0, tolerance * std::abs (expected.b0) + 1e-12);
        EXPECT_NEAR (actual.b1, expected.b1, tolerance * std::abs (expected.b1) + 1e-12);
        EXPECT_NEAR (actual.b2, expected.b2, tolerance * std::abs (expected.b2) + 1e-12);
        EXPECT_NEAR (actual.a1, expected.a1, tolerance * std::abs (expected.a1) + 1e-12);
        EXPECT_NEAR (actual.a2, expected.a2, tolerance * std::abs (expected.a2) + 1e-12);
        EXPECT_EQ (actual.order, expected.order);
    }
}

TEST (ZRKMultiFilter, MeasuredMagnitudeAtDesignFrequencyDcAndNyquistForEveryType)
{
    constexpr float frequency = 1000.0f;
    const auto gainOf = [] (double decibels) { return std::pow (10.0, decibels / 20.0); };

    struct Case { int stages; int type; float q; float gainDecibels; double atFrequency; double atDc; double atNyquist; };
    // Magnitudes are linear factors. A shelf has half its decibels at the design frequency, so 6
    // dB gives 3 dB there. The double stage runs the same section twice and so squares the
    // magnitude: 0.7071 becomes 0.5.
    const Case cases[] {
        { 1, zrkLowpass, butterworth, 0.0f, std::sqrt (0.5), 1.0, 0.0 },           // -3.01 dB
        { 1, zrkLowpass, 2.0f, 0.0f, 2.0, 1.0, 0.0 },                              // gain Q at f
        { 1, zrkBandpass, 2.0f, 0.0f, 2.0, 0.0, 0.0 },
        { 1, zrkHighpass, butterworth, 0.0f, std::sqrt (0.5), 0.0, 1.0 },
        { 1, zrkHighpass, 3.0f, 0.0f, 3.0, 0.0, 1.0 },
        { 1, zrkNotch, 2.0f, 0.0f, 0.0, 1.0, 1.0 },
        { 1, zrkPeak, 1.0f, 6.0f, gainOf (6.0), 1.0, 1.0 },
        { 1, zrkPeak, 4.0f, -12.0f, gainOf (-12.0), 1.0, 1.0 },
        { 1, zrkLowShelf, butterworth, 6.0f, gainOf (3.0), gainOf (6.0), 1.0 },
        { 1, zrkHighShelf, butterworth, -9.0f, gainOf (-4.5), 1.0, gainOf (-9.0) },
        { 1, zrkBandpassUnity, 2.0f, 0.0f, 1.0, 0.0, 0.0 },
        { 1, zrkAllpass, butterworth, 0.0f, 1.0, 1.0, 1.0 },
        { 1, zrkOnePoleLowpass, 5.0f, 0.0f, std::sqrt (0.5), 1.0, 0.0 },          // Q has no effect
        { 1, zrkOnePoleHighpass, 5.0f, 0.0f, std::sqrt (0.5), 0.0, 1.0 },
        { 1, zrkOnePoleAllpass, butterworth, 0.0f, 1.0, 1.0, 1.0 },
        { 2, zrkLowpass, butterworth, 0.0f, 0.5, 1.0, 0.0 },                       // Linkwitz-Riley: -6.02 dB
        { 2, zrkHighpass, butterworth, 0.0f, 0.5, 0.0, 1.0 },
        { 2, zrkOnePoleLowpass, butterworth, 0.0f, 0.5, 1.0, 0.0 },
        { 2, zrkAllpass, butterworth, 0.0f, 1.0, 1.0, 1.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "stages " << c.stages << ", type " << c.type << ", Q " << c.q);
        ZRKSingleStageFilter single;
        ZRKDoubleStageFilter cascade;
        std::vector<float> impulse;

        if (c.stages == 1)
        {
            single.prepare (multiFilterRate, 512.0f);
            single.setParameters (c.type, frequency, c.q, 0.0f, c.gainDecibels);
            settle (single);
            impulse = impulseResponseOf (single);
        }
        else
        {
            cascade.prepare (multiFilterRate, 512.0f);
            cascade.setParameters (c.type, frequency, c.q, 0.0f, c.gainDecibels);
            settle (cascade);
            impulse = impulseResponseOf (cascade);
        }

        const auto measure = [&impulse] (double f) { return std::abs (vrex::test::measureResponse (impulse, f, multiFilterRate)); };
        // Up to 1 the bound is an absolute 1e-4, so an expected 0 can be checked; above that it
        // grows with the value, to 3e-4 at gain 3.
        EXPECT_NEAR (measure (frequency), c.atFrequency, 1e-4 * std::max (1.0, c.atFrequency));
        EXPECT_NEAR (measure (0.0), c.atDc, 1e-4 * std::max (1.0, c.atDc));
        EXPECT_NEAR (measure (0.5 * multiFilterRate), c.atNyquist, 1e-4 * std::max (1.0, c.atNyquist));

        if (c.type == zrkAllpass || c.type == zrkOnePoleAllpass)
        {
            // Three frequencies can't show that an allpass is flat, so the whole spectrum is
            // checked as well. Half of the recorded 16384 samples is enough, as a response at 1000
            // Hz with this Q has died away long before.
            impulse.resize (8192);
            for (const auto& bin : vrex::test::spectrumOf (impulse))
                ASSERT_NEAR (std::abs (bin), 1.0, 1e-5);
        }
    }
}

TEST (ZRKMultiFilter, FrequenciesAreClampedAndSpreadBetweenTheChannels)
{
    const auto maxDesign = 0.5 * 44100.0 * 0.995;  // 21939.75 Hz

    struct Case { bool setParameters; float frequency; float spread; float stored; double left; double right; };
    // The factors are 1 - 0.5 x spread on one side and 1 + 2 x spread on the other, and a negative
    // spread swaps the channels: 0.5 gives 750 and 2000 Hz. Limits apply twice. The stored target
    // is held to 1 to 22050 Hz, then each channel is held to 2.5 to 21939.75 Hz after spreading.
    // So 3 Hz at spread -1 is stored as 3 and gives 9 on the left and 1.5, raised to 2.5, on the
    // right.
    const Case cases[] {
        { false, 0.0f, 0.0f, 22000.0f, maxDesign, maxDesign },  // prepared defaults, designed at the first sample
        { true, 0.5f, 0.0f, 1.0f, 2.5, 2.5 },
        { true, 30000.0f, 0.0f, 22050.0f, maxDesign, maxDesign },
        { true, 1000.0f, 0.5f, 1000.0f, 750.0, 2000.0 },
        { true, 1000.0f, -0.5f, 1000.0f, 2000.0, 750.0 },
        { true, 1000.0f, 1.0f, 1000.0f, 500.0, 3000.0 },
        { true, 1000.0f, -1.0f, 1000.0f, 3000.0, 500.0 },
        { true, 15000.0f, 0.5f, 15000.0f, 11250.0, maxDesign },
        { true, 3.0f, -1.0f, 3.0f, 9.0, 2.5 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.frequency << " Hz, spread " << c.spread);
        ZRKSingleStageFilter filter;
        filter.prepare (multiFilterRate, 512.0f);

        // Without this call the filter keeps what prepare set, which the expected values take to
        // be a lowpass with Q 0.7071 at 22000 Hz.
        if (c.setParameters)
            filter.setParameters (zrkLowpass, c.frequency, butterworth, c.spread, 0.0f);

        settle (filter);
        EXPECT_FLOAT_EQ (filter.smoothedValues[ZRKSingleStageFilter::frequencyValue].getTargetValue(), c.stored);
        expectCoefficientsNear (filter.coefficientsLeft, referenceLowpass (c.left, butterworth), 1e-5);
        expectCoefficientsNear (filter.coefficientsRight, referenceLowpass (c.right, butterworth), 1e-5);
    }
}

TEST (ZRKMultiFilter, RampsGlideOverTheStandardLengthAndThenStopDesigning)
{
    ZRKSingleStageFilter filter;
    filter.prepare (multiFilterRate, 512.0f);
    filter.setParameters (zrkLowpass, 1000.0f, 1.0f, 0.0f, 0.0f);
    settle (filter);
    ASSERT_FALSE (filter.needsCoefficientUpdate());

    filter.setParameters (zrkLowpass, 4000.0f, 3.0f, 0.0f, 0.0f);
    ASSERT_TRUE (filter.needsCoefficientUpdate());

    const auto& frequency = filter.smoothedValues[ZRKSingleStageFilter::frequencyValue];
    const auto& q = filter.smoothedValues[ZRKSingleStageFilter::qValue];
    // The frequency glides by a constant factor, 4^(1/255) = 1.00545 per sample, and Q by a
    // constant step, 2 / 255 = 0.00784.
    const double ratio = std::pow (4.0, 1.0 / multiFilterRampLength);
    const double step = 2.0 / multiFilterRampLength;
    double previousFrequency = 1000.0, previousQ = 1.0;

    for (int i = 1; i <= multiFilterRampLength; ++i)
    {
        auto left = 0.0f, right = 0.0f;
        filter.processSample (left, right);
        if (i < multiFilterRampLength)  // the last step lands exactly on the target
        {
            EXPECT_NEAR (frequency.getCurrentValue() / previousFrequency, ratio, 1e-5) << i;
            EXPECT_NEAR (q.getCurrentValue() - previousQ, step, 1e-5) << i;
        }

        // The need for an update must end with the 255th sample, neither earlier, which would
        // leave the design short of the target, nor later.
        EXPECT_EQ (filter.needsCoefficientUpdate(), i < multiFilterRampLength) << i;
        previousFrequency = frequency.getCurrentValue();
        previousQ = q.getCurrentValue();
    }

    EXPECT_EQ (frequency.getCurrentValue(), 4000.0f);
    EXPECT_EQ (q.getCurrentValue(), 3.0f);
    expectCoefficientsNear (filter.coefficientsLeft, referenceLowpass (4000.0, 3.0), 1e-5);

    // Targets that are already reached must not start a new ramp, or repeated identical settings
    // would keep the design running.
    filter.setParameters (zrkLowpass, 4000.0f, 3.0f, 0.0f, 0.0f);
    EXPECT_FALSE (filter.needsCoefficientUpdate());
}

TEST (ZRKMultiFilter, WithoutSmoothingAChangedValueIsDesignedAtTheNextSample)
{
    ZRKSingleStageFilter filter;
    filter.prepare (multiFilterRate, 512.0f);
    filter.smoothingEnabled = false;
    filter.setParameters (zrkLowpass, 1000.0f, 1.0f, 0.0f, 0.0f);
    settle (filter, 1);
    ASSERT_FALSE (filter.needsCoefficientUpdate());

    filter.setParameters (zrkLowpass, 2000.0f, 1.0f, 0.0f, 0.0f);
    // setParameters leaves the change pending; the design waits for the next sample, and that one
    // sample is then enough.
    EXPECT_TRUE (filter.needsCoefficientUpdate());
    settle (filter, 1);
    expectCoefficientsNear (filter.coefficientsLeft, referenceLowpass (2000.0, 1.0), 1e-5);
}

TEST (ZRKMultiFilter, ASwitchOfCoefficientOrderRestartsFromSilence)
{
    struct Case { int from; int to; bool cleared; };
    // The lowpass, highpass and peak have order 2 and the one-pole types order 1. States are kept
    // within an order and cleared across orders, since they belong to a different recursion.
    const Case cases[] { { zrkLowpass, zrkOnePoleLowpass, true }, { zrkLowpass, zrkHighpass, false },
                         { zrkOnePoleLowpass, zrkOnePoleHighpass, false }, { zrkOnePoleAllpass, zrkPeak, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.from << " -> " << c.to);
        ZRKDoubleStageFilter filter;
        filter.prepare (multiFilterRate, 512.0f);
        filter.smoothingEnabled = false;
        filter.setParameters (c.from, 500.0f, butterworth, 0.0f, 6.0f);

        for (int i = 0; i < 50; ++i)
        {
            // Constant input leaves the states filled. The single silent sample further down then
            // reveals them: its output is exactly zero when they were cleared.
            auto left = 1.0f, right = 1.0f;
            filter.processSample (left, right);
        }

        filter.setParameters (c.to, 500.0f, butterworth, 0.0f, 6.0f);
        auto left = 0.0f, right = 0.0f;
        filter.processSample (left, right);
        EXPECT_EQ (left == 0.0f && right == 0.0f, c.cleared);
    }
}

TEST (ZRKMultiFilter, ATypeOutsideTheTableKeepsThePreviousCoefficients)
{
    // Two situations are tried: an invalid type before any design, and one after a valid design.
    // In the second the designed coefficients have to stay although 3000 Hz and Q 2 were passed
    // along with the invalid type.
    for (const auto invalid : { 12, 40, -1 })
    {
        SCOPED_TRACE (invalid);
        ZRKSingleStageFilter filter;
        filter.prepare (multiFilterRate, 512.0f);
        filter.setParameters (invalid, 1000.0f, butterworth, 0.0f, 0.0f);
        auto left = 0.25f, right = -0.5f;
        filter.processSample (left, right);
        EXPECT_EQ (left, 0.25f);   // never designed: the identity passes the signal
        EXPECT_EQ (right, -0.5f);

        filter.setParameters (zrkLowpass, 1000.0f, butterworth, 0.0f, 0.0f);
        settle (filter);
        // A copy of the coefficients. The tolerance of 0 below leaves just the 1e-12 of
        // expectCoefficientsNear.
        const auto designed = filter.coefficientsLeft;
        filter.setParameters (invalid, 3000.0f, 2.0f, 0.0f, 0.0f);
        settle (filter);
        expectCoefficientsNear (filter.coefficientsLeft, designed, 0.0);
    }
}

TEST (ZRKMultiFilter, GainComesInDecibelsWithSilenceAtMinusOneHundred)
{
    struct Case { float decibels; float linear; };
    // -100 dB and below become a factor of exactly 0, with no room for error since the tolerance
    // is 1e-4 x 0. Just above, -99.9 dB is still converted: 10^(-4.995) = 1.0116e-5.
    const Case cases[] { { -100.0f, 0.0f }, { -150.0f, 0.0f }, { -99.9f, 1.0116e-5f }, { 6.0f, 1.9952623f }, { 0.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.decibels);
        ZRKSingleStageFilter filter;
        filter.prepare (multiFilterRate, 512.0f);
        filter.setParameters (zrkPeak, 1000.0f, 1.0f, 0.0f, c.decibels);
        EXPECT_NEAR (filter.smoothedValues[ZRKSingleStageFilter::gainValue].getTargetValue(), c.linear, 1e-4f * c.linear);

        // A silent peak must not divide by zero: its output stays finite.
        settle (filter);
        for (auto sample : impulseResponseOf (filter, 256))
            ASSERT_TRUE (std::isfinite (sample));
    }
}

TEST (ZRKMultiFilter, AQAtOrBelowZeroIsRaisedBeforeAnyDivision)
{
    for (int type = 0; type < zrkNumFilterTypes; ++type)
    {
        // NaN compares false with any number, so the lower limit has to be written so that NaN
        // ends at the minimum as well; a test for q below the minimum alone would let it pass.
        for (const auto q : { 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN() })
        {
            SCOPED_TRACE (testing::Message() << "type " << type << ", Q " << q);
            ZRKSingleStageFilter filter;
            filter.prepare (multiFilterRate, 512.0f);
            filter.setParameters (type, 1000.0f, q, 0.0f, 6.0f);
            settle (filter);

            ZRKIIRFilter::Coefficients lowest;
            // The expected design uses the same type with the minimum Q, so this checks the limit
            // and not the formulas. 10^0.3 = 1.9953 is the factor for the 6 dB passed above.
            designIIRCoefficients (lowest, type, multiFilterRate, 1000.0, zrkMinimumFilterQ, std::pow (10.0, 0.3));
            expectCoefficientsNear (filter.coefficientsLeft, lowest, 1e-5);

            for (auto sample : impulseResponseOf (filter, 256))
                ASSERT_TRUE (std::isfinite (sample));
        }
    }
}

TEST (ZRKMultiFilter, BlockProcessingEqualsSampleProcessingWhileRampingAndSettled)
{
    ZRKSingleStageFilter byBlock, bySample;
    std::vector<float> left (2048), right (2048);
    juce::Random random (42);

    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = random.nextFloat() * 2.0f - 1.0f;
        right[i] = random.nextFloat() * 2.0f - 1.0f;
    }

    auto expectedLeft = left, expectedRight = right;
    byBlock.prepare (multiFilterRate, 512.0f);
    bySample.prepare (multiFilterRate, 512.0f);
    int start = 0;

    // The lengths add up to the 2048 samples of the buffers. 100 is shorter than the 255-sample
    // ramp, so the second target arrives while the first glide runs; 300 outlasts a ramp and
    // reaches the settled state. Blocks of 1 and 0 samples are the smallest cases.
    for (const int blockLength : { 100, 300, 1, 0, 647, 1000 })
    {
        // Follows the position, so the targets are 200, 500, 1400, 1403, 1403 and 3344 Hz. The
        // block of length 0 leaves start at 401, so the same target is set twice.
        const auto frequency = 200.0f + 3.0f * static_cast<float> (start);
        byBlock.setParameters (zrkPeak, frequency, 2.0f, 0.3f, 9.0f);
        bySample.setParameters (zrkPeak, frequency, 2.0f, 0.3f, 9.0f);
        byBlock.processBlock (left.data() + start, right.data() + start, blockLength);

        for (int i = start; i < start + blockLength; ++i)
            bySample.processSample (expectedLeft[static_cast<size_t> (i)], expectedRight[static_cast<size_t> (i)]);

        start += blockLength;
    }

    EXPECT_EQ (left, expectedLeft);
    EXPECT_EQ (right, expectedRight);
}
