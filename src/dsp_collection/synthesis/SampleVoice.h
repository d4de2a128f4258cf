#pragma once

#include <cstdint>

#include "dsp_collection/synthesis/SharedTableHold.h"

namespace DspCollection
{
    /**
        Plays a sample from memory at a variable rate through a ten-tap windowed-sinc
        interpolator (sincInterpolationTable, 2048 phases), with a looped tail, a linear glide of
        the rate and silence when playback runs off either end.

        The data holds length + 16 values: the sample, then sixteen guard values that continue
        the loop, so that the interpolator reads up to ten values past any position without a
        bounds check (see prepareSample). The position carries an offset of +4 samples: the
        window data[n ... n + 9] is centred between data[n + 4] and data[n + 5], which after the
        pre-emphasis's delay of 8 is the unfiltered sample at the position itself.
    */
    class SampleVoice
    {
    public:
        /** render's results. */
        static constexpr int playing = 0;
        static constexpr int ranPastEnd = 1;
        static constexpr int ranPastStart = -1;

        /** Acquires the interpolation table; position 0, rate 1. */
        SampleVoice();

        SampleVoice (const SampleVoice&) = delete;
        SampleVoice& operator= (const SampleVoice&) = delete;

        /** Samples after the sample: guard values that continue the loop. */
        static constexpr int guardSamples = 16;

        /**
            Prepares the caller's data of length + 16 values for playback: fills the sixteen
            guard values after the sample by continuing its loop (the last loopLength samples,
            at most length; zeros without a loop), then filters all length + 16 values in place
            with a 17-tap pre-emphasis that makes up for the interpolator's high-frequency loss
            (one set of taps above 47500 Hz, another below) and delays by 8 samples. A negative
            length, or one whose guard values would not fit a 32-bit count, writes nothing.
        */
        static void prepareSample (float* data, int length, int loopLength, float sampleRate);

        /** Gives the table back; the voice renders nothing afterwards. */
        void release() { sinc.release(); }

        /**
            Writes count samples from data and returns playing, ranPastEnd (no loop, the end was
            passed) or ranPastStart (backward playback passed the start); the samples after
            either end are 0.

            A start of 0 or more begins a note at min (start, end) with the rate given; a negative
            start continues the note. The rate (samples of data per output sample) glides from its
            present value toward rate by the fraction glide of the distance per sample. The last
            loopLength samples before end (at most end) loop; a loop length of 0 or less plays
            once. end must lie in 0 ... the prepared length (a negative end counts as 0).
        */
        int render (float* out, const float* data, int count, float glide, float rate,
                    int end, int start, float loopLength) noexcept;

    private:
        SharedTableHold<float> sinc;
        std::int64_t position = 0;
        std::int64_t increment;
    };
}
