/*
 * Checks the stateless distortion laws against double-precision references and checks that their
 * processing paths agree with each other. statelessIndices picks the algorithms that have a
 * reference law, StatelessFamilies turns such an index into the law object, and run applies it to
 * one sample. Block and pair runs are then held against these single-sample results, exactly
 * rather than within a tolerance. Further tests sweep single laws for accuracy, range and
 * behaviour at the ends of the amount, and the last one pins how an algorithm index maps to
 * family, member and name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/distortion/ZRKAlgorithmIndex.h"
#include "engine/distortion/ZRKBitDegredation.h"
#include "engine/distortion/ZRKWavefoldDegredation.h"
#include "engine/distortion/ZRKWaveshapeDegredation.h"
#include "support/DistortionReference.h"

namespace
{
    // Both ends of the amount are included, and the inputs lie on both sides of zero without
    // mirroring each other. Zero itself has its own test below.
    constexpr float amounts[] { 0.0f, 0.3f, 1.0f };
    constexpr float inputs[] { -3.7f, -1.3f, -0.61f, -0.2f, 0.07f, 0.33f, 0.8f, 1.9f, 3.3f };

    /** The three stateless families as the stage holds them. */
    struct StatelessFamilies
    {
        ZRKWaveshapeDegredation waveshape;
        ZRKWavefoldDegredation wavefold;
        ZRKBitDegredation bitDepth;

        // Splits the flat index into a family and a member within it. The default branch takes
        // every family but the first two named, so the index must be one that statelessIndices
        // returns; any other would pick a bit depth member that does not belong to it.
        ZRKReductionFunctionBase& law (int index)
        {
            const auto member = ZRKAlgorithmIndex::memberOf (index);

            switch (ZRKAlgorithmIndex::familyOf (index))
            {
                case ZRKAlgorithmIndex::waveshapeFamily: return *waveshape.algorithms[member];
                case ZRKAlgorithmIndex::wavefoldFamily:  return *wavefold.algorithms[member];
                default:                                 return *bitDepth.algorithms[member];
            }
        }
    };

    // The reference decides what is tested: an index whose reference law is null is left out, so a
    // new stateless algorithm joins these tests once it has a reference.
    std::vector<int> statelessIndices()
    {
        std::vector<int> indices;
        for (int index = 0; index < ZRKAlgorithmIndex::numAlgorithms; ++index)
            if (reference::statelessLaw (index) != nullptr)
                indices.push_back (index);
        return indices;
    }

    float run (ZRKReductionFunctionBase& law, float sample, float amount)
    {
        law.process (sample, amount);
        return sample;
    }

    /**
        Equal bits, or both not a number: which operand's NaN an operation passes on is the
        compiler's choice of operand order, not the law's.
    */
    bool distortionLawsSameBits (float a, float b)
    {
        // memcmp tells -0.0 from 0.0, which == would let pass as equal.
        return (std::isnan (a) && std::isnan (b)) || std::memcmp (&a, &b, sizeof (float)) == 0;
    }

    /** Every stateless law over a ramp of inputs with these amounts, as a block and sample by sample. */
    void expectBlockEqualsSampleBySample (const std::vector<float>& amountsOfBlock)
    {
        StatelessFamilies families;
        const auto n = (int) amountsOfBlock.size();
        std::vector<float> samples ((size_t) n);

        // Runs from -4 to 4 with both ends included. The divisor n - 1 means the block needs at
        // least two amounts.
        for (int i = 0; i < n; ++i)
            samples[(size_t) i] = -4.0f + 8.0f * (float) i / (float) (n - 1);

        for (const auto index : statelessIndices())
        {
            SCOPED_TRACE (ZRKAlgorithmIndex::getDisplayName (index));
            auto& law = families.law (index);
            auto block = samples;
            // The block and the single samples go through the same law object, which is valid just
            // because these laws keep nothing from one sample to the next.
            law.processBlock (block.data(), amountsOfBlock.data(), n);

            for (size_t i = 0; i < (size_t) n; ++i)
                ASSERT_EQ (block[i], run (law, samples[i], amountsOfBlock[i])) << "sample " << i;
        }
    }
}

TEST (ZRKDistortionLaws, EveryStatelessLawMatchesTheDoublePrecisionReference)
{
    StatelessFamilies families;

    for (const auto index : statelessIndices())
        for (const auto amount : amounts)
            for (const auto input : inputs)
            {
                SCOPED_TRACE (testing::Message() << ZRKAlgorithmIndex::getDisplayName (index) << " amount " << amount << " input " << input);
                const auto expected = reference::statelessLaw (index) (input, amount);
                EXPECT_NEAR (run (families.law (index), input, amount), expected, 2e-5);
            }
}

