/*
 * Checks the filter that splits no signal but takes three bands already apart and filters each
 * again, in place. The impulse test turns each band's response into a spectrum: the outer bands
 * must be pure allpasses, and the middle one a band-pass with their phase. The other test holds
 * the block call to the per-sample call while the crossovers move. In both, filter state and glide
 * advance with each sample, so the number of samples run before a measurement matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "filters/ZRKMBRefilterFilter.h"
#include "support/CrossoverFixtures.h"
#include "support/FilterMeasurement.h"

TEST (ZRKMBRefilterFilter, OuterBandsKeepTheirMagnitudeAndEveryBandGetsTheSamePhase)
{
    constexpr float rate = 88200.0f;
    ZRKMBRefilterFilter refilter;
    refilter.prepare (rate, 512.0f);
    refilter.setCrossoverFrequencies (250.0f, 3000.0f);

    for (int i = 0; i < 2048; ++i)   // glide from the prepared settings over silence
    {
        float silence[6] {};
        refilter.processSample (silence[0], silence[1], silence[2], silence[3], silence[4], silence[5]);
    }

    std::vector<float> low (16384), mid (16384), high (16384), unused (16384);

    for (size_t i = 0; i < low.size(); ++i)
    {
        // An impulse in each band, each on its own channel pair position.
        auto lowLeft = i == 0 ? 1.0f : 0.0f, midLeft = lowLeft, highLeft = lowLeft;
        // The right channels stay silent, since only the left outputs are recorded.
        auto lowRight = 0.0f, midRight = 0.0f, highRight = 0.0f;
        refilter.processSample (lowLeft, lowRight, midLeft, midRight, highLeft, highRight);
        low[i] = lowLeft;
        mid[i] = midLeft;
        high[i] = highLeft;
    }

    const auto lowSpectrum = vrex::test::spectrumOf (low);
    const auto midSpectrum = vrex::test::spectrumOf (mid);
    const auto highSpectrum = vrex::test::spectrumOf (high);

    for (size_t k = 0; k < lowSpectrum.size(); ++k)
    {
        ASSERT_NEAR (std::abs (lowSpectrum[k]), 1.0, 1e-5) << k;
        // The difference of complex values compares phase as well as magnitude; two allpasses with
        // different phases would pass the magnitude check alone.
        ASSERT_NEAR (std::abs (highSpectrum[k] - lowSpectrum[k]), 0.0, 1e-5) << k;

        // The mid band is the allpass pair's phase times a real, non-negative band-pass gain.
        const auto ratio = midSpectrum[k] / lowSpectrum[k];
        // A zero imaginary part means the phases agree or are opposite; the sign check on the real
        // part then rules out opposite. Dividing is fine because the low band's magnitude was just
        // found to be one.
        ASSERT_NEAR (ratio.imag(), 0.0, 1e-5) << k;
        ASSERT_GT (ratio.real(), -1e-5) << k;
    }

    for (const auto f : { 100.0, 250.0, 866.0, 3000.0, 10000.0 })
    {
        SCOPED_TRACE (f);
        // The spectrum exists only at whole bins, so the expectation is taken at the bin's own
        // frequency. For 250 Hz the position is 46.44, which rounds to bin 46, or about 247.6 Hz.
        const auto bin = static_cast<size_t> (std::lround (f * 16384.0 / rate));
        const auto binFrequency = static_cast<double> (bin) * rate / 16384.0;
        const auto expected = vrex::test::linkwitzRileyHighpass (binFrequency, 250.0, rate)
                            * vrex::test::linkwitzRileyLowpass (binFrequency, 3000.0, rate);
        EXPECT_NEAR (std::abs (midSpectrum[bin]), expected, 1e-4 * expected + 1e-6);
    }
}

TEST (ZRKMBRefilterFilter, BlocksGiveTheSameBandsAsSamplesWhileGliding)
{
    ZRKMBRefilterFilter bySample, byBlock;
    bySample.prepare (44100.0f, 512.0f);
    byBlock.prepare (44100.0f, 512.0f);

    std::array<std::vector<float>, 6> bands;
    // Seeds 30 to 35 give each band array its own noise, so a mix-up between bands or channels
    // shows.
    for (size_t b = 0; b < bands.size(); ++b)
        bands[b] = vrex::test::makeNoise (2500, static_cast<juce::int64> (30 + b));

    auto expected = bands;
    size_t start = 0;

    // The last block starts with every filter settled on the crossovers of the one before.
    for (const size_t blockLength : { 500u, 3u, 997u, 500u, 500u })
    {
        // The starts 0, 500, 503, 1500 and 2000 give 1500, 2000, 2003, 3000 and 3000 Hz. The
        // three-sample block therefore ends in mid-glide and the next target interrupts it.
        const auto high = 1500.0f + static_cast<float> (std::min<size_t> (start, 1500));
        bySample.setCrossoverFrequencies (400.0f, high);
        byBlock.setCrossoverFrequencies (400.0f, high);
        byBlock.processBlock (bands[0].data() + start, bands[1].data() + start, bands[2].data() + start, bands[3].data() + start,
                              bands[4].data() + start, bands[5].data() + start, static_cast<int> (blockLength));

        // Setters were called on both filters before this loop, so each glide begins at the same
        // sample in both.
        for (size_t i = start; i < start + blockLength; ++i)
            bySample.processSample (expected[0][i], expected[1][i], expected[2][i], expected[3][i], expected[4][i], expected[5][i]);

        start += blockLength;
    }

    // Exact equality: the block path must do the same arithmetic as the sample path, not merely
    // come close.
    for (size_t b = 0; b < bands.size(); ++b)
        EXPECT_EQ (bands[b], expected[b]) << "band array " << b;
}
