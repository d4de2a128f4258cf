/*
 * Tests ZRKMorphFilter from the outside, by its output, and from the inside, by the targets and
 * coefficients of its sections. A test takes a settled filter from makeSettledMorphFilter or
 * prepares one itself, calls setParameters with type, frequency, resonance, spread and morph, and
 * where end values matter runs samples, because processing is what moves the smoothed values to
 * their targets. A ramp takes rampLength samples, so that many must pass before an end value can
 * be expected. Further tests cover the vowel weights of ZRKMorphFormants, allocations, block
 * against sample processing, and resonances too low to give a usable Q.
 */
#include <gtest/gtest.h>

#include "filters/ZRKMorphFilter.h"
#include "filters/ZRKMorphFormants.h"
#include "support/AllocationCounter.h"
#include "support/CrossoverFixtures.h"
#include "support/MorphFilterFixtures.h"

namespace
{
    constexpr float morphFilterRate = 44100.0f;
    constexpr int rampLength = 255;   // samples at 44.1 kHz

    /** One section of a plain reference chain: response type, frequency, Q and gain. */
    struct Stage { int response; float frequency; float q; float gainDecibels; };

    float decibelsToGain (float decibels) { return std::pow (10.0f, decibels / 20.0f); }
    // Maps the resonance range 0.707 to 6 onto 0 to 1; r = 2 gives 0.244. Values below 0.707 come
    // out negative.
    float rhoOf (float r) { return (r - 0.707f) / 5.293f; }
}

// At a turning point the mix should reduce to a single chain of sections in series, which can be
// rebuilt from plain single-stage filters and compared sample by sample.
TEST (ZRKMorphFilter, AtTheTurningPointsATypeIsExactlyItsPlainSectionChain)
{
    constexpr float f = 1000.0f, r = 2.0f, spread = 0.2f;
    const auto rho = rhoOf (r);

    struct Case { int type; float morph; std::vector<Stage> chain; };
    // With r = 2 rho is 0.244, so each peak of type 3 is 1.25 + 14.75 x 0.244 = 4.85 dB at Q 1,
    // and the two in series reach 9.7 dB. Type 21 at 0.25 chains two notches at 500 and 2000 Hz
    // with two peaks at 1000 and 250 Hz.
    const std::vector<Case> cases {
        { 0, 0.0f, { { zrkLowpass, f, r, 0.0f } } },
        { 0, 1.0f / 3.0f, { { zrkBandpass, f, r, 0.0f } } },
        { 0, 2.0f / 3.0f, { { zrkHighpass, f, r, 0.0f } } },
        { 0, 1.0f, { { zrkNotch, f, r, 0.0f } } },
        { 1, 0.0f, { { zrkLowpass, f, r, 0.0f }, { zrkLowpass, f, r, 0.0f } } },
        { 3, 1.0f / 3.0f, { { zrkPeak, f, 0.5f * r, 1.25f + 14.75f * rho }, { zrkPeak, f, 0.5f * r, 1.25f + 14.75f * rho } } },
        { 9, 1.0f, { { zrkLowpass, f, r, 0.0f }, { zrkLowpass, f, r, 0.0f } } },
        { 29, 1.0f, { { zrkBandpass, 4.0f * f, r, 0.0f }, { zrkBandpass, 4.0f * f, r, 0.0f } } },
        { 21, 0.25f, { { zrkNotch, 0.5f * f, 0.707f - 0.3535f * rho, 0.0f }, { zrkNotch, 2.0f * f, 0.707f - 0.3535f * rho, 0.0f },
                       { zrkPeak, f, 0.5f * r, 2.5f + 29.5f * rho }, { zrkPeak, 0.25f * f, 0.5f * r, 2.5f + 29.5f * rho } } },
        { 27, 0.0f, { { zrkLowpass, f, r, 0.0f }, { zrkLowpass, f, r, 0.0f } } } };

    const auto noise = vrex::test::makeNoise (4096, 11);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " at morph " << c.morph);
        auto filter = vrex::test::makeSettledMorphFilter (morphFilterRate, c.type, f, r, spread, c.morph);

        // Held by pointer, so that growth of the vector moves the pointers and leaves the filters
        // where they are.
        std::vector<std::unique_ptr<ZRKSingleStageFilter>> chain;
        for (const auto& stage : c.chain)
        {
            chain.push_back (std::make_unique<ZRKSingleStageFilter>());
            chain.back()->prepare (morphFilterRate, 1024.0f);
            chain.back()->setParameters (stage.response, stage.frequency, stage.q, spread, stage.gainDecibels);
            vrex::test::settleFilter (*chain.back());
        }

        for (size_t i = 0; i < noise.size(); ++i)
        {
            // The right channel gets the inverted noise, so swapped or mixed channels would show.
            auto left = noise[i], right = -noise[i];
            filter->processSample (left, right);

            auto expectedLeft = noise[i], expectedRight = -noise[i];
            for (auto& stage : chain)
                stage->processSample (expectedLeft, expectedRight);

            // The bound is absolute for small samples and relative for large ones: 2e-5 near zero,
            // 2.2e-4 at an expected 10.
            ASSERT_NEAR (left, expectedLeft, 2e-5f * (1.0f + std::abs (expectedLeft))) << i;
            ASSERT_NEAR (right, expectedRight, 2e-5f * (1.0f + std::abs (expectedRight))) << i;
        }
    }
}

