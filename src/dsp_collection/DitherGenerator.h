#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

namespace DspCollection
{
    /**
        Process-wide multiplicative congruential generator (s <- s 663608941 modulo 2^32, starting
        at 1) that draws the tiny offsets with which recursive sections keep their state out of
        the subnormal range. The state advances by an atomic read-modify-write, so routines that
        share one generator may run on several threads at once; each call then takes its own step
        of the sequence.
    */
    class DitherGenerator
    {
    public:
        /** Advances the state once and returns the float whose bit pattern is
            (state >> 9) | 0x40000000: 2 + (state >> 9) 2^-22, a value in [2, 4). */
        float next() noexcept
        {
            std::uint32_t current = _state.load (std::memory_order_relaxed);
            std::uint32_t advanced = current * multiplier;

            while (! _state.compare_exchange_weak (current, advanced, std::memory_order_relaxed))
                advanced = current * multiplier;

            const std::uint32_t bits = (advanced >> 9) | exponentOfTwo;
            float value;
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }

    private:
        static constexpr std::uint32_t multiplier = 663608941u;
        static constexpr std::uint32_t exponentOfTwo = 0x40000000u;

        std::atomic<std::uint32_t> _state { 1u };
    };
}
