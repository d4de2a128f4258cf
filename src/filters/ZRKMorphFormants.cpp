/*
 * Supplies the constant tables and the Q range that turn a morph position and a resonance into the
 * frequency, level and sharpness of formant sections. In the frequency and amplitude tables the
 * innermost index is the quarter point, which the header's interpolate reads, and the outer ones
 * select the section, or the type and pair. Levels noted in decibels become linear factors while
 * the tables are built, so later lookups blend linear amplitudes and need no power function.
 */
#include "filters/ZRKMorphFormants.h"

#include <cmath>

#include "filters/ZRKIIRDesign.h"

namespace
{
    float decibelsToGain (float decibels) noexcept
    {
        // Amplitude rather than power decibels: -20 dB gives 0.1 and 0 dB gives 1.
        return std::pow (10.0f, decibels / 20.0f);
    }

    ZRKMorphFormants::Quarters amplitudesFromDecibels (const ZRKMorphFormants::Quarters& decibels) noexcept
    {
        ZRKMorphFormants::Quarters gains {};

        for (size_t i = 0; i < gains.size(); ++i)
            gains[i] = decibelsToGain (decibels[i]);

        return gains;
    }

    ZRKMorphFormants::Quarters midVowelSecondFormant() noexcept
    {
        auto gains = amplitudesFromDecibels ({ 0.0f, -20.0f, -12.0f, -11.0f, -16.0f });
        gains[0] = 0.5f;   // the one amplitude given as a factor, not in decibels
        return gains;
    }
}

namespace ZRKMorphFormants
{
    // At morph 0.375 section 0 lies halfway between its second and third points, so its multiple
    // is (0.7777778 + 2.285714) / 2, about 1.53.
    const std::array<Quarters, 5> midVowelFrequencies {{
        { 1.0f, 0.7777778f, 2.285714f, 0.7714286f, 0.9285714f },
        { 5.714286f, 2.285714f, 3.285714f, 6.114286f, 2.0f },
        { 8.0f, 8.085714f, 8.285714f, 8.428572f, 7.714286f },
        { 10.28571f, 10.85714f, 11.14286f, 11.14286f, 10.85714f },
        { 14.14286f, 14.28571f, 14.0f, 14.14286f, 14.28571f } }};

    // Row k - 1 belongs to section k, as section 0 has no amplitude here. The rows are computed
    // during static initialisation, so a static initialiser in another source file must not read
    // them.
    const std::array<Quarters, 4> midVowelAmplitudes {{
        midVowelSecondFormant(),
        amplitudesFromDecibels ({ -32.0f, -15.0f, -26.0f, -22.0f, -35.0f }),
        amplitudesFromDecibels ({ -20.0f, -40.0f, -26.0f, -22.0f, -40.0f }),
        amplitudesFromDecibels ({ -50.0f, -56.0f, -44.0f, -50.0f, -60.0f }) }};

    const std::array<Quarters, 5> lowVowelFrequencies {{
        { 1.5f, 1.0f, 0.625f, 1.0f, 0.875f },
        { 2.6f, 4.05f, 4.375f, 1.875f, 1.5f },
        { 5.625f, 6.0f, 6.5f, 6.0f, 6.0f },
        { 6.125f, 7.0f, 7.625f, 6.5f, 6.6875f },
        { 6.875f, 7.75f, 8.35f, 7.25f, 7.375f } }};

    const std::array<Quarters, 4> lowVowelAmplitudes {{
        amplitudesFromDecibels ({ -7.0f, -9.0f, -10.0f, -7.0f, -10.0f }),
        amplitudesFromDecibels ({ -9.0f, -10.0f, -9.0f, -12.0f, -12.0f }),
        amplitudesFromDecibels ({ -9.0f, -12.0f, -12.0f, -10.0f, -15.0f }),
        amplitudesFromDecibels ({ -20.0f, -18.0f, -15.0f, -20.0f, -18.0f }) }};

    // Indexed by type - 18, then pair, then quarter point.
    const std::array<std::array<Quarters, 3>, 3> pairFrequencies {{
        {{ { 1.5f, 1.0f, 1.0f, 0.875f, 0.625f },
           { 2.6f, 4.05f, 1.875f, 1.5f, 4.375f },
           { 6.125f, 7.75f, 6.0f, 6.6875f, 8.35f } }},
        {{ { 1.0f, 1.0f, 1.625f, 0.725f, 0.875f },
           { 4.25f, 2.0f, 2.7f, 4.675f, 1.5f },
           { 8.95f, 6.5f, 7.25f, 8.125f, 7.25f } }},
        {{ { 1.0f, 1.125f, 2.0f, 0.875f, 0.8125f },
           { 4.0f, 2.0f, 2.875f, 4.25f, 1.75f },
           { 6.75f, 12.375f, 8.75f, 9.25f, 8.75f } }} }};

    // Already linear, and only for the second and third pair. For type 18 at morph 0, pairWeights
    // turns 0.4466836 into 0.125 + 0.875 * 0.4466836, about 0.516.
    const std::array<std::array<Quarters, 2>, 3> pairAmplitudes {{
        {{ { 0.4466836f, 0.3548134f, 0.4466836f, 0.3162278f, 0.3162278f },
           { 0.3548134f, 0.2511886f, 0.1778279f, 0.2511886f, 0.2011886f } }},
        {{ { 0.5f, 0.239526f, 0.217828f, 0.3162278f, 0.21828f },
           { 0.398107f, 0.17828f, 0.17828f, 0.2511886f, 0.199526f } }},
        {{ { 0.801914f, 0.126192f, 0.2f, 0.709626f, 0.502378f },
           { 0.3f, 0.094869f, 0.047547f, 0.475467f, 0.094869f } }} }};

    const std::array<std::array<int, 3>, 3> pairResponseTypes {{
        {{ zrkLowpass, zrkBandpass, zrkBandpass }},
        {{ zrkBandpass, zrkBandpass, zrkBandpass }},
        {{ zrkLowpass, zrkBandpass, zrkHighpass }} }};

    float formantQ (int formantIndex, float rho) noexcept
    {
        // Q of each formant at the lowest (rho = 0) and the highest (rho = 1) resonance.
        static constexpr std::array<std::array<float, 2>, 5> range {{
            { 0.70710677f, 14.424063f },
            { 0.7427141f, 21.432383f },
            { 1.0225742f, 29.508259f },
            { 1.0206803f, 29.45361f },
            { 1.0575373f, 30.517183f } }};

        // The index must be 0 to 4 and is not checked.
        const auto& r = range[static_cast<size_t> (formantIndex)];
        // A straight line in Q: formant 0 at rho 0.5 gets about 7.57. As rho is not clamped,
        // values outside 0 to 1 extend the line.
        return r[0] * (1.0f - rho) + r[1] * rho;
    }
}
