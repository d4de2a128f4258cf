// The exact complex response of the running morph filter, for the filter-response display.

#include "filters/ZRKMorphFilterResponse.h"

#include "filters/ZRKMorphFilter.h"

#include <cmath>
#include <limits>

#include "filters/ZRKMorphCrossfade.h"
#include "filters/ZRKMorphFilterType.h"
#include "filters/ZRKMorphFormants.h"

namespace
{
    using Response = std::complex<float>;
    using Sections = std::array<Response, ZRKMorphFilter::numSections>;

    namespace Crossfade = ZRKMorphCrossfade;
    namespace Formants = ZRKMorphFormants;

    /**
        (b0 + b1 z + b2 z^2) / (1 + a1 z + a2 z^2) at z = e^(j theta), z standing for the delay,
        by a complex division scaled by the denominator's larger part; NaN when that fails.
    */
    Response sectionResponse (const ZRKIIRFilter::Coefficients& c, std::complex<double> z) noexcept
    {
        // Terms are added up to the section's order, at most 2: order 0 leaves the plain gain b0,
        // and order 1 takes only b1 and a1. The power of z grows by one factor for each term.
        std::complex<double> denominator (1.0, 0.0), numerator (c.b0, 0.0), power = z;
        const std::array<double, 2> a { c.a1, c.a2 }, b { c.b1, c.b2 };

        for (std::int64_t i = 0; i < std::min<std::int64_t> (c.order, 2); ++i)
        {
            denominator += a[static_cast<size_t> (i)] * power;
            numerator += b[static_cast<size_t> (i)] * power;
            power *= z;
        }

        constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
        // Dividing by the larger part brings it to magnitude 1, so the squared magnitude below
        // lies between 1 and 2 and cannot overflow or vanish. For 1 / (3 + 4j) the scale is 4, dr
        // is 0.75, di is 1 and the magnitude is 1.5625, which gives 0.12 - 0.16j.
        const auto scale = std::max (std::abs (denominator.real()), std::abs (denominator.imag()));

        // The parts are tested for NaN one by one because std::max (x, NaN) returns x, so a NaN
        // imaginary part would not show in scale. The negated comparison rejects a zero
        // denominator before anything is divided by it.
        if (std::isnan (denominator.real()) || std::isnan (denominator.imag()) || ! (scale > 0.0))
            return { notANumber, notANumber };

        const auto dr = denominator.real() / scale, di = denominator.imag() / scale;
        const auto nr = numerator.real() / scale, ni = numerator.imag() / scale;
        const auto magnitude = dr * dr + di * di;

        // An infinite part passes the test above, but infinity over infinity makes dr or di NaN.
        // The comparison is negated so that a NaN magnitude ends here too.
        if (! (magnitude > 0.0))
            return { notANumber, notANumber };

        return { static_cast<float> ((nr * dr + ni * di) / magnitude),
                 static_cast<float> ((ni * dr - nr * di) / magnitude) };
    }

