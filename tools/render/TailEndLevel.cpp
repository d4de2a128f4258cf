#include "TailEndLevel.h"

#include <cmath>

namespace vrex::render
{
    namespace
    {
        constexpr double partSeconds = 0.01;
        constexpr double shortestWindowSeconds = 1.0;

        /** A lag repeats the envelope when the envelope correlates with itself this well there. */
        constexpr double repeatingCorrelation = 0.5;

        /** The shortest lag within this share of the best correlation is the period, not one of its multiples. */
        constexpr double fundamentalShare = 0.75;

        /**
            Each part of the envelope takes the loudest of its neighbours this far on either side, so
            that echoes whose period is no whole number of parts still line up at its nearest lag.
        */
        constexpr size_t spreadParts = 1;

        /** Lags this short only compare a part with its own spread, not with another echo. */
        constexpr size_t shortestLag = 2 * spreadParts + 1;

        /** The normalised correlation of a series with itself a lag later. */
        double correlationAt (const std::vector<double>& series, size_t lag)
        {
            const auto count = series.size() - lag;
            double meanA = 0.0, meanB = 0.0;

            for (size_t i = 0; i < count; ++i)
            {
                meanA += series[i];
                meanB += series[i + lag];
            }

            meanA /= static_cast<double> (count);
            meanB /= static_cast<double> (count);
            double product = 0.0, squaresA = 0.0, squaresB = 0.0;

            for (size_t i = 0; i < count; ++i)
            {
                const auto a = series[i] - meanA, b = series[i + lag] - meanB;
                product += a * b;
                squaresA += a * a;
                squaresB += b * b;
            }

            return squaresA > 0.0 && squaresB > 0.0 ? product / std::sqrt (squaresA * squaresB) : 0.0;
        }
    }

    TailEndLevel::TailEndLevel (double sampleRate)
        : rate (sampleRate), samplesPerPart (juce::jmax (1, juce::roundToInt (sampleRate * partSeconds)))
    {
    }

    void TailEndLevel::add (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
    {
        for (int i = startSample; i < startSample + numSamples; ++i)
        {
            if (partPeaks.empty() || samplesInLastPart == samplesPerPart)
            {
                partPeaks.push_back (0.0f);
                samplesInLastPart = 0;
            }

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                if (const auto magnitude = std::abs (buffer.getSample (ch, i)); std::isfinite (magnitude))
                    partPeaks.back() = std::max (partPeaks.back(), magnitude);

            ++samplesInLastPart;
        }
    }

    double TailEndLevel::_echoPeriodSeconds() const
    {
        // Two periods at least must lie in the half analysed.
        const auto analysed = partPeaks.size() / 2;
        const auto firstLongLag = static_cast<size_t> (std::ceil (shortestWindowSeconds / partSeconds));

        if (analysed / 2 <= firstLongLag)
            return 0.0;

        const auto start = partPeaks.size() - analysed;
        std::vector<double> envelope (analysed, 0.0);

        for (size_t i = 0; i < analysed; ++i)
            for (auto j = i > spreadParts ? i - spreadParts : size_t (0); j <= std::min (analysed - 1, i + spreadParts); ++j)
                envelope[i] = std::max (envelope[i], static_cast<double> (partPeaks[start + j]));

        std::vector<double> correlations (analysed / 2 + 1, 0.0);
        auto best = 0.0;

        for (auto lag = shortestLag; lag < correlations.size(); ++lag)
        {
            correlations[lag] = correlationAt (envelope, lag);
            best = std::max (best, correlations[lag]);
        }

        if (best < repeatingCorrelation)
            return 0.0;

        // The period found may lie up to a part either side of the true one: the window takes both.
        for (auto lag = shortestLag; lag < correlations.size(); ++lag)
            if (correlations[lag] >= fundamentalShare * best)
                return static_cast<double> (lag + 2 * spreadParts) * static_cast<double> (samplesPerPart) / rate;

        return 0.0;
    }

    double TailEndLevel::windowSeconds() const
    {
        return std::max (shortestWindowSeconds, _echoPeriodSeconds());
    }

    double TailEndLevel::loudestOver (double seconds) const
    {
        const auto windowParts = static_cast<size_t> (std::ceil (seconds * rate / samplesPerPart));
        const auto first = partPeaks.size() > windowParts ? partPeaks.size() - windowParts : size_t (0);
        auto loudest = 0.0f;

        for (auto i = first; i < partPeaks.size(); ++i)
            loudest = std::max (loudest, partPeaks[i]);

        return static_cast<double> (loudest);
    }
}
