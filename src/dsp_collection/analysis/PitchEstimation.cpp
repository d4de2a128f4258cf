#include "dsp_collection/analysis/PitchEstimation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/arrays/ElementWiseOperations.h"
#include "dsp_collection/arrays/FFTConvolution.h"
#include "dsp_collection/arrays/Reductions.h"
#include "dsp_collection/mathematics/CubicInterpolation.h"

namespace DspCollection
{
    namespace
    {
        /** The shortest frame with a lag to search (h - 1 >= 1). */
        constexpr int shortestFrame = 4;
        /** The longest frame whose autocorrelation buffer of 2n fits the transform. */
        constexpr int longestFrame = largestTransformLength / 2;

        /** The octave guard stops its first stage at a replacing peak with r^2 above this share
            of H T. From there, with drop = 0.1 / the lag found so far, only the peaks within
            0.5 / drop lags compete, each weighted down by drop more than the one before. */
        constexpr float clearPeakShare = 0.25f;
        constexpr float guardWeightDrop = 0.1f;
        constexpr float guardWeightSpan = 0.5f;

        /** The trough method's weight 1 + t (c1 + t (c2 + t c3)) over t = k / h, and the trough
            below which the search ends a fifth of its lag further on. */
        constexpr float troughWeight1 = 0.5528f;
        constexpr float troughWeight2 = -0.0152f;
        constexpr float troughWeight3 = 0.4624f;
        constexpr float clearTrough = 0.1f;
        constexpr int clearTroughReachDivisor = 5;

        /** r, H, T and d for the lags 0 ... h + 1: the searched lags 0 ... h - 1 and the two
            lags a refinement at h - 1 or h reads beyond them. */
        struct LagTables
        {
            LagTables (const float* x, int n, int h)
            {
                const size_t lags = static_cast<size_t> (h) + 2;
                std::vector<float> buffer (static_cast<size_t> (powerOfTwoAtLeast (2 * n)));
                vectorCopy (buffer.data(), x, n);
                autocorrelateFFT (buffer.data(), n);
                r.assign (buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t> (lags));

                head.resize (lags);
                tail.resize (lags);
                d.resize (lags);
                float headEnergy = vectorEnergy (x, n);
                float tailEnergy = headEnergy;

                for (size_t k = 0; k < lags; ++k)
                {
                    head[k] = headEnergy;
                    tail[k] = tailEnergy;
                    d[k] = headEnergy + tailEnergy - 2.0f * r[k];
                    headEnergy -= x[size_t (n) - 1 - k] * x[size_t (n) - 1 - k];
                    tailEnergy -= x[k] * x[k];
                }
            }

            std::vector<float> r, head, tail, d;
        };

        /** The best lag so far by a ratio numerator / denominator, compared crosswise. */
        struct BestRatio
        {
            int lag;
            float numerator = 0.0f;
            float denominator = 1.0f;

            /** Takes the lag when its ratio beats the best; returns whether it did. */
            bool offer (int k, float candidateNumerator, float candidateDenominator)
            {
                if (! (denominator * candidateNumerator > numerator * candidateDenominator))
                    return false;

                lag = k;
                numerator = candidateNumerator;
                denominator = candidateDenominator;
                return true;
            }
        };

        int _firstNegativeLag (const std::vector<float>& r, int h)
        {
            for (int k = 1; k < h; ++k)
                if (r[size_t (k)] < 0.0f)
                    return k;

            return h;
        }

        /** Hands every autocorrelation peak at a lag from ... end - 1 with its refined value to
            visit, moving on two lags after a peak and one otherwise, until visit returns false.
            Returns the lag where the scan stopped. */
        template <typename Visit>
        int _scanPeaks (const std::vector<float>& r, int from, int end, Visit&& visit)
        {
            int k = from;

            while (k < end)
            {
                const float left = r[size_t (k) - 1], centre = r[size_t (k)], right = r[size_t (k) + 1];

                if (! (centre > 0.0f && centre > left && centre >= right))
                {
                    ++k;
                    continue;
                }

                const bool goOn = visit (k, parabolicPeak (left, centre, right).value);
                k += 2;

                if (! goOn)
                    break;
            }

            return k;
        }