    /** The type's topology over the section responses h at smoothed morph g and resonance r. */
    Response combine (int type, const Sections& h, float g, float r) noexcept
    {
        // Sections in series multiply their responses and parallel branches add, so this product
        // stands for what _pair does to the signal. The indices used in each case have to match
        // the wiring that _configureSections sets up for the same type.
        const auto pair = [&h] (size_t j) { return h[2 * j] * h[2 * j + 1]; };

        switch (type)
        {
            case ZRKMorphFilterType::parallel:
                return Crossfade::smoothThirds (g, h[0], h[1], h[2], h[3]);

            case ZRKMorphFilterType::classic:
            case ZRKMorphFilterType::classicSplitQ:
                return Crossfade::smoothThirds (g, h[0], h[1], h[2], h[3])
                     * Crossfade::smoothThirds (g, h[4], h[5], h[6], h[7]);

            case ZRKMorphFilterType::crest:
            case ZRKMorphFilterType::crestSplitQ:
            case ZRKMorphFilterType::peakScan:
            case ZRKMorphFilterType::bandpassScan:
                return Crossfade::linearThirds (g, pair (0), pair (1), pair (2), pair (3));

            case ZRKMorphFilterType::bass:
            case ZRKMorphFilterType::bassSplitQ:
                return Crossfade::addedThirds (g, pair (0), pair (1), pair (2), h[6]);

            case ZRKMorphFilterType::shifty:
            case ZRKMorphFilterType::shiftySplitQ:
                // The crossfade runs between sections 0 and 1 and the chain of sections 2, 3 and
                // 4. Sections 5 and 6 follow both branches, so their product multiplies the
                // crossfaded result.
                return Crossfade::halves (g, pair (0), h[2] * h[3] * h[4]) * (h[5] * h[6]);

            case ZRKMorphFilterType::transfer:
            case ZRKMorphFilterType::transferSplitQ:
                return Crossfade::linearThirdsReturning (g, pair (0), pair (1), pair (2));

            case ZRKMorphFilterType::scatter:
            case ZRKMorphFilterType::scatterSplitQ:
                return Crossfade::smoothThirdsThroughout (g, pair (0), pair (1), pair (2), pair (3));

            case ZRKMorphFilterType::variNotch:
            case ZRKMorphFilterType::variNotchLogarithmic:
            case ZRKMorphFilterType::variNotchBandpass:
                return pair (0) + pair (1);

            case ZRKMorphFilterType::midVowel:
            case ZRKMorphFilterType::lowVowel:
            {
                // Section 0 enters with a fixed weight of 1, and sections 1 to 4 get weights that
                // follow the morph. Only the mid vowel weights depend on the resonance as well.
                auto sum = h[0];

                for (int k = 1; k <= 4; ++k)
                {
                    const auto weight = type == ZRKMorphFilterType::midVowel ? Formants::midVowelWeight (k, g, r) : Formants::lowVowelWeight (k, g);
                    sum += weight * h[static_cast<size_t> (k)];
                }

                return sum;
            }

            case ZRKMorphFilterType::formantPairsA:
            case ZRKMorphFilterType::formantPairsB:
            case ZRKMorphFilterType::formantPairsC:
            {
                const auto weights = Formants::pairWeights (type, g);
                return pair (0) + weights[0] * pair (1) + weights[1] * pair (2);
            }

            case ZRKMorphFilterType::phaser:
                // The two chains interleave: even sections form one and odd sections the other,
                // unlike the next two types, whose chains are sections 0 to 3 and 4 to 7.
                return Crossfade::fastTriangle (g, h[0] * h[2] * h[4] * h[6], h[1] * h[3] * h[5] * h[7]);

            case ZRKMorphFilterType::lowpassPhaser:
                return Crossfade::fastTriangle (g, pair (0) * pair (1), pair (2) * pair (3));

            case ZRKMorphFilterType::flutter:
                return Crossfade::triangle (g, pair (0) * pair (1), pair (2) * pair (3));

            case ZRKMorphFilterType::snarl:
            case ZRKMorphFilterType::howl:
            case ZRKMorphFilterType::overtone:
                return h[0] * h[1] * h[2] * h[3] * h[4] * h[5] * h[6];

            case ZRKMorphFilterType::lowpassScan:
                return Crossfade::basePlusThirds (g, pair (0), pair (1), pair (2), pair (3));

            default:
                return { 1.0f, 0.0f };
        }
    }
}

void ZRKMorphFilter::getResponseAt (float frequency, std::complex<float>& left, std::complex<float>& right) const noexcept
{
    // A single read supplies the type, coefficients, morph and resonance for both channels, so
    // they all come from the same value of the snapshot.
    ZRKMorphFilterResponse::evaluate (responseSnapshot.read(), frequency, left, right);
}

void ZRKMorphFilterResponse::evaluate (const ZRKMorphResponseSnapshot::Values& state, float frequency,
                                       std::complex<float>& left, std::complex<float>& right) noexcept
{
    // Unity is stored first so that the early return below reports the unchanged signal a type
    // without a topology gives.
    left = { 1.0f, 0.0f };
    right = { 1.0f, 0.0f };

    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, and the
    // initial type numTypes, 30, is also out of range.
    if (static_cast<std::uint32_t> (state.type) >= static_cast<std::uint32_t> (ZRKMorphFilter::numTypes))
        return;

    constexpr double twoPi = 6.283185307179586;
    // The angle is negative because z stands for one sample of delay. At 12000 Hz and a sample
    // rate of 48000 Hz theta is -pi / 2 and z is -j; at 0 Hz z is 1. Double precision matters at
    // low frequencies, where z is close to 1 and the denominator's terms can nearly cancel.
    const auto theta = (static_cast<double> (frequency) * -twoPi) / static_cast<double> (state.sampleRate);
    const std::complex<double> z (std::cos (theta), std::sin (theta));

    Sections leftSections {}, rightSections {};

    // All eight sections are evaluated whatever the type. Those the type does not use may hold
    // settings from an earlier type, which does no harm because combine leaves them out.
    for (size_t k = 0; k < static_cast<size_t> (ZRKMorphResponseSnapshot::numSections); ++k)
    {
        leftSections[k] = sectionResponse (state.left[k], z);
        rightSections[k] = sectionResponse (state.right[k], z);
    }

    left = combine (state.type, leftSections, state.morph, state.resonance);
    right = combine (state.type, rightSections, state.morph, state.resonance);
}
