#pragma once

#include "dsp_collection/transforms/ComplexValue.h"

namespace DspCollection
{
    /**
        Walks a sequence w(k) = r * exp (i * (phi + k * delta)) one index at a time with the
        three-term recurrence w(k + 2) = w(k) + 2i * sin (delta) * w(k + 1), which needs no
        trigonometric call per step. Its error grows with the number of steps, so the transforms
        reseed it from the library sine and cosine at the start of every short run.
    */
    template <typename Sample>
    class PhasorRecurrence
    {
    public:
        /** Starts the walk at w(k) = currentValue, with nextValue = w(k + 1); step is
            2 * sin (delta), negative for a walk towards lower angles. */
        void seed (ComplexValue<Sample> currentValue, ComplexValue<Sample> nextValue, Sample step) noexcept
        {
            current = currentValue;
            next = nextValue;
            twoSinDelta = step;
        }

        /** The value of the current index. */
        ComplexValue<Sample> value() const noexcept { return current; }

        /** Moves to the next index. */
        void advance() noexcept
        {
            const ComplexValue<Sample> afterNext { current.re - twoSinDelta * next.im,
                                                   current.im + twoSinDelta * next.re };
            current = next;
            next = afterNext;
        }

    private:
        ComplexValue<Sample> current {};
        ComplexValue<Sample> next {};
        Sample twoSinDelta {};
    };
}