TEST (ZRKMorphFilter, SectionSettingsFollowTheTypeTables)
{
    constexpr float f = 1000.0f;

    struct Case { int type; float r; float m; size_t section; int response; float frequency; float q; float gainDecibels; };
    // A row picks one section and states the settings it should receive for the given type, r and
    // m. Some rows differ in one input and so show what it moves: in type 16, section 4 goes from
    // Q 1.06 at r = 0.707 to 30.5 at r = 6, and in type 26, section 0 goes from 0 dB at m = 0.5 to
    // -2.5 dB at m = 1.
    const Case cases[] {
        { 0, 2.0f, 0.3f, 1, zrkBandpass, f, 2.0f, 0.0f },
        { 2, 0.707f, 0.0f, 0, zrkLowpass, f, 0.54113f, 0.0f },
        { 2, 0.707f, 0.0f, 4, zrkLowpass, f, 1.30642f, 0.0f },
        { 2, 6.0f, 0.0f, 3, zrkNotch, f, 1.57648f, 0.0f },
        { 2, 6.0f, 0.0f, 7, zrkNotch, f, 3.80595f, 0.0f },
        { 3, 0.707f, 0.5f, 2, zrkPeak, f, 0.3535f, 1.25f },
        { 3, 6.0f, 0.5f, 3, zrkPeak, f, 3.0f, 16.0f },
        { 4, 6.0f, 0.5f, 2, zrkPeak, f, 1.57648f * 0.25f / 0.70710677f, 0.5f * 20.0f * std::log10 (6.0f) },
        { 4, 0.707f, 0.5f, 3, zrkPeak, f, 1.30642f * 0.25f / 0.70710677f, 0.0f },
        { 5, 3.0f, 0.25f, 0, zrkLowpass, 0.5625f * f, 1.8535f, 0.0f },
        { 5, 3.0f, 0.25f, 6, zrkNotch, 0.5625f * f, 1.5f, 0.0f },
        { 5, 3.0f, 1.0f, 1, zrkLowpass, f, 3.0f, 0.0f },
        { 6, 0.707f, 0.5f, 1, zrkLowpass, 0.125f * f, 1.3065630f, 0.0f },
        { 7, 2.0f, 0.0f, 2, zrkNotch, 1.5f * f, 0.707f, 0.0f },
        { 7, 6.0f, 1.0f, 4, zrkPeak, f, 1.5f, 38.0f },
        { 7, 2.0f, 0.0f, 5, zrkLowpass, 8.0f * f, 2.0f, 0.0f },
        { 7, 2.0f, 1.0f, 6, zrkLowpass, 2.0f * f, 2.0f, 0.0f },
        { 9, 2.0f, 0.49f, 0, zrkLowpass, 0.6325f * f, 2.0f, 0.0f },
        { 9, 2.0f, 0.5f, 1, zrkLowpass, 0.25f * f, 2.0f, 0.0f },
        { 9, 6.0f, 0.5f, 2, zrkNotch, 2.5f * f, 0.707f, 0.0f },
        { 9, 2.0f, 0.75f, 5, zrkHighpass, 0.625f * f, 2.0f, 0.0f },
        { 10, 0.707f, 0.2f, 3, zrkNotch, 1.6f * f, 1.3065630f, 0.0f },
        { 11, 2.0f, 0.75f, 7, zrkHighpass, 4.5f * f, 2.0f, 0.0f },
        { 13, 2.0f, 0.0f, 0, zrkLowpass, 0.5f * f, 2.0f, 0.0f },
        { 13, 2.0f, 0.0f, 3, zrkHighpass, 1.5f * f, 2.0f, 0.0f },
        { 13, 2.0f, 1.0f, 1, zrkLowpass, 0.25f * f, 2.0f, 0.0f },
        { 13, 2.0f, 1.0f, 2, zrkHighpass, 4.0f * f, 2.0f, 0.0f },
        { 14, 0.707f, 0.0f, 0, zrkLowpass, 486.2f, 0.54113f, 0.0f },
        { 14, 0.707f, 0.0f, 3, zrkHighpass, 2025.2f, 1.30642f, 0.0f },
        { 15, 0.707f, 0.0f, 2, zrkBandpass, 2025.2f, 0.54113f, 0.0f },
        { 16, 0.707f, 0.5f, 0, zrkBandpass, 2.285714f * f, 0.70710677f, 0.0f },
        { 16, 0.707f, 0.5f, 1, zrkBandpass, 3.285714f * f, 0.7427141f, 0.0f },
        { 16, 0.707f, 0.0f, 2, zrkBandpass, 8.0f * f, 1.0225742f, 0.0f },
        { 16, 0.707f, 0.0f, 3, zrkBandpass, 10.28571f * f, 1.0206803f, 0.0f },
        { 16, 0.707f, 0.0f, 4, zrkBandpass, 14.14286f * f, 1.0575373f, 0.0f },
        { 16, 6.0f, 0.0f, 4, zrkBandpass, 14.14286f * f, 30.517183f, 0.0f },
        { 17, 0.707f, 0.125f, 0, zrkLowpass, 1.25f * f, 0.70710677f, 0.0f },
        { 18, 0.707f, 0.0f, 0, zrkLowpass, 1.5f * f, 0.5411961f, 0.0f },
        { 18, 0.707f, 0.0f, 1, zrkLowpass, 1.5f * f, 1.3065630f, 0.0f },
        // The third formant's Q 1.0225742, mapped to t = 0.73080 and split: 1.8477591 x sqrt (u).
        { 20, 0.707f, 0.25f, 5, zrkHighpass, 12.375f * f, 1.8477591f * std::sqrt (0.49999997f + (0.70710677f + (1.0225742f - 0.70710677f) * 3.5355341f / 5.2928934f - 0.70710677f) * 3.742641f / 3.5355341f), 0.0f },
        { 21, 0.707f, 0.125f, 4, zrkPeak, 0.625f * f, 0.3535f, 2.5f },
        { 21, 0.707f, 0.125f, 5, zrkPeak, 2.5f * f, 0.3535f, 2.5f },
        { 21, 0.707f, 0.125f, 0, zrkNotch, 0.3125f * f, 0.707f, 0.0f },
        { 21, 0.707f, 0.25f, 5, zrkPeak, 0.25f * f, 0.3535f, 2.5f },
        { 21, 0.707f, 0.75f, 4, zrkPeak, 1.0f * f, 0.3535f, 2.5f },
        { 22, 6.0f, 0.125f, 6, zrkLowpass, 2.5f * f, 6.0f, 0.0f },
        { 22, 6.0f, 0.125f, 4, zrkNotch, 1.25f * f, 0.3535f, 0.0f },
        { 23, 0.707f, 0.125f, 0, zrkPeak, 0.109375f * f, 0.088375f, 2.5f },
        { 23, 0.707f, 0.125f, 5, zrkPeak, 0.4375f * f, 0.088375f, -2.5f },
        { 23, 0.707f, 0.25f, 1, zrkPeak, 0.15625f * f, 0.088375f, 0.0f },
        { 23, 2.0f, 0.25f, 2, zrkLowpass, 0.3125f * f, 0.8535f, 0.0f },
        { 24, 6.0f, 1.0f, 0, zrkPeak, f, 2.25f, 32.0f },
        { 24, 6.0f, 1.0f, 1, zrkPeak, 2.0f * f, 3.0f, -24.0f },
        { 24, 6.0f, 0.0f, 6, zrkLowpass, 3.0f * f, 9.0f, 0.0f },
        { 25, 0.707f, 1.0f, 6, zrkPeak, 7.0f * f, 0.707f, -2.5f },
        { 26, 0.707f, 0.5f, 0, zrkPeak, f, 0.707f, 0.0f },
        { 26, 0.707f, 0.5f, 5, zrkPeak, 6.0f * f, 0.707f, 0.0f },
        { 26, 0.707f, 1.0f, 0, zrkPeak, f, 0.707f, -2.5f },
        { 26, 0.707f, 1.0f, 1, zrkPeak, 2.0f * f, 0.707f, 1.225f * 2.5f },
        { 26, 6.0f, 0.0f, 3, zrkPeak, 4.0f * f, 3.0f, -33.0f },
        { 27, 2.0f, 0.9f, 7, zrkBandpass, 4.0f * f, 2.0f, 0.0f },
        { 28, 6.0f, 0.2f, 5, zrkPeak, 3.0f * f, 3.0f, 15.7f },
        { 29, 2.0f, 0.6f, 2, zrkBandpass, 2.0f * f, 2.0f, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << ", r " << c.r << ", m " << c.m << ", section " << c.section);
        ZRKMorphFilter filter;
        filter.prepare (morphFilterRate, 1024.0f);
        // The targets are read below, not the gliding values, so the filter needs no samples to
        // settle.
        filter.setParameters (c.type, f, c.r, 0.0f, c.m);

        const auto& section = filter.sections[c.section];
        EXPECT_EQ (section.getType(), c.response);
        EXPECT_NEAR (section.smoothedValues[ZRKSingleStageFilter::frequencyValue].getTargetValue(), c.frequency, 2e-4f * c.frequency);
        EXPECT_NEAR (section.smoothedValues[ZRKSingleStageFilter::qValue].getTargetValue(), c.q, 2e-4f * c.q);
        // The section stores its gain as a linear factor, so the decibels of the table are
        // converted first: -33 dB becomes 0.0224. The relative tolerance checks such a small
        // factor as tightly as a large one.
        EXPECT_NEAR (section.smoothedValues[ZRKSingleStageFilter::gainValue].getTargetValue(), decibelsToGain (c.gainDecibels),
                     2e-4f * decibelsToGain (c.gainDecibels));
    }
}

