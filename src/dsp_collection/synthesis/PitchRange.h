#pragma once

namespace DspCollection
{
    /**
        The exponential pitch control of the synthesis oscillators: a control p in [0, 1] plays
        from the lower to the higher of two frequencies, exponentially in between, as a phase
        increment in units of 2^-32 cycle per sample.
    */
    class PitchRange
    {
    public:
        /** Bounds of the audio-rate oscillators, as fractions of the sample rate. */
        static constexpr float lowestAudioFraction = 2.3e-5f;
        static constexpr float highestAudioFraction = 0.4999f;

        /** The range of the frequencies fA and fB (in either order) at sample rate sr, each
            limited to [lo, hi]. */
        PitchRange (float fA, float fB, float sr, float lo, float hi);

        /** The range limited to the audio-rate bounds. */
        static PitchRange forAudio (float fA, float fB, float sr);

        /** lowestIncrement e^(clamp (pitch, 0, 1) logRange), by expPoly5. */
        float targetIncrement (float pitch) const noexcept;

        /** The lower and higher frequency after limiting. */
        float lowFrequency;
        float highFrequency;

        /** 2^32 lowFrequency/sr. */
        float lowestIncrement;

        /** ln (highFrequency/lowFrequency). */
        float logRange;
    };
}
