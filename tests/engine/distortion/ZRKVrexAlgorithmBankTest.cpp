/*
 * Checks how ZRKVrexAlgorithmBank turns one index into a family and a member, routes samples to
 * that family and keeps the amount ramps of the others where they were. The expected values follow
 * index = 6 * family + member, with indices limited to 0 to 29. Most tests start from
 * PreparedBank, choose with setAlgorithm, push samples through and then read the bank's fields.
 * The last two compare block runs with single samples and pair runs with separate runs, which
 * works only if the banks have equal seeds and settings.
 */
#include <gtest/gtest.h>

#include "engine/distortion/ZRKVrexAlgorithmBank.h"

namespace
{
    struct PreparedBank
    {
        PreparedBank() { bank.prepare (44100.0f, 512.0f); }

        // Feeds a constant 0.5 and discards the output; callers want the side effects, which are
        // advancing the selected family's ramp and filling hold state.
        void run (int numSamples)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                auto sample = 0.5f;
                bank.processSample (sample);
            }
        }

        ZRKVrexAlgorithmBank bank;
    };
}

TEST (ZRKVrexAlgorithmBank, SelectsFamilyMemberAndAmountFromTheIndex)
{
    PreparedBank p;
    // 13 = 2 * 6 + 1, so family 2 and member 1. Further down, 20 = 3 * 6 + 2 selects family 3 and
    // member 2.
    p.bank.setAlgorithm (0.4f, 13);

    EXPECT_EQ (p.bank.algorithmIndex, 13);
    EXPECT_EQ (p.bank.family, 2);
    EXPECT_EQ (p.bank.member, 1);

    for (auto& unit : p.bank.noiseUnits)
    {
        EXPECT_EQ (unit.type, 1);
        EXPECT_EQ (unit.smoothedValues[0].getTargetValue(), 0.4f);
    }

    // Only the selected family's amount moves.
    EXPECT_EQ (p.bank.waveshape.smoothedValues[0].getTargetValue(), 1.0f);
    EXPECT_EQ (p.bank.sampleRateUnits[0].smoothedValues[0].getTargetValue(), 1.0f);

    p.bank.setAlgorithm (0.7f, 20);
    EXPECT_EQ (p.bank.family, 3);
    EXPECT_EQ (p.bank.bitDepth.selectedMember, 2);
    EXPECT_EQ (p.bank.bitDepth.selected, p.bank.bitDepth.algorithms[2]);
}

TEST (ZRKVrexAlgorithmBank, SameIndexOnlyMovesTheAmount)
{
    PreparedBank p;
    p.bank.setAlgorithm (0.2f, 8);
    // Kept so that the second call with index 8 can be shown to leave the selection alone while
    // the amount gets a new target.
    auto* selected = p.bank.wavefold.selected;

    p.bank.setAlgorithm (0.6f, 8);
    EXPECT_EQ (p.bank.wavefold.selected, selected);
    EXPECT_EQ (p.bank.wavefold.smoothedValues[0].getTargetValue(), 0.6f);
    EXPECT_TRUE (p.bank.wavefold.smoothedValues[0].isSmoothing());
}

TEST (ZRKVrexAlgorithmBank, SwitchingFamiliesResumesEachFamilysAmount)
{
    PreparedBank p;
    p.bank.setAlgorithm (0.2f, 3);
    // 300 samples are enough for the ramp from 1.0 to 0.2 to finish, which the next line requires
    // before the family is switched.
    p.run (300);
    ASSERT_EQ (p.bank.waveshape.smoothedValues[0].getCurrentValue(), 0.2f);

    // The wavefold amount starts its first ramp from 1.0, where prepare left it.
    p.bank.setAlgorithm (0.8f, 9);
    // The 300 samples run so far went to waveshape. A ramp that advanced while its family was not
    // selected would break the resume behaviour tested here.
    EXPECT_EQ (p.bank.wavefold.smoothedValues[0].getCurrentValue(), 1.0f);
    EXPECT_TRUE (p.bank.wavefold.smoothedValues[0].isSmoothing());
    p.run (300);

    // Back to waveshape: its amount is where it was left, with no ramp.
    p.bank.setAlgorithm (0.2f, 3);
    EXPECT_EQ (p.bank.family, 0);
    EXPECT_EQ (p.bank.waveshape.selectedMember, 3);
    EXPECT_FALSE (p.bank.waveshape.smoothedValues[0].isSmoothing());
    // getNextValue advances a ramp that is still moving, so getting exactly 0.2 confirms that the
    // amount is at rest.
    EXPECT_EQ (p.bank.waveshape.smoothedValues[0].getNextValue(), 0.2f);
}

