// The section settings of the thirty morph filter types, derived once per block from cutoff f,
// resonance r and morph m. Frequencies are multiples of f unless noted; the sections clamp them.

#include "filters/ZRKMorphFilter.h"

#include <cmath>

#include "filters/ZRKMorphCrossfade.h"
#include "filters/ZRKMorphFilterType.h"
#include "filters/ZRKMorphFormants.h"

namespace
{
    namespace Formants = ZRKMorphFormants;

    // Slightly above lowestResonance, which is rounded to 0.707. The formulas that start from this
    // value therefore give a tiny negative offset at the lowest resonance instead of exactly zero.
    constexpr float butterworthQ = 0.70710677f;
    constexpr float lowestResonance = 0.707f;
    constexpr float resonanceSpan = 5.293f;           // 6 - 0.707
    // The product of these two Qs is 0.7071, so the cascade has the same level at its cutoff as
    // one second-order section with butterworthQ.
    constexpr float fourthOrderLowQ = 0.5411961f;     // the Qs of a fourth-order Butterworth cascade
    constexpr float fourthOrderHighQ = 1.3065630f;

    // t is not limited, so a t outside 0 to 1 extrapolates past a or b.
    float lerp (float a, float b, float t) noexcept { return a + (b - a) * t; }

    /** A piecewise-linear setting over the two halves of the morph range: a, then b at 0.5, then c. */
    float halves (float a, float b, float c, float m) noexcept
    {
        // Both lines meet at b, so the setting has no step at 0.5. For example, halves (1, 0.125,
        // 1, 0.25) is halfway from 1 to 0.125, which is 0.5625.
        return m < 0.5f ? lerp (a, b, 2.0f * m) : lerp (b, c, 2.0f * m - 1.0f);
    }

    // A resonance of 1 or less gives 0 dB rather than a cut, also for 0, whose logarithm is minus
    // infinity. 2 gives about 6 dB and 6 about 15.6 dB.
    float positiveDecibels (float r) noexcept { return std::max (0.0f, 20.0f * std::log10 (r)); }

    /** The pair of Qs of a fourth-order cascade whose overall resonance is that of a second-order Q t. */
    struct QPair
    {
        explicit QPair (float t) noexcept
        {
            // A resonance far below its range would take u below zero: the Q then reaches zero
            // (which the design raises to its minimum) instead of the square root giving NaN.
            const auto u = std::max (0.0f, 0.49999997f + (t - butterworthQ) * 3.742641f / 3.5355341f);
            // The factors multiply to the square root of 2, so a * b is 1.4142 * u while b stays
            // 2.414 times a. At t = 0.7071, u is 0.5 and the Qs are 0.5412 and 1.3066, the
            // fourth-order Butterworth pair; at t = 4.2426 they are about 1.576 and 3.806, with a
            // product of 6.
            const auto root = std::pow (u, 0.5f);
            a = 0.76536691f * root;
            b = 1.8477591f * root;
        }

        float a;
        float b;
    };

    /** The split of the resonance: t runs from 0.707 to 4.2426 as r runs from 0.707 to 6. */
    QPair resonanceSplit (float r) noexcept
    {
        // This scaling makes the product of the two Qs come out at about r over the whole range,
        // so a split pair has nearly the same level at its cutoff as one section with Q r.
        return QPair (lowestResonance + (r - lowestResonance) * 3.535641f / resonanceSpan);
    }

    /** The split of a formant Q. */
    QPair formantSplit (float formantQ) noexcept
    {
        // The same slope as resonanceSplit, but anchored at butterworthQ, so the product of the
        // two Qs is about formantQ.
        return QPair (butterworthQ + (formantQ - butterworthQ) * 3.5355341f / 5.2928934f);
    }

