#pragma once

#include <memory>

namespace DspCollection
{
    /**
        An integer delay whose length changes without clicks: on a new length it fades over
        20 ms to a substitute signal (the input times the hold gain), switches the length, holds
        the substitute until the line holds only input delayed by the new length, and fades back.
        A new length set during a change is taken up after it finishes.
    */
    class SwitchedDelay
    {
    public:
        /** Room for delays up to largestLength samples (at least 1); fades of 20 ms at
            sampleRate. A failed allocation leaves no room: only a delay of 0 then, which passes
            the input through. */
        SwitchedDelay (int largestLength, float sampleRate, float holdGain);

        SwitchedDelay (const SwitchedDelay&) = delete;
        SwitchedDelay& operator= (const SwitchedDelay&) = delete;

        /** Asks for a delay of n samples, clamped to 0 ... the largest length. */
        void setDelay (int n) noexcept;

        /** Delays count samples of in into out (different arrays). */
        void process (const float* in, float* out, int count) noexcept;

        /** Samples of one fade. */
        int getRampLength() const noexcept { return rampLength; }

        /** The length the line runs with now. */
        int getLengthInUse() const noexcept { return lengthInUse; }

    private:
        /** Phases of a change. */
        enum State
        {
            steady = 0,
            fadingOut = 1,
            holding = 2,
            fadingIn = 3
        };

        /** Runs the phases of a change over out[first ... count - 1]. */
        void _change (const float* in, float* out, int first, int count) noexcept;

        /** Crossfades k samples from first between out and the substitute, moving the fade by
            step per sample. */
        void _fade (const float* in, float* out, int first, int k, float step) noexcept;

        std::unique_ptr<float[]> buffer;
        float fade = 1.0f;
        float rampStep;
        float holdGain;
        int writePosition = 0;
        int lengthInUse = 0;
        int capacity;
        int targetLength = 0;
        int pendingLength = 0;
        int state = steady;
        int remaining = 0;
        int rampLength;
    };
}