TEST (ZRKMorphFilter, FormantWeightsFollowTheVowelTables)
{
    // Type 17 feeds its second formant at -7 dB at g = 0, and halfway to the -9 dB of g = 0.25 at g = 0.125.
    struct Case { int type; float g; float resonance; int k; float weight; };
    // -7 dB is 0.44668 and -9 dB is 0.35481, and their mean 0.40075 is the row at g = 0.125: the
    // weights are interpolated as factors, not in decibels. The last row continues that line below
    // zero, to 0.53855 at g = -0.25, so g is not clamped there. For type 16 the higher resonance
    // lifts 0.5 to 0.5625, an eighth of the way to 1.
    const Case cases[] { { 17, 0.0f, 0.707f, 1, 0.4466836f }, { 17, 0.125f, 0.707f, 1, 0.4007485f },
                         { 16, 0.0f, 0.707f, 1, 0.5f }, { 16, 0.25f, 0.707f, 1, 0.1f },
                         { 16, 0.0f, 6.0f, 1, 0.5f * 0.875f + 0.125f }, { 16, 1.0f, 0.707f, 4, 0.001f },
                         { 18, 0.0f, 0.0f, 1, 0.125f + 0.875f * 0.4466836f }, { 18, 1.0f, 0.0f, 2, 0.25f + 0.75f * 0.2011886f },
                         { 20, 0.5f, 0.0f, 2, 0.25f + 0.75f * 0.047547f }, { 17, -0.25f, 0.707f, 1, 2.0f * 0.4466836f - 0.3548134f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << ", g " << c.g << ", formant " << c.k);
        float weight = 0.0f;

        // Only midVowelWeight takes the resonance, so that column has no effect in the rows of
        // other types.
        if (c.type == 16)
            weight = ZRKMorphFormants::midVowelWeight (c.k, c.g, c.resonance);
        else if (c.type == 17)
            weight = ZRKMorphFormants::lowVowelWeight (c.k, c.g);
        else
            weight = ZRKMorphFormants::pairWeights (c.type, c.g)[static_cast<size_t> (c.k - 1)];

        EXPECT_NEAR (weight, c.weight, 1e-5f * (1.0f + c.weight));
    }
}

