#pragma once

#include <cstdint>
#include <memory>

namespace DspCollection
{
    /**
        A delay line of the plate reverb: a zeroed power-of-two buffer of doubles indexed by the
        reverb's shared write counter n, (n + offset) AND mask, with one read offset and up to
        three taps. Indices are 32 bits wide, so a line may exceed 65536 values at high sample
        rates. A line whose buffer could not be allocated has no storage and must not be used;
        hasStorage tells.
    */
    class ReverbDelayLine
    {
    public:
        static constexpr int maximumTaps = 3;

        /** The longest line create accepts: 2^24 samples. */
        static constexpr std::uint32_t maximumLength = std::uint32_t (1) << 24;

        /** No storage until create. */
        ReverbDelayLine() = default;

        ReverbDelayLine (const ReverbDelayLine&) = delete;
        ReverbDelayLine& operator= (const ReverbDelayLine&) = delete;

        /** A line of length samples in the smallest power of two above it; returns false,
            leaving the line without storage, for a length above maximumLength or when the buffer
            cannot be allocated. */
        bool create (std::uint32_t length);

        /** Frees the buffer. */
        void free() noexcept;

        /** True when the line holds a buffer. */
        bool hasStorage() const noexcept { return buffer != nullptr; }

        /** Writes value at n and returns the value written length samples before. */
        double writeAndRead (std::uint32_t n, double value) noexcept
        {
            const double delayed = read (n);
            write (n, value);
            return delayed;
        }

        /** Writes value at n. */
        void write (std::uint32_t n, double value) noexcept { buffer[n & mask] = value; }

        /** The value written length samples before n. */
        double read (std::uint32_t n) const noexcept { return buffer[(n + readOffset) & mask]; }

        /** Tap number tap at n. */
        double readTap (int tap, std::uint32_t n) const noexcept { return buffer[(n + tapOffsets[tap]) & mask]; }

        /** The allpass d = read (n), v = x - g d, write v, result d + g v. */
        double allpass (std::uint32_t n, double g, double x) noexcept
        {
            const double d = read (n);
            const double v = x - g * d;
            write (n, v);
            return d + g * v;
        }

        /** Makes tap number tap read tapDelay samples back. */
        void setTap (int tap, std::uint32_t tapDelay) noexcept { tapOffsets[tap] = size - tapDelay; }

        /** The buffer's size in values (0 without storage). */
        std::uint32_t getSize() const noexcept { return size; }

        /** The delay in samples. */
        std::uint32_t getLength() const noexcept { return size - readOffset; }

    private:
        std::unique_ptr<double[]> buffer;
        std::uint32_t size = 0;
        std::uint32_t mask = 0;
        std::uint32_t readOffset = 0;
        std::uint32_t tapOffsets[maximumTaps] = {};
    };
}