TEST (ZRKVrexAlgorithmBank, IndicesOutsideTheRangeAreClamped)
{
    struct Case { int index; int family; int member; };
    const Case cases[] { { -1, 0, 0 }, { -100, 0, 0 }, { 30, 4, 5 }, { 1000, 4, 5 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        PreparedBank p;
        // Moves the bank to family 1, member 1 first, so that the expected 0, 0 for negative
        // indices cannot simply be left over from the initial state.
        p.bank.setAlgorithm (0.5f, 7);
        p.bank.setAlgorithm (0.5f, c.index);
        EXPECT_EQ (p.bank.family, c.family);
        EXPECT_EQ (p.bank.member, c.member);
        // Processes a few samples so that the clamped selection is also used, not just stored.
        p.run (4);
    }
}

TEST (ZRKVrexAlgorithmBank, ANewBankRunsTheFirstWaveshapeLaw)
{
    // Before any prepare the linear amount ramp sits at 0.
    ZRKVrexAlgorithmBank bank;
    auto sample = 0.5f;
    bank.processSample (sample);
    EXPECT_EQ (bank.waveshape.selectedMember, 0);
    EXPECT_FLOAT_EQ (sample, ZRKWaveshapeLaws::softClip (0.5f, 0.0f));
}

TEST (ZRKVrexAlgorithmBank, PrepareClearsHoldStateButKeepsTheSelection)
{
    PreparedBank p;
    // Index 24 is family 4, member 0. After 100 samples of 0.5 the unit holds a nonzero value,
    // without which the check for a cleared one would prove nothing.
    p.bank.setAlgorithm (1.0f, 24);
    p.run (100);
    ASSERT_NE (p.bank.sampleRateUnits[0].heldValue, 0.0f);

    p.bank.prepare (48000.0f, 256.0f);
    EXPECT_EQ (p.bank.sampleRateUnits[0].heldValue, 0.0f);
    EXPECT_EQ (p.bank.sampleRateUnits[0].phase, 0.0f);
    EXPECT_EQ (p.bank.algorithmIndex, 24);
    EXPECT_EQ (p.bank.sampleRateUnits[0].smoothedValues[0].getCurrentValue(), 1.0f);
}

TEST (ZRKVrexAlgorithmBank, LongBlocksEqualSampleBySample)
{
    // One index from each of the five families: 2, 9, 12, 21 and 26 belong to families 0, 1, 2, 3
    // and 4.
    for (const auto index : { 2, 9, 21, 12, 26 })
    {
        SCOPED_TRACE (index);
        PreparedBank blocks, samples;
        for (auto* p : { &blocks, &samples })
        {
            // Both banks need the same seed, or index 12, a noise algorithm, would draw different
            // values in the two runs.
            for (auto& unit : p->bank.noiseUnits)
                unit.random.setSeed (5);
            p->bank.setAlgorithm (0.45f, index);
        }

        std::vector<float> left (1000), right (1000);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = std::sin (0.01f * (float) i) * 1.2f;
            right[i] = std::cos (0.013f * (float) i);
        }

        auto l = left, r = right;
        blocks.bank.processBlock (l.data(), r.data(), 1000);

        for (size_t i = 0; i < left.size(); ++i)
        {
            // processStereo overwrites left and right, which is why the block run above worked on
            // copies.
            samples.bank.processStereo (left[i], right[i]);
            ASSERT_EQ (l[i], left[i]) << i;
            ASSERT_EQ (r[i], right[i]) << i;
        }
    }
}

TEST (ZRKVrexAlgorithmBank, PairBlocksEqualEachBanksOwnBlocks)
{
    // Both polarities on one input: the pair run gives each bank what its own run gives, whether
    // the banks share an algorithm or not, for one signal and for two.
    struct Case { int first; int second; bool stereo; };
    // 26 and 27 share a family but not a member, while 13 and 26 differ in family as well. The
    // second case is the mono run.
    const Case cases[] { { 26, 26, true }, { 26, 26, false }, { 2, 2, true }, { 26, 27, true }, { 13, 26, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.first << " and " << c.second << (c.stereo ? " stereo" : " mono"));
        PreparedBank pairFirst, pairSecond, ownFirst, ownSecond;
        for (auto* p : { &pairFirst, &pairSecond, &ownFirst, &ownSecond })
            for (auto& unit : p->bank.noiseUnits)
                unit.random.setSeed (5);

        // The two amounts differ, so results that were swapped between the banks would not pass.
        pairFirst.bank.setAlgorithm (0.7f, c.first);
        ownFirst.bank.setAlgorithm (0.7f, c.first);
        pairSecond.bank.setAlgorithm (0.6f, c.second);
        ownSecond.bank.setAlgorithm (0.6f, c.second);

        std::vector<float> left (1000), right (1000);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = std::sin (0.01f * (float) i) * 1.2f;
            right[i] = std::cos (0.013f * (float) i);
        }

        auto pl = left, pr = right, nl = left, nr = right, ol = left, orr = right, sl = left, sr = right;
        auto* pRight = c.stereo ? pr.data() : nullptr;
        auto* nRight = c.stereo ? nr.data() : nullptr;

        for (int start = 0; start < 1000; start += 100)
        {
            // The offset is added only to a real pointer, since adding to a null one is undefined;
            // a mono run must pass null for the right channel in every block.
            pairFirst.bank.processPairBlock (pairSecond.bank, pl.data() + start, pRight ? pRight + start : nullptr,
                                             nl.data() + start, nRight ? nRight + start : nullptr, 100);
            ownFirst.bank.processBlock (ol.data() + start, c.stereo ? orr.data() + start : nullptr, 100);
            ownSecond.bank.processBlock (sl.data() + start, c.stereo ? sr.data() + start : nullptr, 100);
        }

        EXPECT_EQ (pl, ol);
        EXPECT_EQ (nl, sl);
        // In mono the right buffers were never handed over, so they must still equal the input.
        EXPECT_EQ (pr, c.stereo ? orr : right);
        EXPECT_EQ (nr, c.stereo ? sr : right);
    }
}
