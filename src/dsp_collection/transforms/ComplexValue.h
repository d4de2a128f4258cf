#pragma once

namespace DspCollection
{
    /**
        A complex number of the transforms' own precision, with only the arithmetic the butterflies
        need. Unlike std::complex, its product is the plain four-multiply formula, with no recovery
        path for infinities that would slow the inner loops down.
    */
    template <typename Sample>
    struct ComplexValue
    {
        Sample re;
        Sample im;

        /** The point at real position p of an interleaved array. */
        static ComplexValue load (const Sample* a, int p) noexcept { return { a[p], a[p + 1] }; }

        /** Writes this point to real position p of an interleaved array. */
        void store (Sample* a, int p) const noexcept
        {
            a[p] = re;
            a[p + 1] = im;
        }

        ComplexValue operator+ (ComplexValue o) const noexcept { return { re + o.re, im + o.im }; }
        ComplexValue operator- (ComplexValue o) const noexcept { return { re - o.re, im - o.im }; }

        ComplexValue operator* (ComplexValue o) const noexcept
        {
            return { re * o.re - im * o.im, re * o.im + im * o.re };
        }

        /** i times this value. */
        ComplexValue timesI() const noexcept { return { -im, re }; }

        /** -i times this value. */
        ComplexValue timesMinusI() const noexcept { return { im, -re }; }

        ComplexValue conjugate() const noexcept { return { re, -im }; }
    };
}
