/*
 * Compares the frequency response that ZRKMorphFilter computes with what the filter does to a
 * signal. The parameterized test sends an impulse through a settled filter, transforms the output
 * and compares it with getResponseAt at a grid of bins, once per type. The filter has to be
 * settled first, since a spectrum describes a filter only while its coefficients stand still. The
 * other tests cover unity for types outside the table, the symmetry of a real filter's response,
 * and reads from one thread while another processes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "filters/ZRKMorphFilter.h"
#include "support/FilterMeasurement.h"
#include "support/MorphFilterFixtures.h"

namespace
{
    constexpr float oversampledRate = 88200.0f;   // the filter's rate at 2x oversampling
    constexpr int impulseLength = 65536;   // a +32 dB peak of Q 3 at 150 Hz rings for about 3500 samples

    /** 0.05 dB as a relative error of a complex value: |measured - computed| <= this x |computed|. */
    const double fiveHundredthsOfADecibel = std::pow (10.0, 0.05 / 20.0) - 1.0;
}

class ZRKMorphFilterResponseOfType : public testing::TestWithParam<int> {};

TEST_P (ZRKMorphFilterResponseOfType, MatchesTheSpectrumOfTheSettledImpulseResponse)
{
    const auto type = GetParam();
    // Six morphs per resonance keep the parity in step: 0, 0.4 and 0.7 run with spread 0, and
    // 0.15, 0.5 and 1 with spread 0.25, at each resonance.
    int configuration = 0;

    for (const auto resonance : { 0.707f, 3.0f, 6.0f })
    {
        for (const auto morph : { 0.0f, 0.15f, 0.4f, 0.5f, 0.7f, 1.0f })
        {
            // Every other configuration spreads the channels apart.
            const auto spread = (configuration++ % 2 == 0) ? 0.0f : 0.25f;
            SCOPED_TRACE (testing::Message() << "resonance " << resonance << ", morph " << morph << ", spread " << spread);
            auto filter = vrex::test::makeSettledMorphFilter (oversampledRate, type, 1000.0f, resonance, spread, morph);

            std::vector<float> left (impulseLength, 0.0f), right (impulseLength, 0.0f);
            left[0] = 1.0f;
            right[0] = 1.0f;
            filter->processBlock (left.data(), right.data(), impulseLength);

            const auto measuredLeft = vrex::test::spectrumOf (left);
            const auto measuredRight = vrex::test::spectrumOf (right);

            std::vector<std::complex<float>> computedLeft (measuredLeft.size()), computedRight (measuredLeft.size());
            float largest = 0.0f;
            // Bins are 88200 / 65536 = 1.35 Hz apart, so every eleventh bin gives a point about
            // every 14.8 Hz. The bins between stay zero in both computed vectors and are not
            // compared with the measurement.
            constexpr size_t binStep = 11;

            // The largest value must be known before a bin can be judged, hence two passes.
            for (size_t k = 0; k < measuredLeft.size(); k += binStep)
            {
                const auto frequency = static_cast<float> (k) * oversampledRate / impulseLength;
                filter->getResponseAt (frequency, computedLeft[k], computedRight[k]);
                largest = std::max ({ largest, std::abs (computedLeft[k]), std::abs (computedRight[k]) });
            }

            // Far below the peak the float rounding of the running filter and of the transform
            // dominates (about -100 dB of the peak): deeper notches are compared against a floor 50 dB down.
            const auto floor = 3.0e-3 * largest;

            for (size_t k = 0; k < measuredLeft.size(); k += binStep)
            {
                // With a peak of 1 the floor is 0.003 and the smallest allowed error 0.00577 x
                // 0.003 = 1.7e-5, while a bin at the peak may be off by 0.00577.
                const auto allowedLeft = fiveHundredthsOfADecibel * std::max<double> (std::abs (computedLeft[k]), floor);
                const auto allowedRight = fiveHundredthsOfADecibel * std::max<double> (std::abs (computedRight[k]), floor);
                ASSERT_LE (std::abs (measuredLeft[k] - computedLeft[k]), allowedLeft) << "bin " << k << ", left";
                ASSERT_LE (std::abs (measuredRight[k] - computedRight[k]), allowedRight) << "bin " << k << ", right";
            }

            if (spread == 0.0f)
            {
                EXPECT_EQ (computedLeft, computedRight);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (AllTypes, ZRKMorphFilterResponseOfType, testing::Range (0, ZRKMorphFilter::numTypes));

TEST (ZRKMorphFilterResponse, TypesOutsideTheTableAndTheFreshFilterAreUnity)
{
    ZRKMorphFilter fresh;
    std::complex<float> left, right;
    fresh.getResponseAt (1000.0f, left, right);
    EXPECT_EQ (left, std::complex<float> (1.0f, 0.0f));
    EXPECT_EQ (right, std::complex<float> (1.0f, 0.0f));

    for (const auto type : { 30, 45, -1 })
    {
        SCOPED_TRACE (type);
        // Settling on type 5 first leaves designed coefficients in the sections, so unity
        // afterwards shows that the response follows the type and not what the sections still
        // hold.
        auto filter = vrex::test::makeSettledMorphFilter (44100.0f, 5, 1000.0f, 3.0f, 0.2f, 0.4f);
        filter->setParameters (type, 1000.0f, 3.0f, 0.2f, 0.4f);
        filter->getResponseAt (1000.0f, left, right);
        EXPECT_EQ (left, std::complex<float> (1.0f, 0.0f));
        EXPECT_EQ (right, std::complex<float> (1.0f, 0.0f));
    }
}

TEST (ZRKMorphFilterResponse, ZeroIsRealAndNegativeFrequenciesMirror)
{
    for (int type = 0; type < ZRKMorphFilter::numTypes; ++type)
    {
        SCOPED_TRACE (type);
        auto filter = vrex::test::makeSettledMorphFilter (44100.0f, type, 700.0f, 2.0f, 0.3f, 0.35f);
        std::complex<float> left, right, mirroredLeft, mirroredRight;

        // At 0 Hz z is 1, so real coefficients give a real quotient, and the imaginary part is
        // expected to be exactly zero rather than merely small.
        filter->getResponseAt (0.0f, left, right);
        EXPECT_EQ (left.imag(), 0.0f);
        EXPECT_EQ (right.imag(), 0.0f);

        filter->getResponseAt (1234.5f, left, right);
        filter->getResponseAt (-1234.5f, mirroredLeft, mirroredRight);
        EXPECT_NEAR (std::abs (mirroredLeft - std::conj (left)), 0.0f, 1e-6f * (1.0f + std::abs (left)));
        EXPECT_NEAR (std::abs (mirroredRight - std::conj (right)), 0.0f, 1e-6f * (1.0f + std::abs (right)));
    }
}

TEST (ZRKMorphFilterResponse, TheDisplayReadsWhileTheAudioThreadProcesses)
{
    auto filter = vrex::test::makeSettledMorphFilter (44100.0f, 21, 1000.0f, 3.0f, 0.2f, 0.1f);
    std::atomic<bool> running { true };

    std::thread audio ([&filter, &running]
    {
        std::vector<float> left (256, 0.1f), right (256, -0.1f);
        float morph = 0.0f;

        while (running.load())
        {
            // The target moves with each block, from 0 in steps of 0.01 until it passes 1, so the
            // filter keeps gliding while the other thread reads.
            morph = morph > 1.0f ? 0.0f : morph + 0.01f;
            filter->setParameters (21, 1000.0f, 3.0f, 0.2f, morph);
            filter->processBlock (left.data(), right.data(), 256);
        }
    });

    for (int i = 0; i < 20000; ++i)
    {
        std::complex<float> left, right;
        filter->getResponseAt (static_cast<float> (20 + i % 20000), left, right);
        ASSERT_TRUE (std::isfinite (left.real()) && std::isfinite (right.imag())) << i;
    }

    // The thread works on filter and running by reference, so it has to be stopped and joined
    // before they go out of scope.
    running = false;
    audio.join();
}