TEST (ZRKMorphFilter, TypesOutsideTheTableLeaveSamplesAndSectionsAlone)
{
    ZRKMorphFilter fresh;
    fresh.prepare (morphFilterRate, 512.0f);
    auto left = 0.3f, right = -0.7f;
    fresh.processSample (left, right);   // type 30 until the first setParameters
    EXPECT_EQ (left, 0.3f);
    EXPECT_EQ (right, -0.7f);

    for (const auto invalid : { 30, 31, -1 })
    {
        SCOPED_TRACE (invalid);
        // Type 3 uses section 2 as a peak, so the section starts with designed coefficients that a
        // stray update would change.
        auto filter = vrex::test::makeSettledMorphFilter (morphFilterRate, 3, 1000.0f, 2.0f, 0.0f, 0.5f);
        // A copy, not a reference, or the comparison at the end would hold the section against
        // itself.
        const auto before = filter->sections[2].coefficientsLeft;
        filter->setParameters (invalid, 5000.0f, 4.0f, 0.5f, 0.2f);
        EXPECT_FALSE (filter->sections[2].needsCoefficientUpdate());

        // One full ramp, the time the morph needs to land exactly on 0.2. Both samples are set
        // again on each pass because processSample writes its output into its arguments.
        for (int i = 0; i < rampLength; ++i)
        {
            left = 0.3f;
            right = -0.7f;
            filter->processSample (left, right);
            ASSERT_EQ (left, 0.3f);
            ASSERT_EQ (right, -0.7f);
        }

        EXPECT_EQ (filter->getLastMorph(), 0.2f);   // the morph still glides
        EXPECT_EQ (filter->sections[2].coefficientsLeft.b0, before.b0);
        EXPECT_EQ (filter->sections[2].coefficientsLeft.a1, before.a1);
    }
}