TEST (ZRKDistortionLaws, BlockProcessingEqualsSampleBySample)
{
    constexpr int n = 101;
    std::vector<float> amountsRamp (n);

    // 37 and 101 share no factor, so each of the 101 amounts from 0 to 1 turns up once, in jumps:
    // 0, 0.37, 0.74, then 111 % 101 = 10 gives 0.1. Neighbours always differ, so no stretch of the
    // block looks settled.
    for (int i = 0; i < n; ++i)
        amountsRamp[(size_t) i] = (float) ((i * 37) % n) / (n - 1);

    expectBlockEqualsSampleBySample (amountsRamp);
}

TEST (ZRKDistortionLaws, BlockProcessingEqualsSampleBySampleWhenTheAmountSettles)
{
    // A settled amount may take a shortcut through the block; a change, even in the last sample,
    // must take the per-sample path.
    constexpr int n = 64;
    const std::vector<float> settled (n, 0.3f), settledInTheFade (n, 0.03f);
    // The first 63 amounts stay equal, so a check that looked at less than the whole block would
    // wrongly treat it as settled.
    auto changesLast = settled;
    changesLast.back() = 0.8f;

    for (const auto& amountsOfBlock : { settled, settledInTheFade, changesLast })
        expectBlockEqualsSampleBySample (amountsOfBlock);
}

TEST (ZRKDistortionLaws, APairRunEqualsTwoBlockRunsAndSampleBySampleBitForBit)
{
    // The pair path shares the sample's part of a law between two amounts, and a settled amount
    // takes its own loop; each output must keep the bits of the sample-by-sample law (signed zeros
    // included), whether the amounts ramp or settle, on silence, beyond the fast input limit and
    // on non-finite samples.
    constexpr int n = 64;
    const auto inf = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    std::vector<float> ramp (n), silence (n, 0.0f), withOutsiders (n), rampUp (n), rampDown (n);
    for (int i = 0; i < n; ++i)
    {
        ramp[(size_t) i] = -4.0f + 8.0f * (float) i / (float) (n - 1);
        withOutsiders[(size_t) i] = ramp[(size_t) i];
        // One amount rises from 0 to 1 while the other falls from 0.9 to 0.4. They cross at 0.6,
        // between samples 37 and 38, so neither stays the larger one throughout.
        rampUp[(size_t) i] = (float) i / (float) (n - 1);
        rampDown[(size_t) i] = 0.9f - 0.5f * (float) i / (float) (n - 1);
    }
    withOutsiders[3] = 2.0f * reductionFastInputLimit;
    withOutsiders[9] = -inf;
    withOutsiders[17] = nan;
    withOutsiders[40] = -0.0f;

    // Settled amounts inside each third of the amount and on the thirds' edges.
    const std::vector<float> settledLow (n, 0.2f), settledMiddle (n, 0.6f), settledHigh (n, 0.7f), zero (n, 0.0f), one (n, 1.0f),
        atOneThird (n, 1.0f / 3.0f), belowTwoThirds (n, std::nextafter (2.0f / 3.0f, 0.0f));
    // Covers two settled amounts, two ramps, and one of each, since either side of a pair can
    // settle on its own. nextafter gives the largest float below two thirds, the last amount
    // before that edge.
    const std::pair<const std::vector<float>*, const std::vector<float>*> amountPairs[] {
        { &settledHigh, &settledMiddle }, { &settledLow, &settledLow }, { &rampUp, &rampDown },
        { &settledHigh, &rampUp }, { &zero, &one }, { &atOneThird, &belowTwoThirds }, { &settledMiddle, &one },
    };

    StatelessFamilies families;

    for (const auto index : statelessIndices())
        for (const auto* input : { &ramp, &silence, &withOutsiders })
            for (const auto& [firstAmounts, secondAmounts] : amountPairs)
            {
                SCOPED_TRACE (testing::Message() << ZRKAlgorithmIndex::getDisplayName (index) << " amounts from "
                                                 << firstAmounts->front() << " and " << secondAmounts->front());
                auto& law = families.law (index);
                // All of the calls work in place, so each run starts from its own copy of the
                // input.
                auto first = *input, second = *input, firstAlone = *input, secondAlone = *input;
                law.processPair (first.data(), firstAmounts->data(), second.data(), secondAmounts->data(), n);
                law.processBlock (firstAlone.data(), firstAmounts->data(), n);
                law.processBlock (secondAlone.data(), secondAmounts->data(), n);

                for (size_t i = 0; i < (size_t) n; ++i)
                {
                    // The block run is checked against single samples before the pair run is
                    // checked against the block run, so a failure in the latter for the first
                    // output points to the pair path.
                    const auto firstBySample = run (law, (*input)[i], (*firstAmounts)[i]);
                    ASSERT_TRUE (distortionLawsSameBits (firstAlone[i], firstBySample)) << "input " << (*input)[i] << ": " << firstAlone[i] << " against " << firstBySample;
                    ASSERT_TRUE (distortionLawsSameBits (first[i], firstAlone[i])) << "input " << (*input)[i] << ": " << first[i] << " against " << firstAlone[i];
                    ASSERT_TRUE (distortionLawsSameBits (second[i], secondAlone[i])) << "input " << (*input)[i] << ": " << second[i] << " against " << secondAlone[i];
                }
            }
}

