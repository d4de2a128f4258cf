/*
 * Runs a figure-eight reverb on twelve delay lines that share one write counter. init sizes the
 * lines, sets their taps and resets the parameters; process then diffuses one input sample through
 * four allpasses, feeds it to both tanks together with the other tank's last delay, and advances
 * the counter. The output methods change nothing and sum taps at the present counter. The ready
 * flag keeps process and the outputs away from lines without storage.
 */
#include "dsp_collection/synthesis/PlateReverb.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace DspCollection
{
    namespace
    {
        /** The rate at which the design's delays are given. */
        constexpr double referenceRate = 29761.0;

        /** A line's reference length and up to three taps (0 where unused). */
        struct LineDesign
        {
            int length;
            int taps[ReverbDelayLine::maximumTaps];
        };

        /** In the order of PlateReverb::Line. */
        constexpr LineDesign designs[PlateReverb::lineCount] = {
            { 142, {} }, { 107, {} }, { 379, {} }, { 277, {} },
            { 672, {} }, { 908, {} },
            { 4453, { 353, 3627, 1990 } }, { 4217, { 266, 2974, 2111 } },
            { 1800, { 187, 1228 } }, { 2656, { 335, 1913 } },
            { 3720, { 1066, 2673 } }, { 3163, { 121, 1996 } }
        };

        constexpr double defaultInputDiffusion1 = 0.75;
        constexpr double defaultInputDiffusion2 = 0.625;
        constexpr double defaultDecayDiffusion1 = 0.7;
        constexpr double defaultDamping = 0.95;
        constexpr double defaultDecay = 0.75;
        constexpr double defaultDecayDiffusion2 = 0.5;

        /** Decay diffusion 2 follows the decay: clamp (decay + 0.15, 0.25, 0.5). */
        constexpr double decayDiffusionLead = 0.15;
        constexpr double leastDecayDiffusion2 = 0.25;
        constexpr double mostDecayDiffusion2 = 0.5;

        /** ceil ((reference/29761) sr); 0 for a rate that is not positive. */
        std::uint32_t _scaledLength (int reference, double sr)
        {
            // Rounding up turns 142 at 48 kHz, 229.02 samples, into 230.
            const double length = std::ceil ((reference / referenceRate) * sr);
            // The test comes before the cast because converting a negative double to an unsigned
            // type is undefined.
            return length > 0.0 ? static_cast<std::uint32_t> (length) : 0;
        }

        /** Tap numbers of the output sums. */
        constexpr int tap0 = 0, tap1 = 1, tap2 = 2;
    }

    std::unique_ptr<PlateReverb> PlateReverb::create (double rate)
    {
        // A failed allocation of the object gives nullptr; a failed line leaves a non-null reverb
        // whose hasStorage is false.
        return std::unique_ptr<PlateReverb> (new (std::nothrow) PlateReverb (rate));
    }

    PlateReverb::PlateReverb (double rate)
    {
        init (rate);
    }

    bool PlateReverb::init (double newRate)
    {
        leftDampingState = 0.0;
        rightDampingState = 0.0;
        n = 0;
        sampleRate = std::min (newRate, highestSampleRate);
        ready = true;

        for (int l = 0; l < lineCount; ++l)
        {
            ReverbDelayLine& line = lines[l];
            // create stands left of && so that it still runs for each line after one has failed,
            // while ready stays false.
            ready = line.create (_scaledLength (designs[l].length, sampleRate)) && ready;

            for (int tap = 0; tap < ReverbDelayLine::maximumTaps && line.hasStorage(); ++tap)
                if (designs[l].taps[tap] > 0)
                    line.setTap (tap, _scaledLength (designs[l].taps[tap], sampleRate));
        }

        // The defaults overwrite earlier settings, so parameters are set after init.
        inputDiffusion1 = defaultInputDiffusion1;
        inputDiffusion2 = defaultInputDiffusion2;
        decayDiffusion1 = defaultDecayDiffusion1;
        damping = defaultDamping;
        decay = defaultDecay;
        decayDiffusion2 = defaultDecayDiffusion2;
        return ready;
    }

    void PlateReverb::setDecay (double value) noexcept
    {
        decay = value;
        // A value of 0.2 gives 0.35, 0.05 gives 0.25 and 0.75 gives 0.5.
        decayDiffusion2 = std::clamp (value + decayDiffusionLead, leastDecayDiffusion2, mostDecayDiffusion2);
    }

    void PlateReverb::_tank (double u, ReverbDelayLine& a, ReverbDelayLine& b, double& dampingState,
                             ReverbDelayLine& c, ReverbDelayLine& d) noexcept
    {
        // The first allpass in the opposite sign form: v = u + k d, y = d - k v.
        const double fromA = a.read (n);
        const double v = u + decayDiffusion1 * fromA;
        a.write (n, v);
        b.write (n, fromA - decayDiffusion1 * v);

        // With damping 0.95 a step from 0 to 1 gives 0.95, then 0.9975; lower values darken the
        // tail.
        dampingState = dampingState + (b.read (n) - dampingState) * damping;

        // c is read before it is written so that w is built from the delayed value; one gain with
        // opposite signs in w and in the output makes this an allpass.
        const double fromC = c.read (n);
        const double w = dampingState * decay - decayDiffusion2 * fromC;
        c.write (n, w);
        d.write (n, fromC + decayDiffusion2 * w);
    }

    void PlateReverb::process (double input) noexcept
    {
        if (! ready)
            return;

        double x = lines[input1].allpass (n, inputDiffusion1, input);
        x = lines[input2].allpass (n, inputDiffusion1, x);
        x = lines[input3].allpass (n, inputDiffusion2, x);
        x = lines[input4].allpass (n, inputDiffusion2, x);

        // Decay acts on entry to a tank and again after its damping, so one trip through both
        // tanks scales by decay^4, about 0.32 at 0.75.
        _tank (x + decay * lines[rightD].read (n), lines[leftA], lines[leftB], leftDampingState, lines[leftC], lines[leftD]);
        _tank (x + decay * lines[leftD].read (n), lines[rightA], lines[rightB], rightDampingState, lines[rightC], lines[rightD]);
        // The line accesses above all use the same n, so it moves last.
        ++n;
    }

    double PlateReverb::leftOutput() const noexcept
    {
        if (! ready)
            return 0.0;

        // Four taps come from the right tank and three from the left; rightOutput has the same
        // signs with the tanks swapped.
        return _tap (rightB, tap0) + _tap (rightB, tap1) - _tap (rightC, tap1) + _tap (rightD, tap1)
               - _tap (leftB, tap2) - _tap (leftC, tap0) + _tap (leftD, tap0);
    }

    double PlateReverb::rightOutput() const noexcept
    {
        if (! ready)
            return 0.0;

        return _tap (leftB, tap0) + _tap (leftB, tap1) - _tap (leftC, tap1) + _tap (leftD, tap1)
               - _tap (rightB, tap2) - _tap (rightC, tap0) + _tap (rightD, tap0);
    }
}