    /** Frequency of a position 0 ... 1 on the logarithmic scale from 10 Hz to 40000 Hz. */
    float logScaleFrequency (float position) noexcept
    {
        // The curve is shifted so that it starts at exactly 10 Hz: position 0.5 gives about 1236
        // Hz, not the geometric mean of the ends. Positions outside 0 to 1 stop at the end
        // frequencies.
        return 10.0f + 39990.0f * (std::pow (1000.0f, std::clamp (position, 0.0f, 1.0f)) - 1.0f) / 999.0f;
    }

    /** The position of a frequency on that scale (0 below 10 Hz). */
    float logScalePosition (float frequency) noexcept
    {
        // This inverts logScaleFrequency between 10 and 40000 Hz. The division by 3 below is log10
        // (1000), which brings 40000 Hz to position 1.
        const auto n = frequency >= 10.0f ? (std::min (frequency, 40000.0f) - 10.0f) / 39990.0f : 0.0f;
        return std::log10 (999.0f * n + 1.0f) / 3.0f;
    }

    /** The sweep factors a and b of the phaser types. */
    struct Sweep
    {
        float a;
        float b;
    };

    Sweep sweepOver (float x) noexcept
    {
        // Over the first half a rises from 0.25 to 1 and b from 1 to 4; over the second a goes on
        // from 1 to 4 while b restarts at 0.25 and rises to 1. So a is continuous at 0.5 and b
        // jumps there. In the same way, going from x = 1 back to 0 makes a jump while b stays at
        // 1.
        if (x < 0.5f)
            return { 0.25f + 1.5f * x, 1.0f + 6.0f * x };

        return { 1.0f + 6.0f * (x - 0.5f), 0.25f + 1.5f * (x - 0.5f) };
    }
}