TEST (ZRKDistortionLaws, StatelessLawsMapZeroToZeroAtAnyAmount)
{
    StatelessFamilies families;

    for (const auto index : statelessIndices())
        for (int a = 0; a <= 20; ++a)
        {
            const auto amount = (float) a / 20.0f;
            // Silence must stay silent: an offset here would put a constant level on the output.
            // The comparison accepts a zero of either sign.
            EXPECT_EQ (run (families.law (index), 0.0f, amount), 0.0f) << ZRKAlgorithmIndex::getDisplayName (index) << " amount " << amount;
        }
}

TEST (ZRKDistortionLaws, StatelessLawsStayFiniteAndBoundedForAnyFiniteInput)
{
    StatelessFamilies families;

    for (const auto index : statelessIndices())
        for (int a = 0; a <= 10; ++a)
            for (int i = -4000; i <= 4000; ++i)
            {
                const auto amount = (float) a / 10.0f;
                // Sweeps -4 to 4 in thousandths. The assertions stop at the first bad value, which
                // keeps a broken law from reporting thousands of failures.
                const auto input = (float) i / 1000.0f;
                const auto output = run (families.law (index), input, amount);
                ASSERT_TRUE (std::isfinite (output)) << ZRKAlgorithmIndex::getDisplayName (index) << " amount " << amount << " input " << input;
                ASSERT_LE (std::abs (output), 1.5f) << ZRKAlgorithmIndex::getDisplayName (index) << " amount " << amount << " input " << input;
            }
}

TEST (ZRKDistortionLaws, InsigMasksAtTheEndsOfTheAmount)
{
    constexpr int32_t atZero[] { 32192, 31612, 30464, 28160 };
    constexpr int32_t atOne[] { 32129, 31485, 30209, 27649 };

    for (int k = 0; k < 4; ++k)
    {
        // The masks are integers, so they must match exactly. From amount 0 to 1 they drop by 63,
        // 127, 255 and 511, which is 2^(k + 6) - 1 for mask k.
        EXPECT_EQ (ZRKBitDepthLaws::insigMask (k, 0.0f), atZero[k]) << "mask " << k;
        EXPECT_EQ (ZRKBitDepthLaws::insigMask (k, 1.0f), atOne[k]) << "mask " << k;
    }
}

TEST (ZRKDistortionLaws, EdgeFoldsFiveBackToOne)
{
    // (2x + 1)·|s| = 5 folds to 3 at level 1, to 1 at level 2, and stays 1.
    const auto t1 = reference::T (1.0);
    EXPECT_NEAR (ZRKWavefoldLaws::edgeFold (5.0f, 0.0f), reference::T (t1), 1e-6);
    // At amount 1 the factor 2x + 1 is 3, which turns 5/3 into 5 and so leads to the same folds as
    // above. The input's sign returns in the result, and the expected value changes from T(T(1))
    // at amount 0 to T(1) / 2 here.
    EXPECT_NEAR (ZRKWavefoldLaws::edgeFold (-5.0f / 3.0f, 1.0f), -reference::T (1.0) / 2.0, 1e-6);
}

