/*
 * Runs every block through the ring delay first, then overwrites or crossfades the part of the
 * output that falls within a length change. A change passes from steady through fadingOut, holding
 * and fadingIn back to steady, and remaining carries the samples left in a phase across blocks.
 * setDelay only stores the target, so process takes it up at the next block or once a running
 * change has ended.
 */
#include "dsp_collection/synthesis/SwitchedDelay.h"

#include <algorithm>
#include <new>

#include "dsp_collection/filtering/RingDelay.h"
#include "dsp_collection/synthesis/IntegerConversions.h"

namespace DspCollection
{
    namespace
    {
        constexpr double rampSeconds = 0.02;
    }

    SwitchedDelay::SwitchedDelay (int largestLength, float sampleRate, float gain)
        : holdGain (gain),
          capacity (largestLength >= 2 ? largestLength : 1),
          rampLength (std::max (truncateToInt32 (sampleRate * rampSeconds), 1))
    {
        rampStep = 1.0f / static_cast<float> (rampLength);
        buffer.reset (new (std::nothrow) float[static_cast<size_t> (capacity)]());

        if (buffer == nullptr)
            capacity = 0;
    }

    void SwitchedDelay::setDelay (int n) noexcept
    {
        targetLength = std::clamp (n, 0, capacity);
    }

    void SwitchedDelay::process (const float* in, float* out, int count) noexcept
    {
        if (count <= 0)
            return;

        ringDelay (out, in, count, buffer.get(), writePosition, lengthInUse);

        if (state == steady && lengthInUse == targetLength)
            return;

        _change (in, out, 0, count);
    }

    void SwitchedDelay::_change (const float* in, float* out, int first, int count) noexcept
    {
        // A phase ends inside the block only when fewer samples remain of it than of the block.
        while (first < count)
        {
            const int left = count - first;

            if (state == steady)
            {
                pendingLength = targetLength;
                remaining = rampLength;
                fade = 1.0f;
                state = fadingOut;
                continue;
            }

            // A phase with exactly as many samples left as the block does not end here: remaining
            // drops to 0, and the next block switches the phase with k = 0.
            const bool ends = remaining < left;
            const int k = ends ? remaining : left;

            if (state == holding)
                for (int i = first; i < first + k; ++i)
                    out[i] = holdGain * in[i];
            else
                _fade (in, out, first, k, state == fadingOut ? -rampStep : rampStep);

            first += k;

            if (! ends)
            {
                remaining -= k;
                return;
            }

            if (state == fadingOut)
            {
                // The rest of the block was delayed by the old length: held with the new one.
                lengthInUse = pendingLength;
                // ringDelay gets the new length only with the next block, so the hold covers the
                // rest of this one and then pendingLength samples more. With count 64, first 40
                // and a pending length of 100 it lasts 24 + 100 = 124 samples.
                remaining = pendingLength + (count - first);
                state = holding;
            }
            else if (state == holding)
            {
                remaining = rampLength;
                state = fadingIn;
            }
            else
            {
                // From first on, out already holds the delayed signal, so nothing is left to
                // write.
                state = steady;
                return;
            }
        }
    }

    void SwitchedDelay::_fade (const float* in, float* out, int first, int k, float step) noexcept
    {
        for (int i = first; i < first + k; ++i)
        {
            fade += step;
            out[i] = fade * out[i] + (1.0f - fade) * holdGain * in[i];
        }
    }
}