// Sets only the sections the present type uses and leaves the others as they are. The result is
// the resonance of the type: r itself, except for snarl, howl and overtone, which return the Q
// they derive from it. The section numbers chosen here are the ones combine and the processing
// topology rely on.
float ZRKMorphFilter::_configureSections (float f, float r, float spread, float m) noexcept
{
    // Position of the resonance in its range: 0 at 0.707, 0.5 at 3.3535 and 1 at 6. It is not
    // limited, so gains and Qs built from it go beyond their stated ends if r does.
    const auto rho = (r - lowestResonance) / resonanceSpan;

    // Three layers of helpers: setHz takes an absolute frequency, set a multiple of the cutoff,
    // and setPair gives two neighbouring sections the same response and frequency with a Q each.
    // All of them pass on the same spread. The gain stays at 0 dB unless a case gives one.
    const auto setHz = [this, spread] (size_t k, int response, float frequency, float q, float gainDecibels = 0.0f)
    {
        sections[k].setParameters (response, frequency, q, spread, gainDecibels);
    };

    const auto set = [&setHz, f] (size_t k, int response, float multiple, float q, float gainDecibels = 0.0f)
    {
        setHz (k, response, multiple * f, q, gainDecibels);
    };

    const auto setPair = [&set] (size_t pair, int response, float multiple, float qa, float qb, float gainDecibels = 0.0f)
    {
        set (2 * pair, response, multiple, qa, gainDecibels);
        set (2 * pair + 1, response, multiple, qb, gainDecibels);
    };

    switch (type)
    {
        case ZRKMorphFilterType::parallel:
        case ZRKMorphFilterType::classic:
        case ZRKMorphFilterType::classicSplitQ:
        {
            const auto split = resonanceSplit (r);
            const std::array<int, 4> responses { zrkLowpass, zrkBandpass, zrkHighpass, zrkNotch };
            // Parallel uses sections 0 to 3 only. The classic types repeat the four responses in
            // sections 4 to 7, the second crossfaded stage, and the split variant gives the first
            // stage the low Q and the second the high one.
            const auto stages = type == ZRKMorphFilterType::parallel ? 1 : 2;

            for (size_t stage = 0; stage < static_cast<size_t> (stages); ++stage)
            {
                const auto q = type == ZRKMorphFilterType::classicSplitQ ? (stage == 0 ? split.a : split.b) : r;

                for (size_t k = 0; k < responses.size(); ++k)
                    set (4 * stage + k, responses[k], 1.0f, q);
            }

            break;
        }

        case ZRKMorphFilterType::crest:
        case ZRKMorphFilterType::crestSplitQ:
        {
            // About 0.3536, the factor that takes a pass section's Q to the Q of the peak section
            // beside it in the split variant.
            constexpr float peakQOfButterworth = 0.25f / butterworthQ;
            const auto split = resonanceSplit (r);
            const auto qa = type == ZRKMorphFilterType::crestSplitQ ? split.a : r;
            const auto qb = type == ZRKMorphFilterType::crestSplitQ ? split.b : r;

            setPair (0, zrkLowpass, 1.0f, qa, qb);

            // The gain is given to each of the two sections, so the pair's total is twice as much.
            // Crest runs from 2.5 dB in total at the lowest resonance to 32 dB at 6; the split
            // variant totals 20 log10 (r), which is 0 dB up to r = 1 and about 15.6 dB at 6.
            if (type == ZRKMorphFilterType::crest)
                setPair (1, zrkPeak, 1.0f, 0.5f * r, 0.5f * r, 1.25f + 14.75f * rho);
            else
                setPair (1, zrkPeak, 1.0f, qa * peakQOfButterworth, qb * peakQOfButterworth, 0.5f * positiveDecibels (r));

            setPair (2, zrkHighpass, 1.0f, qa, qb);
            setPair (3, zrkBandpass, 1.0f, qa, qb);
            break;
        }

        case ZRKMorphFilterType::bass:
        case ZRKMorphFilterType::bassSplitQ:
        {
            // The lowpass drops three octaves towards the middle of the morph range and comes
            // back: with a cutoff of 800 Hz it reaches 100 Hz at 0.5. The notch in section 6
            // follows it, while the bandpass and highpass stay at the cutoff.
            const auto lowpassMultiple = halves (1.0f, 0.125f, 1.0f, m);
            const auto split = resonanceSplit (r);

            if (type == ZRKMorphFilterType::bass)
            {
                // The lowpass resonance fades out where its frequency is lowest: at morph 0.5 both
                // sections have Q 0.707, whatever r is. The split variant does the same by moving
                // to the fourth-order Butterworth Qs.
                const auto q = halves (r, lowestResonance, r, m);
                setPair (0, zrkLowpass, lowpassMultiple, q, q);
                setPair (1, zrkBandpass, 1.0f, r, r);
                setPair (2, zrkHighpass, 1.0f, r, r);
                set (6, zrkNotch, lowpassMultiple, 0.5f * r);
            }
            else
            {
                setPair (0, zrkLowpass, lowpassMultiple,
                         halves (split.a, fourthOrderLowQ, split.a, m), halves (split.b, fourthOrderHighQ, split.b, m));
                setPair (1, zrkBandpass, 1.0f, split.a, split.b);
                setPair (2, zrkHighpass, 1.0f, split.a, split.b);
                // The notch Q grows slowly here, from about 0.707 to 1.5 over the resonance range.
                set (6, zrkNotch, lowpassMultiple, butterworthQ + (r - butterworthQ) * 5.2928934f / 35.292893f);
            }

            break;
        }

        case ZRKMorphFilterType::shifty:
        case ZRKMorphFilterType::shiftySplitQ:
        {
            constexpr float highestSweepHz = 22000.0f;
            // This is in Hz, not a multiple, because its start is capped. A cutoff of 1000 Hz
            // sweeps from 8000 to 2000 Hz; one of 5000 Hz starts at 22000 Hz instead of 40000 and
            // ends at 10000 Hz.
            const auto sweepHz = lerp (std::min (highestSweepHz, 8.0f * f), 2.0f * f, m);
            const auto split = resonanceSplit (r);

            // Sections 2 and 3 are the notches of the second branch, and the peak in section 4
            // completes it. Both variants share these settings.
            setPair (1, zrkNotch, 1.5f, 0.707f, 0.707f);

            if (type == ZRKMorphFilterType::shifty)
            {
                setPair (0, zrkLowpass, 1.0f, r, r);
                set (4, zrkPeak, 1.0f, lerp (r, 0.25f * r, m), 38.0f * rho);
                setHz (5, zrkLowpass, sweepHz, r);
                setHz (6, zrkLowpass, sweepHz, r);
            }
            else
            {
                setPair (0, zrkLowpass, 1.0f, split.a, split.b);
                set (4, zrkPeak, 1.0f, butterworthQ + (r - butterworthQ) * 2.1213203f / 35.292893f, 1.25f * positiveDecibels (r));
                setHz (5, zrkLowpass, sweepHz, 0.875f * split.a);
                setHz (6, zrkLowpass, sweepHz, 0.875f * split.b);
            }

            break;
        }

        case ZRKMorphFilterType::transfer:
        case ZRKMorphFilterType::transferSplitQ:
        {
            const auto lowpassMultiple = m < 0.5f ? lerp (1.0f, 0.25f, m) : lerp (0.25f, 1.0f, 2.0f * m - 1.0f);
            // The highpass holds at the cutoff for the first half and then falls two octaves by
            // morph 1.
            const auto highpassMultiple = m < 0.5f ? 1.0f : lerp (1.0f, 0.25f, 2.0f * m - 1.0f);
            const auto split = resonanceSplit (r);
            const auto qa = type == ZRKMorphFilterType::transferSplitQ ? split.a : r;
            const auto qb = type == ZRKMorphFilterType::transferSplitQ ? split.b : r;
            const auto notchQ = 0.3535f + 0.3535f * rho;

            setPair (0, zrkLowpass, lowpassMultiple, qa, qb);
            // The notch rises from the cutoff to two octaves above it. Its Q follows the resonance
            // from 0.3535 to 0.707, or is fixed at the fourth-order Butterworth pair in the split
            // variant.
            setPair (1, zrkNotch, lerp (1.0f, 4.0f, m), type == ZRKMorphFilterType::transferSplitQ ? fourthOrderLowQ : notchQ,
                     type == ZRKMorphFilterType::transferSplitQ ? fourthOrderHighQ : notchQ);
            setPair (2, zrkHighpass, highpassMultiple, qa, qb);
            break;
        }

        case ZRKMorphFilterType::scatter:
        case ZRKMorphFilterType::scatterSplitQ:
        {
            const auto split = resonanceSplit (r);
            const auto qa = type == ZRKMorphFilterType::scatterSplitQ ? split.a : r;
            const auto qb = type == ZRKMorphFilterType::scatterSplitQ ? split.b : r;

            // The first two pairs move apart over the whole morph range, down and up by two
            // octaves. The last two wait at the cutoff until 0.5 and then move three octaves, so
            // at morph 0.75 they are at 0.5625 and 4.5 times the cutoff.
            setPair (0, zrkLowpass, lerp (1.0f, 0.25f, m), qa, qb);
            setPair (1, zrkHighpass, lerp (1.0f, 4.0f, m), qa, qb);
            setPair (2, zrkLowpass, m < 0.5f ? 1.0f : lerp (1.0f, 0.125f, 2.0f * m - 1.0f), qa, qb);
            setPair (3, zrkHighpass, m < 0.5f ? 1.0f : lerp (1.0f, 8.0f, 2.0f * m - 1.0f), qa, qb);
            break;
        }

        case ZRKMorphFilterType::variNotch:
            // The two pairs are added, so the notch is the gap between the lowpass and the
            // highpass. At a cutoff of 1000 Hz the gap reaches from 500 to 1500 Hz at morph 0 and
            // from 250 to 4000 Hz at morph 1.
            setPair (0, zrkLowpass, lerp (0.5f, 0.25f, m), r, r);
            setPair (1, zrkHighpass, lerp (1.5f, 4.0f, m), r, r);
            break;

        case ZRKMorphFilterType::variNotchLogarithmic:
        case ZRKMorphFilterType::variNotchBandpass:
        {
            const auto position = logScalePosition (f);
            // Half the width of the gap, as a distance on the logarithmic scale, which puts both
            // edges equally far from the cutoff there. A cutoff of about 1236 Hz is at position
            // 0.5, so at morph 0 the edges are at 0.4 and 0.6, about 604 and 2496 Hz.
            const auto width = 0.1f + 0.2f * m;
            const auto split = resonanceSplit (r);
            const auto lowResponse = type == ZRKMorphFilterType::variNotchLogarithmic ? zrkLowpass : zrkBandpass;
            const auto highResponse = type == ZRKMorphFilterType::variNotchLogarithmic ? zrkHighpass : zrkBandpass;

            const auto lowHz = logScaleFrequency (position - width);
            const auto highHz = logScaleFrequency (position + width);
            setHz (0, lowResponse, lowHz, split.a);
            setHz (1, lowResponse, lowHz, split.b);
            setHz (2, highResponse, highHz, split.a);
            setHz (3, highResponse, highHz, split.b);
            break;
        }

        case ZRKMorphFilterType::midVowel:
        case ZRKMorphFilterType::lowVowel:
        {
            const auto& frequencies = type == ZRKMorphFilterType::midVowel ? Formants::midVowelFrequencies : Formants::lowVowelFrequencies;

            // The five formants sit in parallel in sections 0 to 4. Their frequencies are
            // multiplied by the cutoff, so the cutoff moves the whole vowel while the morph moves
            // each formant along its own table row.
            for (size_t k = 0; k < 5; ++k)
            {
                const auto response = (type == ZRKMorphFilterType::lowVowel && k == 0) ? zrkLowpass : zrkBandpass;
                set (k, response, Formants::interpolate (frequencies[k], m), Formants::formantQ (static_cast<int> (k), rho));
            }

            break;
        }

        case ZRKMorphFilterType::formantPairsA:
        case ZRKMorphFilterType::formantPairsB:
        case ZRKMorphFilterType::formantPairsC:
        {
            // The subtraction needs the three formant pair types to stay consecutive and in the
            // order of the tables, giving rows 0, 1 and 2.
            const auto index = static_cast<size_t> (type - ZRKMorphFilterType::formantPairsA);

            for (size_t pair = 0; pair < 3; ++pair)
            {
                const auto split = formantSplit (Formants::formantQ (static_cast<int> (pair), rho));
                setPair (pair, Formants::pairResponseTypes[index][pair],
                         Formants::interpolate (Formants::pairFrequencies[index][pair], m), split.a, split.b);
            }

            break;
        }

        case ZRKMorphFilterType::phaser:
        case ZRKMorphFilterType::lowpassPhaser:
        {
            // The position comes from the crossfade's own header, whose fastTriangle mixes the two
            // chains of these types. A change to one has to take the other into account, since
            // sweepOver jumps at fixed positions.
            const auto sweep = sweepOver (ZRKMorphCrossfade::fastTrianglePosition (m));

            if (type == ZRKMorphFilterType::phaser)
            {
                // A higher resonance lowers the notch Q from 0.707 to 0.3535, which widens the
                // notches, while each peak grows from 2.5 to 32 dB.
                const auto notchQ = 0.707f - 0.3535f * rho;
                const auto peakGain = 2.5f + 29.5f * rho;
                // Even sections take sweep.a and odd ones sweep.b, one factor for each chain.
                // Within a chain peaks and notches alternate an octave apart: with a factor of 1
                // there are peaks at 0.25 and 1 times the cutoff and notches at 0.5 and 2.
                set (0, zrkNotch, 0.5f * sweep.a, notchQ);
                set (1, zrkNotch, 0.5f * sweep.b, notchQ);
                set (2, zrkNotch, 2.0f * sweep.a, notchQ);
                set (3, zrkNotch, 2.0f * sweep.b, notchQ);
                set (4, zrkPeak, sweep.a, 0.5f * r, peakGain);
                set (5, zrkPeak, sweep.b, 0.5f * r, peakGain);
                set (6, zrkPeak, 0.25f * sweep.a, 0.5f * r, peakGain);
                set (7, zrkPeak, 0.25f * sweep.b, 0.5f * r, peakGain);
            }
            else
            {
                const auto notchQ = 1.414f - 1.0605f * rho;
                // Here the chains are blocks of four: pairs 0 and 1 follow sweep.a, pairs 2 and 3
                // sweep.b.
                setPair (0, zrkNotch, 0.5f * sweep.a, notchQ, notchQ);
                setPair (1, zrkLowpass, sweep.a, r, r);
                setPair (2, zrkNotch, 0.5f * sweep.b, notchQ, notchQ);
                setPair (3, zrkLowpass, sweep.b, r, r);
            }

            break;
        }

        case ZRKMorphFilterType::flutter:
        {
            constexpr float fourPi = 4.0f * 3.14159265f;
            const auto sweep = sweepOver (m);
            // The sine passes through two full cycles over the morph range, so the gain is
            // positive around 0.125, negative around 0.375 and zero at each quarter. The second
            // chain gets the opposite sign, so one boosts while the other cuts.
            const auto peakGain = (2.5f + 12.5f * rho) * std::sin (fourPi * m);
            // Position within the present half of the morph range. The lowpass Q goes from 0.5 r
            // to 0.707 at the middle and back, without a step at 0.5.
            const auto c = std::clamp (m < 0.5f ? 2.0f * m : 2.0f * m - 1.0f, 0.0f, 1.0f);
            const auto lowpassQ = m < 0.5f ? lerp (0.5f * r, 0.707f, c) : lerp (0.707f, 0.5f * r, c);

            setPair (0, zrkPeak, 0.25f * sweep.a, 0.125f * r, 0.125f * r, peakGain);
            setPair (1, zrkLowpass, 0.5f * sweep.a, lowpassQ, lowpassQ);
            setPair (2, zrkPeak, 0.25f * sweep.b, 0.125f * r, 0.125f * r, -peakGain);
            setPair (3, zrkLowpass, sweep.b, lowpassQ, lowpassQ);
            break;
        }

        case ZRKMorphFilterType::snarl:
        case ZRKMorphFilterType::howl:
        {
            // The Q rises to 9 at full resonance, above r itself. The peak gains scale with the
            // morph, so at morph 0 every peak section is at 0 dB and only the lowpass sections
            // shape the sound.
            const auto qh = 0.707f + 8.293f * rho;
            const auto gs = (2.5f + 13.5f * rho) * m;

            if (type == ZRKMorphFilterType::snarl)
            {
                // At morph 1 sections 0 to 6 sit at 1 to 7 times the cutoff; at morph 0 they are
                // packed closer to and below it. The peaks alternate between boost and cut, at
                // full resonance and morph 32, -24, 24, -18 and, after the lowpass, -16 dB.
                set (0, zrkPeak, lerp (0.2f, 1.0f, m), 0.25f * qh, 2.0f * gs);
                set (1, zrkPeak, lerp (0.25f, 2.0f, m), qh / 3.0f, -1.5f * gs);
                set (2, zrkPeak, lerp (1.0f / 3.0f, 3.0f, m), 0.5f * qh, 1.5f * gs);
                set (3, zrkPeak, lerp (0.5f, 4.0f, m), qh, -1.125f * gs);
                set (4, zrkLowpass, lerp (1.0f, 5.0f, m), qh);
                set (5, zrkPeak, lerp (2.0f, 6.0f, m), qh, -gs);
                set (6, zrkLowpass, lerp (3.0f, 7.0f, m), qh);
            }
            else
            {
                // The same end points of 1 to 7 times the cutoff, but the first peak cuts and the
                // lowpass sections are 3 and 5.
                set (0, zrkPeak, lerp (0.25f, 1.0f, m), 0.5f * qh, -2.0f * gs);
                set (1, zrkPeak, lerp (1.0f / 3.0f, 2.0f, m), qh / 3.0f, 2.0f * gs);
                set (2, zrkPeak, lerp (0.5f, 3.0f, m), 0.5f * qh, -2.0f * gs);
                set (3, zrkLowpass, lerp (1.0f, 4.0f, m), qh);
                set (4, zrkPeak, lerp (2.0f, 5.0f, m), qh, -gs);
                set (5, zrkLowpass, lerp (3.0f, 6.0f, m), qh);
                set (6, zrkPeak, lerp (4.0f, 7.0f, m), qh, -gs);
            }

            return qh;
        }

        case ZRKMorphFilterType::overtone:
        {
            const auto qo = 0.707f + 2.293f * rho;
            const auto gh = 2.5f + 30.5f * rho;
            // Falls from 1 at morph 0 to -1 at morph 1, so the gains are all 0 dB at 0.5 and
            // change sign there.
            const auto rising = 1.0f - 2.0f * m;
            // The second factor bends the straight line: at morph 0.25 both values are 0.75 rather
            // than 0.5. They differ only in the second half, where even ends at -1 and odd at
            // -1.225.
            const auto even = m < 0.5f ? rising * (1.0f + 2.0f * m) : rising * (3.0f - 2.0f * m);
            const auto odd = m < 0.5f ? rising * (1.0f + 2.0f * m) : rising * (2.0f - 0.775f * (2.0f * m - 1.0f));
            // The names refer to section numbers: even drives sections 0, 2, 4 and 6, which are at
            // 1, 3, 5 and 7 times the cutoff. At morph 0 and full resonance gh is 33, so the gains
            // begin 33, -33, 37.125 dB.
            const std::array<float, 7> gains { gh * even, -gh * odd, 1.125f * gh * even, -gh * odd,
                                               1.25f * gh * even, -gh * odd, 0.5f * gh * even };

            for (size_t k = 0; k < gains.size(); ++k)
                set (k, zrkPeak, static_cast<float> (k + 1), qo, gains[k]);

            return qo;
        }

        case ZRKMorphFilterType::lowpassScan:
            // The lowpass pair is the base at the cutoff, and the bandpass pairs at 2, 3 and 4
            // times the cutoff are what the morph scans through on top of it.
            setPair (0, zrkLowpass, 1.0f, r, r);
            setPair (1, zrkBandpass, 2.0f, r, r);
            setPair (2, zrkBandpass, 3.0f, r, r);
            setPair (3, zrkBandpass, 4.0f, r, r);
            break;

        case ZRKMorphFilterType::peakScan:
        case ZRKMorphFilterType::bandpassScan:
        {
            // Each section of a peak pair gets this gain, so a pair totals 2.5 dB at the lowest
            // resonance and 31.4 dB at 6. The bandpass variant does not use it.
            const auto peakGain = 1.25f + 14.45f * rho;

            for (size_t pair = 0; pair < 4; ++pair)
            {
                const auto multiple = static_cast<float> (pair + 1);

                if (type == ZRKMorphFilterType::peakScan)
                    setPair (pair, zrkPeak, multiple, 0.5f * r, 0.5f * r, peakGain);
                else
                    setPair (pair, zrkBandpass, multiple, r, r);
            }

            break;
        }

        // An unknown type leaves all sections untouched and still returns r.
        default:
            break;
    }

    return r;
}
