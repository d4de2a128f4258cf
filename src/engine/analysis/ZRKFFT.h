#pragma once

#include <complex>
#include <memory>
#include <vector>

#include <juce_core/juce_core.h>

/**
    Forward real FFT of a power-of-two size, in place and without allocation per call. The output
    is ordered and unnormalised: position 0 holds the real part of bin 0, position 1 the real part
    of bin N/2, then the real and imaginary parts of bins 1 to N/2 - 1.

    Inside, the N real points are transformed as N/2 complex points (iterative radix-2) and split
    into the spectrum of the real signal. The tables for a size are built once per process and
    shared read-only by every transform of that size.
*/
class ZRKFFT
{
public:
    /** The read-only tables of one transform size, shared between transforms. */
    struct ZRKFFTSetup
    {
        explicit ZRKFFTSetup (int size);

        int size;
        std::vector<int> bitReversed;                    // N/2 complex-point permutation
        std::vector<std::complex<float>> stageTwiddles;  // per butterfly stage, contiguous
        std::vector<std::complex<float>> splitTwiddles;  // e^(-2 pi i k / N), k = 0 .. N/4

        // No leak detector: set-ups live in the registry until after the detector's own end.
        JUCE_DECLARE_NON_COPYABLE (ZRKFFTSetup)
    };

    /** A transform of 2^order points (order 2 or more); the set-up for that size comes from the registry. */
    explicit ZRKFFT (int order);

    int getOrder() const noexcept { return order; }
    int getSize() const noexcept { return size; }

    /** The shared set-up of this transform's size. */
    const std::shared_ptr<ZRKFFTSetup>& getSetup() const noexcept { return setup; }

    /** Transforms getSize() real samples into the ordered spectrum, in place. */
    void performForwardOrdered (float* data) const noexcept;

    /** The registry's set-up for size, made when the size is new; kept until the process exits. */
    static std::shared_ptr<ZRKFFTSetup> getSharedSetup (int size);

private:
    int order;
    int size;
    std::shared_ptr<ZRKFFTSetup> setup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKFFT)
};