TEST (ZRKDistortionLaws, HarmonicFoldStaysWithinAMillionthOfTheDoublePrecisionLawUpToTheFastInputLimit)
{
    // Near |sin s| = 1 the seventh harmonic's square moves a hundred times faster than sin s.
    using L = ZRKWavefoldLaws;
    double worstFast = 0.0, worstExact = 0.0;

    for (int a = 0; a <= 20; ++a)
        for (int i = -100000; i <= 100000; ++i)
        {
            const auto amount = (float) a / 20.0f;
            // The sweep ends at the fast input limit on both sides, as the variant with the false
            // argument is held to this accuracy just within it. Both variants see the same inputs
            // and are held to the same bound.
            const auto s = (float) i * (reductionFastInputLimit / 100000.0f);
            const auto expected = reference::harmonic (s, amount);
            worstFast = std::max (worstFast, std::abs (L::harmonicFold<false> (s, amount) - expected));
            worstExact = std::max (worstExact, std::abs (L::harmonicFold<true> (s, amount) - expected));
        }

    EXPECT_LT (worstFast, 1e-6);
    EXPECT_LT (worstExact, 1e-6);
}

TEST (ZRKDistortionLaws, MaxedStaysWithinAMillionthOfTheDoublePrecisionLawAwayFromItsSteps)
{
    // Where the saturated input lies on a step edge, float and double may pick neighbouring
    // steps; everywhere else the law must follow its double-precision form closely.
    constexpr double edgeMargin = 1e-4;
    double worst = 0.0;
    int compared = 0;

    for (int a = 0; a <= 40; ++a)
        for (int i = -20000; i <= 20000; ++i)
        {
            const auto amount = (float) a / 40.0f;
            const auto s = (float) i * 2e-4f;
            // Measures the input in steps, so an edge lies at each whole number: 2.00005 is within
            // the margin and skipped, 2.4 is compared.
            const auto steps = std::abs (reference::T (s)) / reference::step (amount);

            if (std::abs (steps - std::round (steps)) < edgeMargin)
                continue;

            worst = std::max (worst, std::abs (ZRKBitDepthLaws::classicSmooth (s, amount) - reference::maxed (s, amount)));
            ++compared;
        }

    EXPECT_LT (worst, 1e-6);
    // Guards the skipping above. The sweep has 41 * 40001 = 1640041 points, so at most 140040 may
    // be skipped; without this check, a margin that skipped everything would leave worst at 0 and
    // pass.
    EXPECT_GT (compared, 1500000);
}

TEST (ZRKDistortionLaws, QuantisersFadeInOverTheLowestAmounts)
{
    // At amount 0 the step laws pass the saturated, unquantised signal; at the end of the fade the full step.
    constexpr float s = 0.3001f;
    EXPECT_NEAR (ZRKBitDepthLaws::cleanRound (s, 0.0f), reference::R (reference::T (s)), 1e-6);
    EXPECT_NEAR (ZRKBitDepthLaws::classicSmooth (s, 0.0f), reference::Bs (reference::T (s)), 1e-6);
    EXPECT_NEAR (ZRKBitDepthLaws::crunch (s, 0.0f), reference::R (reference::T (s)), 1e-6);
    EXPECT_NEAR (ZRKBitDepthLaws::blade (s, 0.0f), reference::R (reference::T (s)), 1e-6);

    const auto quarterStep = 0.25f;
    EXPECT_NEAR (ZRKBitDepthLaws::quantisationStep (1.0f), quarterStep, 1e-9);
    // The step is still 1/256 at amount 0, so it is the fade, not a vanishing step, that lets the
    // unquantised signal through in the checks above.
    EXPECT_NEAR (ZRKBitDepthLaws::quantisationStep (0.0f), 1.0f / 256.0f, 1e-12);
}

TEST (ZRKAlgorithmIndex, NamesFamiliesAndClamping)
{
    struct Case { int index; int family; int member; const char* name; };
    // Valid indices follow 6 * family + member: 20 = 6 * 3 + 2. Those outside 0..29 are held to
    // the nearest end, so -3 reads as 0 and 47 as 29.
    const Case cases[] {
        { 0, 0, 0, "Soft" }, { 5, 0, 5, "Resin" }, { 8, 1, 2, "Harmonic" }, { 13, 2, 1, "Jitter" },
        { 20, 3, 2, "Insig" }, { 29, 4, 5, "Daemon" }, { -3, 0, 0, "Soft" }, { 47, 4, 5, "Daemon" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (ZRKAlgorithmIndex::familyOf (c.index), c.family);
        EXPECT_EQ (ZRKAlgorithmIndex::memberOf (c.index), c.member);
        EXPECT_STREQ (ZRKAlgorithmIndex::getDisplayName (c.index), c.name);
    }

    // Takes a family number, not an algorithm index: 3 is the family that index 20 belongs to.
    EXPECT_STREQ (ZRKAlgorithmIndex::getFamilyName (3), "Bit Depth");
    EXPECT_STREQ (ZRKAlgorithmIndex::getFamilyName (4), "Sample Rate");
}