        int _correlationPeakLag (const LagTables& t, int s, int h, PitchMethod method)
        {
            BestRatio best { s };

            if (method == normalisedCorrelationPeak)
            {
                _scanPeaks (t.r, s, h, [&] (int k, float p)
                {
                    best.offer (k, p, t.head[size_t (k)] + t.tail[size_t (k)]);
                    return true;
                });

                return best.lag;
            }

            const int stop = _scanPeaks (t.r, s, h, [&] (int k, float p)
            {
                const float energy = t.head[size_t (k)] * t.tail[size_t (k)];
                const bool replaced = best.offer (k, p * p, energy);
                return method != octaveGuardedPeak || ! (replaced && p * p > clearPeakShare * energy);
            });

            if (method != octaveGuardedPeak)
                return best.lag;

            const float drop = guardWeightDrop / static_cast<float> (best.lag);
            const int end = static_cast<int> (std::min<long long> (h, stop + static_cast<long long> (guardWeightSpan / drop)));
            float weight = 1.0f;

            _scanPeaks (t.r, stop, end, [&] (int k, float p)
            {
                weight -= drop;
                const float weighted = p * weight;
                best.offer (k, weighted * weighted, t.head[size_t (k)] * t.tail[size_t (k)]);
                return true;
            });

            return best.lag;
        }

        PitchEstimate _correlationPeakPitch (const LagTables& t, int s, int h, PitchMethod method)
        {
            const int g = _correlationPeakLag (t, s, h, method);
            const auto vertex = parabolicPeak (t.d[size_t (g) - 1], t.d[size_t (g)], t.d[size_t (g) + 1]);
            const float energy = t.head[size_t (g)] + t.tail[size_t (g)];
            const float clarity = energy >= guardValue ? 1.0f - vertex.value / energy : 0.0f;
            return { 1.0f / (static_cast<float> (g) + vertex.offset), clarity };
        }

        PitchEstimate _differenceTroughPitch (const LagTables& t, int s, int h)
        {
            // The difference weighted up towards long lags, and normalised by its running mean
            // over the searched lags.
            const size_t lags = t.d.size();
            std::vector<float> weighted (lags, 0.0f), normalised (static_cast<size_t> (h), 1.0f);
            const float step = 1.0f / static_cast<float> (h);
            float position = 0.0f;
            float sum = 0.0f;

            for (size_t k = 1; k < lags; ++k)
            {
                position += step;
                const float weight = ((troughWeight3 * position + troughWeight2) * position + troughWeight1) * position + 1.0f;
                weighted[k] = t.d[k] * weight;

                if (k < normalised.size())
                {
                    sum += weighted[k];
                    normalised[k] = weighted[k] * static_cast<float> (k) / sum;
                }
            }

            // Lag 1 is never a trough (its normalised value is 1, as at lag 0); the trivial zero
            // where the frame meets itself would pull its refinement towards lag 0, so the value
            // at lag 0 mirrors lag 2 and a search that finds nothing keeps lag 1 as it is.
            weighted[0] = weighted[2];

            int g = s;
            float best = 1.0f;
            int limit = h - 1;

            for (int k = s; k < limit;)
            {
                const float left = normalised[size_t (k) - 1], centre = normalised[size_t (k)], right = normalised[size_t (k) + 1];

                if (! (left > centre && right >= centre))
                {
                    ++k;
                    continue;
                }

                const float v = parabolicPeak (left, centre, right).value;

                if (v < best)
                {
                    g = k;
                    best = v;

                    if (v < clearTrough)
                        limit = std::min (limit, k + 1 + k / clearTroughReachDivisor);
                }

                k += 2;
            }

            const auto vertex = parabolicPeak (weighted[size_t (g) - 1], weighted[size_t (g)], weighted[size_t (g) + 1]);
            return { 1.0f / (static_cast<float> (g) + vertex.offset), 1.0f - best };
        }
    }

    PitchEstimate estimatePitch (const float* x, int n, PitchMethod method)
    {
        if (n < shortestFrame || n > longestFrame)
            return { 0.0f, 0.0f };

        const int h = n / 2;
        const LagTables tables (x, n, h);
        const int s = method == differenceTrough ? 1 : _firstNegativeLag (tables.r, h);
        auto estimate = method == normalisedCorrelationPeak || method == squaredCorrelationPeak || method == octaveGuardedPeak
                          ? _correlationPeakPitch (tables, s, h, method)
                          : _differenceTroughPitch (tables, s, h);
        estimate.clarity = std::clamp (estimate.clarity, 0.0f, 1.0f);
        return estimate;
    }
}
