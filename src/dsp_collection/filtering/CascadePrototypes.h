#pragma once

/**
    Normalised low-pass prototypes as lists of sections, and the transforms that move such a list
    to its final frequencies. A list is two parallel float arrays, freq (a frequency factor, or
    after scaling a frequency) and q; a Q of 0 marks a first-order section. An order-n prototype
    has its n / 2 second-order sections first, in order of rising Q, then for odd n the
    first-order section. The prototype cut-off is 1. All arithmetic is in float.

    A sample rate above 0 prewarps the frequencies for the bilinear transform at that rate, so
    that the analog sections land on the requested digital frequencies; they must then lie below
    half the sample rate.
*/
namespace DspCollection
{
    /** Butterworth prototype of order n; n < 1 writes nothing. */
    void butterworthSections (float* freq, float* q, int n);

    /** Bessel prototype from a fixed table: orders 1 to 9 their rows, any other order the
        order-10 row (5 entries), and an order of 11 or more fills entries 5 ... (n - 1) / 2 with
        the largest float and Q 0. */
    void besselSections (float* freq, float* q, int n);

    /** Chebyshev type I prototype for a passband ripple in dB (its sign ignored); the cut-off is
        the end of the ripple band. n < 1 writes nothing. */
    void chebyshevSections (float* freq, float* q, float rippleDb, int n);

    /** Low-pass scaling: freq[i] *= fc for i < count; returns fc, the (prewarped) cut-off. */
    float scaleSectionFrequencies (float* freq, float f, int count, float sampleRate);

    /** Low-pass to high-pass: freq[i] = fc / freq[i] for i < count, Q kept; returns fc. */
    float invertSectionFrequencies (float* freq, float f, int count, float sampleRate);

    /**
        Low-pass to band-pass around f0 with the given bandwidth, in place: section i becomes the
        entries 2i and 2i + 1, with a gain factor per entry (a first-order section becomes the
        band-pass (f0, f0 / bandwidth, gain 1) and a first-order (f0, 0, gain 1)). The arrays hold
        2n entries. n <= 0 writes nothing.
    */
    void bandpassSections (float* freq, float* q, float* gain, float f0, float bandwidth, int n, float sampleRate);
}
