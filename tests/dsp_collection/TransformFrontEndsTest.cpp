/*
 * Runs in-place forward and inverse transforms in float and double and compares them with direct
 * long double sums. One table pairs each routine with its inverse, its buffer size and its
 * defining sum, and most tests loop over that table, so a new entry is covered by all of those
 * loops. The remaining checks use signals whose spectra can be worked out by hand, and lengths
 * that must leave the buffer as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "dsp_collection/TransformReference.h"
#include "dsp_collection/transforms/TransformFrontEnds.h"

namespace
{
    using namespace TransformReference;

    template <typename Sample>
    class TransformFrontEndsTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (TransformFrontEndsTest, Precisions);

    /** A forward front-end with its inverse, the number of values it works on for length n, and
        its definition as a direct sum. */
    template <typename Sample>
    struct FrontEndPair
    {
        const char* name;
        void (*forward) (Sample*, int);
        void (*inverse) (Sample*, int);
        // Buffers must be sized by this and not by n, since the routines receive only n: for n = 8
        // complexFFT works on 16 values and dctI on 9.
        std::function<int (int)> valuesFor;
        // Takes the input in double, before it is rounded to Sample, so the float error measured
        // includes that rounding.
        std::function<std::vector<long double> (const std::vector<double>&, int)> reference;
    };

    template <typename Sample>
    std::vector<FrontEndPair<Sample>> frontEnds()
    {
        using namespace DspCollection;
        const auto same = [] (int n) { return n; };

        return {
            { "complexFFT", complexFFTForward<Sample>, complexFFTInverse<Sample>, [] (int n) { return 2 * n; },
              [] (const std::vector<double>& x, int) { return directDFT (x, -1); } },

            { "realFFT", realFFTForward<Sample>, realFFTInverse<Sample>, same,
              [] (const std::vector<double>& x, int n)
              {
                  // Packed negative-exponent spectrum: X[0], Re X[n/2], then Re and Im of X[k].
                  const TurnTable turns (n);
                  // Output pairs 2k and 2k + 1 hold bin k, except the first pair. With n = 8, j =
                  // 3 and out = 5, k is 2 and m is 6, so the kernel is -sin (2 pi 6/8) = 1.
                  return directSum (x, n, [&] (int j, int out)
                  {
                      // Bins 0 and n/2 of a real signal have no imaginary part, so they share the
                      // first pair. Their kernels are 1 and (-1)^j.
                      if (out < 2)
                          return out == 0 || j % 2 == 0 ? 1.0L : -1.0L;

                      const long long m = 1LL * j * (out / 2);
                      return out % 2 == 0 ? turns.cos (m) : -turns.sin (m);
                  });
              } },

            { "dctI", dctIForward<Sample>, dctIInverse<Sample>, [] (int n) { return n + 1; },
              [] (const std::vector<double>& x, int n)
              {
                  // The angle pi j k / n is jk turns of 1/(2n), hence the period of 2n.
                  const TurnTable turns (2LL * n);
                  return directSum (x, n + 1, [&] (int j, int k)
                  {
                      // The n + 1 values stand for an even sequence of period 2n in which inner
                      // points occur twice and both ends once: for n = 4 the weights 1, 2, 2, 2, 1
                      // add up to 8.
                      return (j == 0 || j == n ? 1.0L : 2.0L) * turns.cos (1LL * j * k);
                  });
              } },

            { "dct", dctForward<Sample>, dctInverse<Sample>, same,
              [] (const std::vector<double>& x, int n)
              {
                  // Sampling at half-integer points gives the angle pi (2j + 1) k / (2n), a whole
                  // index in a table of 4n: n = 4, j = 1, k = 2 reads index 6 of 16, cos (3 pi/4).
                  const TurnTable turns (4LL * n);
                  return directSum (x, n, [&] (int j, int k) { return turns.cos ((2LL * j + 1) * k); });
              } },

            { "dst", dstForward<Sample>, dstInverse<Sample>, same,
              [] (const std::vector<double>& x, int n)
              {
                  const TurnTable turns (4LL * n);
                  // Position p holds frequency p + 1, because a sine of frequency 0 is zero
                  // throughout and gets no place.
                  return directSum (x, n, [&] (int j, int position) { return turns.sin ((2LL * j + 1) * (position + 1)); });
              } },
        };
    }

    TYPED_TEST (TransformFrontEndsTest, ForwardRoutinesMatchTheirDefinitions)
    {
        using Sample = TypeParam;

        // The direct sums cost on the order of n squared, which keeps this loop at shorter lengths
        // than the round trip below.
        for (const auto& frontEnd : frontEnds<Sample>())
            for (int n = 2; n <= 1024; n *= 2)
            {
                SCOPED_TRACE (::testing::Message() << frontEnd.name << ", n = " << n);
                const auto input = randomSignal (frontEnd.valuesFor (n), unsigned (n));
                auto a = convert<Sample> (input);
                frontEnd.forward (a.data(), n);
                EXPECT_LE (relativeRmsError (a, frontEnd.reference (input, n)), 2 * rmsTolerance<Sample>());
            }
    }

    TYPED_TEST (TransformFrontEndsTest, InversesReturnTheInput)
    {
        using Sample = TypeParam;

        for (const auto& frontEnd : frontEnds<Sample>())
            for (int n = 2; n <= (1 << 14); n *= 2)
            {
                SCOPED_TRACE (::testing::Message() << frontEnd.name << ", n = " << n);
                const auto input = randomSignal (frontEnd.valuesFor (n), 21u);
                auto a = convert<Sample> (input);
                frontEnd.forward (a.data(), n);
                // The round trip has to come back at the original level, so a leftover factor such
                // as n in either routine would fail here.
                frontEnd.inverse (a.data(), n);
                EXPECT_LE (relativeRmsError (a, std::vector<long double> (input.begin(), input.end())),
                           2 * rmsTolerance<Sample>());
            }
    }

    TYPED_TEST (TransformFrontEndsTest, ImpulsesAndTonesLandWhereTheConventionSays)
    {
        using Sample = TypeParam;

        // A unit impulse at complex point 1 of 4 gives X[1] = exp (-2 pi i/4) = -i, stored in
        // values 2 and 3. A positive exponent would put +1 in value 3.
        std::vector<Sample> impulse { 0, 0, 1, 0, 0, 0, 0, 0 };
        DspCollection::complexFFTForward (impulse.data(), 4);
        EXPECT_EQ (impulse[2], Sample (0));
        EXPECT_EQ (impulse[3], Sample (-1));

        // The highest frequency comes last: the alternating signal gives S[n] = n and nothing else.
        const int n = 16;
        std::vector<Sample> alternating (n);
        for (int j = 0; j < n; ++j)
            alternating[size_t (j)] = j % 2 == 0 ? 1 : -1;

        // The transforms overwrite their argument, so each one gets its own copy of the signal.
        auto sine = alternating;
        DspCollection::dstForward (sine.data(), n);
        auto real = alternating;
        DspCollection::realFFTForward (real.data(), n);

        for (int k = 0; k < n; ++k)
        {
            // At position n - 1 the kernel sin ((2j + 1) pi/2) is itself (-1)^j, so all 16
            // products are 1 and add up to n.
            EXPECT_NEAR (sine[size_t (k)], k == n - 1 ? n : 0, n * rmsTolerance<Sample>()) << k;
            // The alternating signal is the n/2 bin, which the packed layout keeps at index 1.
            EXPECT_NEAR (real[size_t (k)], k == 1 ? n : 0, n * rmsTolerance<Sample>()) << k;
        }
    }

    TYPED_TEST (TransformFrontEndsTest, LengthsTheTransformsDoNotTakeWriteNothing)
    {
        using Sample = TypeParam;
        const auto untouched = std::vector<Sample> (40, Sample (7));

        for (const auto& frontEnd : frontEnds<Sample>())
        {
            // Zero, negative lengths and lengths that are no power of two. The smallest int is
            // among them because it can't be negated in 32 bits.
            std::vector<int> lengths { 0, -1, -8, 3, 12, std::numeric_limits<int>::min() };

            // Length 1 must be refused by the others; nothing is asserted about it for complexFFT.
            if (std::string (frontEnd.name) != "complexFFT")
                lengths.push_back (1);

            for (const int n : lengths)
            {
                SCOPED_TRACE (::testing::Message() << frontEnd.name << ", n = " << n);
                auto a = untouched;
                frontEnd.forward (a.data(), n);
                frontEnd.inverse (a.data(), n);
                EXPECT_EQ (a, untouched);
            }
        }

        // 2n reals of 2^30 complex values would not fit the transform's 32-bit count.
        auto a = untouched;
        // The count would be 2^31, one more than a 32-bit int holds. The buffer has just 40
        // values, so both calls must return before they touch the data.
        DspCollection::complexFFTForward (a.data(), 1 << 30);
        DspCollection::complexFFTInverse (a.data(), 1 << 30);
        EXPECT_EQ (a, untouched);
    }
}