TEST (ZRKMorphFilter, ATypeChangeClearsEverySectionAndTheSameTypeClearsNone)
{
    auto filter = vrex::test::makeSettledMorphFilter (morphFilterRate, 1, 1000.0f, 2.0f, 0.0f, 0.2f);
    // Searches both state values of the inner sections in all filter sections; true means that at
    // least one is nonzero.
    const auto hasState = [&filter]
    {
        for (const auto& section : filter->sections)
            for (const auto& s : section.sections)
                if (s.s1 != 0.0 || s.s2 != 0.0)
                    return true;

        return false;
    };

    for (int i = 0; i < 64; ++i)
    {
        auto left = 0.5f, right = 0.5f;
        filter->processSample (left, right);
    }

    // A repeated type must keep the states, since clearing them would interrupt the signal at each
    // parameter change. The check also shows that the loop above did fill them.
    filter->setParameters (1, 1000.0f, 2.0f, 0.0f, 0.2f);
    EXPECT_TRUE (hasState());

    filter->setParameters (13, 1000.0f, 2.0f, 0.0f, 0.2f);   // uses four sections: all eight are cleared
    EXPECT_FALSE (hasState());
}

TEST (ZRKMorphFilter, MorphAndResonanceGlideFromOneAfterPrepare)
{
    ZRKMorphFilter filter;
    filter.prepare (morphFilterRate, 512.0f);
    filter.setParameters (16, 1000.0f, 3.0f, 0.0f, 0.25f);

    // The morph starts at 1 and moves to 0.25 in a straight line: 1 - 0.75 x i / 255, which is
    // 0.75 after 85 samples.
    for (int i = 1; i <= rampLength; ++i)
    {
        auto left = 0.0f, right = 0.0f;
        filter.processSample (left, right);
        EXPECT_NEAR (filter.getLastMorph(), 1.0f - 0.75f * static_cast<float> (i) / rampLength, 1e-5f) << i;
    }

    EXPECT_EQ (filter.getLastMorph(), 0.25f);
    EXPECT_EQ (filter.smoothedValues[ZRKMorphFilter::resonanceValue].getCurrentValue(), 3.0f);

    // Only type 16 advances the resonance; types 24 to 26 target their peak Q instead.
    filter.setParameters (0, 1000.0f, 5.0f, 0.0f, 0.25f);
    // Processing goes on here, yet the resonance still reads 3 and not the 5 just passed.
    vrex::test::settleFilter (filter);
    EXPECT_EQ (filter.smoothedValues[ZRKMorphFilter::resonanceValue].getCurrentValue(), 3.0f);

    // A resonance of 6 appears as a target of 9, the same value the section table above expects as
    // the Q of this type's lowpass at m = 0.
    filter.setParameters (24, 1000.0f, 6.0f, 0.0f, 0.25f);
    EXPECT_NEAR (filter.smoothedValues[ZRKMorphFilter::resonanceValue].getTargetValue(), 9.0f, 1e-5f);

    filter.smoothingEnabled = false;
    filter.setParameters (0, 1000.0f, 2.0f, 0.0f, 0.75f);
    auto left = 0.0f, right = 0.0f;
    filter.processSample (left, right);
    EXPECT_EQ (filter.getLastMorph(), 0.75f);
}

