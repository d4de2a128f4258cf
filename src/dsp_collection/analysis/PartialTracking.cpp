/*
 * Carries a list of frequency tracks over to a new frame's spectral peaks. A first pass lets the
 * tracks claim peaks in list order, striking each claimed peak from a working copy of the flags. A
 * second pass rebuilds the list in place, merging the claimed bins with the peaks nobody took. The
 * passes must stay apart, because the rebuilt list overwrites the frequencies that the matching
 * reads.
 */
#include "dsp_collection/analysis/PartialTracking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace DspCollection
{
    namespace
    {
        constexpr float lowerSearchFactor = 0.95f;
        constexpr float upperSearchFactor = 1.05f;
        constexpr int noBin = -1;

        /** The integer part of a bin position rounded half up, clamped to 0 ... h - 1. */
        int _searchBin (float position, int h)
        {
            const float rounded = position + 0.5f;

            // Written as a negation so that NaN also ends up at bin 0; the limits are tested
            // before the cast, which is undefined for values outside the int range.
            if (! (rounded > 0.0f))
                return 0;

            if (rounded >= static_cast<float> (h))
                return h - 1;

            return std::min (static_cast<int> (rounded), h - 1);
        }

        /** The bin track j takes, or noBin when it ends. */
        int _matchedBin (int j, int count, const float* tracks, const float* binFrequencies,
                         const float* freePeak, int h)
        {
            const float d = tracks[j];
            // Frequency 0.5 corresponds to bin h. For d = 0.1 and h = 512 the position is 102.4,
            // and the search covers bins 97 to 108; a position of 5 searches bin 5 alone.
            const float position = 2.0f * d * static_cast<float> (h);
            const int lo = _searchBin (position * lowerSearchFactor, h);
            const int hi = _searchBin (position * upperSearchFactor, h);
            int candidate = noBin;
            int runnerUp = noBin;
            float closest = std::numeric_limits<float>::max();

            for (int k = lo; k <= hi; ++k)
            {
                if (! (freePeak[k] > 0.0f))
                    continue;

                const float distance = std::abs (binFrequencies[k] - d);

                if (distance < closest)
                {
                    // The displaced best becomes the runner-up, so it lies at a lower bin than the
                    // candidate. On equal distances the lower bin stays.
                    runnerUp = candidate;
                    candidate = k;
                    closest = distance;
                }
            }

            if (candidate == noBin || j == count - 1)
                return candidate;

            // The next track has the better claim on a peak that lies closer to it.
            if (! (std::abs (binFrequencies[candidate] - tracks[j + 1]) < closest))
                return candidate;

            // For tracks at 0.1 and 0.104 with peaks at 0.097 and 0.1025, the first track is
            // 0.0025 from the upper peak but the next one only 0.0015, so the first falls back to
            // 0.097.
            return runnerUp;
        }
    }

    void continuePartialTracks (int* bins, int* links, int& trackCount, const float* binFrequencies,
                                const float* peakFlags, float* tracks, int n)
    {
        const int h = n / 2;

        if (h < 1)
            return;

        float* freePeak = tracks + h + 1;
        std::copy (peakFlags, peakFlags + h, freePeak);
        tracks[h] = -1.0f;
        // At most h tracks keep the list clear of the flags stored from element h + 1 on.
        const int count = std::clamp (trackCount, 0, h);
        std::vector<int> taken (static_cast<size_t> (count));

        for (int j = 0; j < count; ++j)
        {
            taken[size_t (j)] = _matchedBin (j, count, tracks, binFrequencies, freePeak, h);

            // A claimed peak is no longer free, so no later track can take it and it is not
            // reported as newborn.
            if (taken[size_t (j)] != noBin)
                freePeak[taken[size_t (j)]] = 0.0f;
        }

        int appended = 0;
        int nextLink = 0;

        const auto append = [&] (int bin, int link)
        {
            bins[appended] = bin;
            links[appended] = link;
            // Each bin is appended at most once, so this index stays below h and the flags still
            // to be scanned survive.
            tracks[appended] = binFrequencies[bin];
            ++appended;
        };

        // Newborn peaks are taken from above the highest continuing bin so far, so no peak is
        // appended twice even when a runner-up lies below an earlier track's bin.
        int firstUnscanned = 0;

        const auto appendNewbornBelow = [&] (int end)
        {
            for (int k = firstUnscanned; k < end; ++k)
                if (freePeak[k] > 0.0f)
                    append (k, noBin);

            firstUnscanned = std::max (firstUnscanned, end);
        };

        for (const int bin : taken)
        {
            if (bin == noBin)
                continue;

            appendNewbornBelow (bin);
            // Ended tracks use up no link number: taken bins {20, none, 40} get links 0 and 1.
            // Free peaks at 10 and 30 are put in before 20 and 40 with link -1.
            append (bin, nextLink++);
            firstUnscanned = std::max (firstUnscanned, bin + 1);
        }

        appendNewbornBelow (h);
        trackCount = appended;
    }
}
