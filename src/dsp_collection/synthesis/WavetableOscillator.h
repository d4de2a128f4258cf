#pragma once

#include <cstdint>
#include <memory>

#include "dsp_collection/synthesis/PitchRange.h"
#include "dsp_collection/synthesis/ResetRequest.h"

namespace DspCollection
{
    /**
        A wavetable oscillator: F single-cycle frames of N samples, given as harmonic spectra, at
        M mip levels that keep fewer harmonics the higher the pitch they serve, so that no
        harmonic aliases below the guard frequency min (18000, 0.45 sr). Playback runs a 32-bit
        phase (2^32 per cycle) with linear interpolation within a frame and between neighbouring
        frames, an exponential pitch control glided per block and a per-sample phase modulation.

        The table holds (N + 1) F M floats, level-major, then frame, then N + 1 samples, sample N
        repeating sample 0. A table above maximumTableSize floats (or beyond the largest
        transform) is refused like a failed allocation: the oscillator falls back to N = 4, F = 2
        and M = 1 and stays silent.
    */
    class WavetableOscillator
    {
    public:
        /** The most floats a table may hold (1 GiB); every index into it fits an int. */
        static constexpr std::int64_t maximumTableSize = std::int64_t (1) << 28;

        /** A table of at least requestedSize samples per cycle (a power of two, at least 4) and
            requestedFrames frames (limited to 2 ... 65536), for pitches from fA to fB at sample rate sr. */
        WavetableOscillator (int requestedSize, int requestedFrames, float fA, float fB, float sr);

        WavetableOscillator (const WavetableOscillator&) = delete;
        WavetableOscillator& operator= (const WavetableOscillator&) = delete;

        /**
            Builds frame k at every level from N - 2 floats: the (real, imaginary) pairs of
            harmonics 1 to N/2 - 1, as in the packed real spectrum. The level-0 frame is scaled to
            an RMS of 0.5 (an all-zero frame stays zero) and the other levels by the same gain. An
            index outside 0 ... F - 1 does nothing. Allocates two scratch buffers.
        */
        void setFrame (const float* spectrum, int k);

        /** Jumps to phase x cycles (limited to [0, 1]) at the start of the next block. */
        void setResetPhase (float x) noexcept { resetRequest.setResetPhase (x); }

        /**
            Writes count samples. pitch (0 ... 1, without its modulation) chooses the level;
            pitch + pitchModulation sets the target frequency, reached linearly at the fraction s
            of the distance per sample; framePosition (0 ... 1) glides likewise across the frames.
            phaseModulation holds count phase offsets (2^32 per cycle). A count of zero or less
            takes a pending reset and writes nothing.
        */
        void process (float* out, int count, float s, float pitch, float pitchModulation,
                      float framePosition, const std::int32_t* phaseModulation) noexcept;

        /** Samples per cycle (N), frames (F) and levels (M). */
        int getCycleLength() const noexcept { return frameStride - 1; }
        int getFrameCount() const noexcept { return frameCount; }
        int getLevelCount() const noexcept { return levelCount; }

        /** Frame k of level L, N + 1 samples; for inspection. */
        const float* getFrame (int level, int k) const noexcept
        {
            return table.get() + level * levelStride + k * frameStride;
        }

    private:
        /** Sizes the oscillator for cycleLength samples, frames and levels, or returns false
            when the table is too large or cannot be allocated. */
        bool _allocate (int cycleLength, int frames, int levels);

        /** The waveform of harmonics 1 ... h - 1 of the weighted spectrum, into work (N + 1
            values, the last repeating the first). */
        void _levelWaveform (const float* weighted, float* work, int h) const;

        /** Copies work, scaled by gain, to frame k of level L. */
        void _storeFrame (float* work, float gain, int level, int k);

        PitchRange pitchRange;
        ResetRequest resetRequest;
        std::unique_ptr<float[]> table;
        int levelStride = 0;
        int frameStride = 0;
        int frameCount = 0;
        int levelCount = 0;
        float levelRatio = 0.0f;
        float inverseLevelSpan = 0.0f;
        float harmonicsAtLevelZero = 0.0f;
        float levelSplit = 0.0f;
        float levelScale = 0.0f;

        std::uint32_t phase = 0;
        std::uint32_t increment = 0;
        int phaseShift = 0;
        std::uint32_t phaseMask = 0;
        float phaseFractionScale = 0.0f;

        std::int32_t frameAccumulator = 0;
        int frameShift = 0;
        std::int32_t frameMask = 0;
        float frameFractionScale = 0.0f;
        double framePositionRange = 0.0;
    };
}