TEST (ZRKMorphFilter, ProcessingAndResponseAllocateNothing)
{
    auto filter = vrex::test::makeSettledMorphFilter (88200.0f, 21, 800.0f, 3.0f, 0.2f, 0.1f);
    auto noise = vrex::test::makeNoise (1024, 5);
    auto other = noise;
    std::complex<float> left, right;

    // Counting starts here, after the filter, the noise and its copy have made their allocations.
    const vrex::test::AllocationCounter counter;

    // Starts below and ends above the valid types, so the paths for invalid types are counted too.
    for (int type = -1; type <= 31; ++type)
    {
        // The type changes and the frequency moves by 1 Hz on each pass, so the valid types run
        // through a type change and ramps, not just the settled path.
        filter->setParameters (type, 800.0f + static_cast<float> (type), 3.0f, 0.2f, 0.5f);
        filter->processBlock (noise.data(), other.data(), 1024);
        filter->getResponseAt (1000.0f, left, right);
    }

    EXPECT_EQ (counter.getCount(), 0);
}

TEST (ZRKMorphFilter, BlocksGiveTheSameSamplesAsSampleBySampleForEveryType)
{
    // 3000 samples are the sum of the five block lengths below, so the two have to change
    // together.
    const auto input = vrex::test::makeNoise (3000, 17);

    for (int type = 0; type < ZRKMorphFilter::numTypes; ++type)
    {
        SCOPED_TRACE (type);
        ZRKMorphFilter byBlock, bySample;
        byBlock.prepare (morphFilterRate, 1024.0f);
        bySample.prepare (morphFilterRate, 1024.0f);
        auto left = input, right = input;
        auto expectedLeft = input, expectedRight = input;
        size_t start = 0;

        // Blocks with the morph gliding, at rest, and with only the sections gliding.
        const std::array<float, 5> morphs { 0.3f, 0.3f, 0.8f, 0.8f, 0.8f };
        const std::array<float, 5> cutoffs { 900.0f, 900.0f, 900.0f, 2500.0f, 2500.0f };
        // The first glide, from 1 to 0.3, ends after 255 of 400 samples, and the second block is
        // at rest throughout. The third has only 130 samples, so its glide to 0.8 is still running
        // when the fourth block changes the cutoff. The last block starts after the ramps have
        // ended.
        const std::array<size_t, 5> lengths { 400, 700, 130, 1000, 770 };

        for (size_t block = 0; block < lengths.size(); ++block)
        {
            byBlock.setParameters (type, cutoffs[block], 2.5f, 0.3f, morphs[block]);
            bySample.setParameters (type, cutoffs[block], 2.5f, 0.3f, morphs[block]);
            byBlock.processBlock (left.data() + start, right.data() + start, static_cast<int> (lengths[block]));

            for (size_t i = start; i < start + lengths[block]; ++i)
                bySample.processSample (expectedLeft[i], expectedRight[i]);

            start += lengths[block];
        }

        // Compared without a tolerance: processing in blocks must not change a sample, wherever
        // the block borders fall in a ramp.
        EXPECT_EQ (left, expectedLeft);
        EXPECT_EQ (right, expectedRight);
        EXPECT_EQ (byBlock.getLastMorph(), bySample.getLastMorph());
    }
}

TEST (ZRKMorphFilter, AResonanceThatWouldTakeAQToZeroOrBelowStaysFinite)
{
    const auto input = vrex::test::makeNoise (1024, 9);

    for (int type = 0; type < ZRKMorphFilter::numTypes; ++type)
    {
        // All three lie below 0.707, where rhoOf turns negative, and a Q of 0.5 x r would be 0.15,
        // 0 and -0.5.
        for (const auto resonance : { 0.3f, 0.0f, -1.0f })
        {
            SCOPED_TRACE (testing::Message() << "type " << type << ", resonance " << resonance);
            auto filter = vrex::test::makeSettledMorphFilter (morphFilterRate, type, 1000.0f, resonance, 0.1f, 0.4f);
            auto left = input, right = input;
            filter->processBlock (left.data(), right.data(), 1024);

            for (size_t i = 0; i < left.size(); ++i)
                ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << i;

            // The response is asked for by frequency and not derived from the samples above, so it
            // needs its own check for a division by zero.
            std::complex<float> responseLeft, responseRight;
            filter->getResponseAt (1000.0f, responseLeft, responseRight);
            EXPECT_TRUE (std::isfinite (std::abs (responseLeft)) && std::isfinite (std::abs (responseRight)));
        }
    }
}
