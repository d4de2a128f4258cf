/*
 * Runs a phase-locked loop on a sinusoid until it locks, then lets it run freely on silence.
 * Frequency, phase and the iq pair are held by the caller and carried from one block to the next,
 * so the blocks act as one continuous signal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/PhaseLockedLoop.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (PhaseLockedLoopTest, PhaseLockedLoopLocksOntoASinusoid)
    {
        const double f = 0.05;
        float frequency = 0.046f, phase = 0.0f, iq[2] = {};
        Floats x (256), iqOut (512);
        int t = 0;

        // t runs on across the 400 blocks, so the input has no phase jumps and ends at t = 102400,
        // the sample after the last.
        for (int block = 0; block < 400; ++block)
        {
            for (auto& v : x)
                v = float (std::cos (2 * pi * f * t++ + 0.7));

            trackPhaseLockedLoop (x.data(), iqOut.data(), 256, 0.001f, 0.004f, frequency, phase, iq);
        }

        EXPECT_NEAR (frequency, f, 1e-5);

        // Locked: the loop's phase follows the input's, and Q is near zero.
        EXPECT_NEAR (std::remainder (phase - (2 * pi * f * t + 0.7), 2 * pi), 0.0, 0.05);
        EXPECT_NEAR (iqOut[511], 0.0f, 0.05f);

        // Without gains the phase advances at the stored frequency.
        float freeFrequency = 0.1f, freePhase = 0.0f, freeIq[2] = {};
        Floats silence (10, 0.0f), freeOut (20);
        trackPhaseLockedLoop (silence.data(), freeOut.data(), 10, 0.0f, 0.01f, freeFrequency, freePhase, freeIq);
        EXPECT_NEAR (freeFrequency, 0.1, 1e-6);
        // Ten samples at 0.1 cycles each make exactly one turn, so the phase returns to its start
        // modulo 2 pi.
        EXPECT_NEAR (std::remainder (freePhase - 2 * pi * 0.1 * 10, 2 * pi), 0.0, 1e-4);
    }
}
