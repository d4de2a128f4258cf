#pragma once

#include <cstdint>
#include <memory>

#include "dsp_collection/synthesis/ReverbDelayLine.h"

namespace DspCollection
{
    /**
        A plate reverberator of the figure-eight type described by Dattorro ("Effect Design,
        Part 1", 1997): four input allpasses feed two cross-coupled tanks of an allpass, a long
        delay, a damping lowpass, a second allpass and another long delay, and each stereo output
        sums seven taps of the six tank delays. The delays are those of the design at 29761 Hz,
        scaled to the running rate. Works in double precision, one input sample at a time; input
        filtering, predelay, output gain and mixing are the caller's.

        The write counter and the line indices are 32 bits wide, so every rate up to 768 kHz gets
        its full line lengths. When a line cannot be allocated the reverb holds no storage and
        its outputs stay 0.
    */
    class PlateReverb
    {
    public:
        /** The highest sample rate; higher rates are treated as it. */
        static constexpr double highestSampleRate = 768000.0;

        /** The lines, in the order of lineLength. */
        enum Line
        {
            input1, input2, input3, input4,
            leftA, rightA, leftB, rightB,
            leftC, rightC, leftD, rightD,
            lineCount
        };

        /** A reverb at sampleRate, or nullptr when it cannot be allocated. */
        static std::unique_ptr<PlateReverb> create (double sampleRate);

        /** A reverb at sampleRate (see init). */
        explicit PlateReverb (double sampleRate);

        PlateReverb (const PlateReverb&) = delete;
        PlateReverb& operator= (const PlateReverb&) = delete;

        /** Clears all state, sizes and allocates the lines for sampleRate and sets the default
            parameters; returns false, leaving the reverb silent, when a line cannot be allocated. */
        bool init (double sampleRate);

        /** Advances the reverb by one input sample. */
        void process (double input) noexcept;

        /** The present output samples, read after process. */
        double leftOutput() const noexcept;
        double rightOutput() const noexcept;

        /** The gain of the first two input allpasses (0.75). */
        void setInputDiffusion1 (double value) noexcept { inputDiffusion1 = value; }

        /** The gain of the last two input allpasses (0.625). */
        void setInputDiffusion2 (double value) noexcept { inputDiffusion2 = value; }

        /** The gain of the tanks' first allpasses (0.7). */
        void setDecayDiffusion1 (double value) noexcept { decayDiffusion1 = value; }

        /** The damping lowpass coefficient (0.95: 1 passes everything). */
        void setDamping (double value) noexcept { damping = value; }

        /** The tank feedback (0.75); also sets decay diffusion 2 to clamp (value + 0.15, 0.25, 0.5). */
        void setDecay (double value) noexcept;

        /** The gain of the tanks' second allpasses. */
        double getDecayDiffusion2() const noexcept { return decayDiffusion2; }

        /** The sample rate in use. */
        double getSampleRate() const noexcept { return sampleRate; }

        /** True when every line holds its buffer. */
        bool hasStorage() const noexcept { return ready; }

        /** Line l. */
        const ReverbDelayLine& line (Line l) const noexcept { return lines[l]; }

    private:
        /** One tank: u through allpass A (opposite sign form), delay B, the damping, allpass C
            and into delay D. */
        void _tank (double u, ReverbDelayLine& a, ReverbDelayLine& b, double& dampingState,
                    ReverbDelayLine& c, ReverbDelayLine& d) noexcept;

        double _tap (Line l, int tap) const noexcept { return lines[l].readTap (tap, n); }

        ReverbDelayLine lines[lineCount];
        double leftDampingState = 0.0;
        double rightDampingState = 0.0;
        double inputDiffusion1 = 0.0;
        double inputDiffusion2 = 0.0;
        double decayDiffusion1 = 0.0;
        double damping = 0.0;
        double decay = 0.0;
        double decayDiffusion2 = 0.0;
        double sampleRate = 0.0;
        std::uint32_t n = 0;
        bool ready = false;
    };
}
