#pragma once

#include <cstdint>

/**
    Coefficients of single IIR sections. Every routine takes the denominator first and the
    numerator second. Digital sections are H (z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 +
    a2 z^-2) with a[0] = 1 stored and the frequency a fraction of the sample rate; analog sections
    are H (s) = (b0 + b1 s + b2 s^2) / (a0 + a1 s + a2 s^2) in ascending powers, the highest
    denominator coefficient 1, the frequency in hertz. The width of a second-order design is a Q
    when above 0, otherwise minus a bandwidth in octaves. The gain (dB) is used only by the shelf
    and peaking types. No frequency is checked or clamped.
*/
namespace DspCollection
{
    /** The response of a designed section; a code outside the list designs a pass-through. */
    enum SectionResponseType : std::int32_t
    {
        lowPassSection = 0,
        bandPassSection = 1,    // 0 dB at the centre
        highPassSection = 2,
        notchSection = 3,
        lowShelfSection = 4,
        highShelfSection = 5,
        peakingSection = 6,
        allPassSection = 7
    };

    /** Digital first-order section by the bilinear transform, in float. Band-pass, notch and
        peaking give the pass-through. */
    void designFirstOrderSection (float* a, float* b, float frequency, SectionResponseType type, float gainDb);

    /** Digital second-order section after the Audio EQ Cookbook, computed in double, with the
        bandwidth of the band-pass, notch, peaking and all-pass types corrected for the frequency
        warping. */
    void designBiquad (double* a, double* b, float frequency, float width, SectionResponseType type, float gainDb);

    /** Analog first-order prototype in s, in float. */
    void analogFirstOrderSection (float* a, float* b, float frequency, SectionResponseType type, float gainDb);

    /** Analog second-order prototype in s, in float. */
    void analogBiquad (float* a, float* b, float frequency, float width, SectionResponseType type, float gainDb);

    /**
        Digital form of the analog rational function of order n (n + 1 coefficients each, ascending
        powers of s) under s = 2k (1 - z^-1) / (1 + z^-1), computed in double and normalised so
        that aOut[0] = 1. A negative order writes nothing.
    */
    void bilinearTransform (double* aOut, double* bOut, const float* aIn, const float* bIn, int n, float k);
}
