#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "filters/ZRKIIRFilter.h"

/**
    What the morph filter's response needs, published by the audio thread and read by the
    display: the type, the latest smoothed morph and resonance, the rate and the left and right
    coefficient sets of the eight sections. A sequence counter (a seqlock over atomics stored with
    release and loaded with acquire order, as ZRKPublishedSnapshot's words are) lets the reader take
    a consistent copy without a lock and without ever blocking the writer.
*/
class ZRKMorphResponseSnapshot
{
public:
    static constexpr int numSections = 8;

    /** A plain copy of the published state. */
    struct Values
    {
        std::int32_t type = 30;
        float morph = 0.0f;
        float resonance = 0.0f;
        float sampleRate = 44100.0f;
        std::array<ZRKIIRFilter::Coefficients, numSections> left {};
        std::array<ZRKIIRFilter::Coefficients, numSections> right {};
    };

    ZRKMorphResponseSnapshot() noexcept { publish (Values {}); }

    /** Audio thread: replaces the published state; never waits. */
    void publish (const Values& values) noexcept
    {
        const auto sequence = sequenceNumber.load (std::memory_order_relaxed);
        sequenceNumber.store (sequence + 1, std::memory_order_relaxed);

        type.store (values.type, std::memory_order_release);
        morph.store (values.morph, std::memory_order_release);
        resonance.store (values.resonance, std::memory_order_release);
        sampleRate.store (values.sampleRate, std::memory_order_release);

        for (size_t k = 0; k < static_cast<size_t> (numSections); ++k)
        {
            _store (left[k], values.left[k]);
            _store (right[k], values.right[k]);
        }

        sequenceNumber.store (sequence + 2, std::memory_order_release);
    }

    /** Any thread: a copy of one published state, retried while a publication is under way. */
    Values read() const noexcept
    {
        Values values;

        for (;;)
        {
            const auto before = sequenceNumber.load (std::memory_order_acquire);

            if ((before & 1u) == 0)
            {
                values.type = type.load (std::memory_order_acquire);
                values.morph = morph.load (std::memory_order_acquire);
                values.resonance = resonance.load (std::memory_order_acquire);
                values.sampleRate = sampleRate.load (std::memory_order_acquire);

                for (size_t k = 0; k < static_cast<size_t> (numSections); ++k)
                {
                    _load (left[k], values.left[k]);
                    _load (right[k], values.right[k]);
                }

                if (sequenceNumber.load (std::memory_order_relaxed) == before)
                    return values;
            }
        }
    }

private:
    struct AtomicCoefficients
    {
        std::atomic<double> a1 { 0.0 }, a2 { 0.0 }, b1 { 0.0 }, b2 { 0.0 }, b0 { 1.0 };
        std::atomic<std::int64_t> order { 0 };
    };

    static void _store (AtomicCoefficients& target, const ZRKIIRFilter::Coefficients& source) noexcept
    {
        target.a1.store (source.a1, std::memory_order_release);
        target.a2.store (source.a2, std::memory_order_release);
        target.b1.store (source.b1, std::memory_order_release);
        target.b2.store (source.b2, std::memory_order_release);
        target.b0.store (source.b0, std::memory_order_release);
        target.order.store (source.order, std::memory_order_release);
    }

    static void _load (const AtomicCoefficients& source, ZRKIIRFilter::Coefficients& target) noexcept
    {
        target.a1 = source.a1.load (std::memory_order_acquire);
        target.a2 = source.a2.load (std::memory_order_acquire);
        target.b1 = source.b1.load (std::memory_order_acquire);
        target.b2 = source.b2.load (std::memory_order_acquire);
        target.b0 = source.b0.load (std::memory_order_acquire);
        target.order = source.order.load (std::memory_order_acquire);
    }

    std::atomic<std::uint32_t> sequenceNumber { 0 };
    std::atomic<std::int32_t> type { 30 };
    std::atomic<float> morph { 0.0f };
    std::atomic<float> resonance { 0.0f };
    std::atomic<float> sampleRate { 44100.0f };
    std::array<AtomicCoefficients, numSections> left;
    std::array<AtomicCoefficients, numSections> right;
};
