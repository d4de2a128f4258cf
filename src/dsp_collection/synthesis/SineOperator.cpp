/*
 * Runs a phase-accumulating cosine oscillator whose output is either scaled audio or integer phase
 * offsets. Both public methods turn their amplitude into a target and a per-sample step, then pass
 * a lambda to the common loop, which advances phase, pitch and feedback and calls the lambda once
 * per sample. They share that oscillator state, but each glides an amplitude of its own. Once the
 * cosine table is released, the loop returns before touching the output or any state.
 */
#include "dsp_collection/synthesis/SineOperator.h"

#include <algorithm>
#include <cstdlib>

#include "dsp_collection/synthesis/IntegerConversions.h"
#include "dsp_collection/synthesis/SharedTables.h"

namespace DspCollection
{
    namespace
    {
        /** 4095/2^26: a table value of 16383 at full amplitude gives 0.99969. */
        constexpr float audioScale = 6.1020255e-05f;
        constexpr float quietestAmplitude = 1e-8f;
        /** Full feedback: 1.3529146e9/2^15 (about 41288) phase units per table unit. */
        constexpr float fullFeedback = 1.3529146e9f;
        constexpr int feedbackShift = 15;
        /** The table covers half a cycle: the top 15 bits of the phase, folded by the sign. */
        constexpr int indexShift = 17;
        /** 2^31 - 128 as a float: the largest phase amplitude. */
        constexpr float fullPhaseAmplitude = 2.1474835e9f;
        constexpr int phaseAmplitudeShift = 10;

        // Works in double because a float cannot hold every 32-bit integer. The result is
        // truncated, so a distance of 63 units with s = 1/64 gives step 0 and the value stays just
        // short of its target.
        std::int32_t _integerStep (float target, std::int32_t present, float s) noexcept
        {
            return truncateToInt32 ((static_cast<double> (target) - present) * s);
        }
    }

    SineOperator::SineOperator (float fA, float fB, float sr)
        : cosine (cosineTable()), pitchRange (PitchRange::forAudio (fA, fB, sr))
    {
    }

    template <typename Emit>
    void SineOperator::_run (int count, float s, float pitch, float feedback,
                             const std::int32_t* phaseModulation, Emit&& emit) noexcept
    {
        const std::int16_t* table = cosine.data();

        if (table == nullptr)
            return;

        const auto incrementStep = static_cast<std::uint32_t> (
            _integerStep (pitchRange.targetIncrement (pitch), static_cast<std::int32_t> (increment), s));
        const float feedbackScaled = std::min (feedback, 1.0f) * fullFeedback;
        // Negative feedback and NaN both fail this comparison and become 0.
        const float feedbackTarget = feedbackScaled > 0.0f ? feedbackScaled : 0.0f;
        const std::int32_t feedbackStep = _integerStep (feedbackTarget, feedbackAmount, s);

        // Clearing the fed-back value makes the first sample after a reset independent of the
        // output before it.
        if (resetRequest.take (phase))
            lastTableValue = 0;

        for (int i = 0; i < count; ++i)
        {
            // The offset enters only this sample's lookup, not the accumulated phase.
            // phaseModulation is read unconditionally, so it must point to count values even when
            // there is no modulation.
            const std::uint32_t p = phase + static_cast<std::uint32_t> (phaseModulation[i]);
            const std::uint32_t fed = static_cast<std::uint32_t> (feedbackAmount >> feedbackShift)
                                          * static_cast<std::uint32_t> (lastTableValue) + p;
            // The signed shift gives -16384 ... 16383, and the cosine is even, so the magnitude is
            // enough. Half a cycle, 0x80000000, becomes index 16384, which is why the table needs
            // its 16385th entry.
            const int index = std::abs (static_cast<std::int32_t> (fed) >> indexShift);
            lastTableValue = table[index];
            emit (i, lastTableValue);
            phase += increment;
            increment += incrementStep;
            feedbackAmount = static_cast<std::int32_t> (static_cast<std::uint32_t> (feedbackAmount) + static_cast<std::uint32_t> (feedbackStep));
        }
    }

    void SineOperator::process (float* out, int count, float s, float pitch, float amplitude, float feedback,
                                const std::int32_t* phaseModulation, bool add) noexcept
    {
        const float target = std::clamp (amplitude, quietestAmplitude, 1.0f) * audioScale;
        const float amplitudeStep = (target - amplitudeValue) * s;

        _run (count, s, pitch, feedback, phaseModulation, [&] (int i, std::int32_t value)
        {
            // The amplitude steps after use: a block's first sample has the level the previous
            // block ended on.
            const float sample = static_cast<float> (value) * amplitudeValue;
            out[i] = add ? out[i] + sample : sample;
            amplitudeValue += amplitudeStep;
        });
    }

    void SineOperator::processPhase (std::int32_t* out, int count, float s, float pitch, float amplitude, float feedback,
                                     const std::int32_t* phaseModulation, bool add) noexcept
    {
        const float scaled = std::min (amplitude, 1.0f) * fullPhaseAmplitude;
        const std::int32_t amplitudeStep = _integerStep (scaled > 0.0f ? scaled : 0.0f, integerAmplitude, s);

        _run (count, s, pitch, feedback, phaseModulation, [&] (int i, std::int32_t value)
        {
            // At full amplitude the shifted factor is 2097151; times 16383 this is about 8 * 2^32.
            // Unsigned arithmetic lets it wrap, which drops whole cycles and leaves the phase
            // intact.
            const std::uint32_t sample = static_cast<std::uint32_t> (value)
                                             * static_cast<std::uint32_t> (integerAmplitude >> phaseAmplitudeShift);
            out[i] = static_cast<std::int32_t> (add ? static_cast<std::uint32_t> (out[i]) + sample : sample);
            integerAmplitude = static_cast<std::int32_t> (static_cast<std::uint32_t> (integerAmplitude) + static_cast<std::uint32_t> (amplitudeStep));
        });
    }
}
