#include "dsp_collection/transforms/FFTStages.h"

#include <cmath>

#include "dsp_collection/transforms/FFTButterflies.h"
#include "dsp_collection/transforms/PhasorRecurrence.h"

namespace DspCollection
{
    namespace
    {
        /** Twiddle indices between two reseeds of the recurrence from the library. */
        constexpr int twiddleRunLength = 64;

        /** exp (3ix) from exp (ix), by cos 3x = cos x (1 - 4 sin^2 x), sin 3x = sin x (4 cos^2 x - 1). */
        template <typename Sample>
        ComplexValue<Sample> _tripleAngle (ComplexValue<Sample> w) noexcept
        {
            const Sample four = 4;
            return { w.re * (Sample (1) - four * w.im * w.im), w.im * (four * w.re * w.re - Sample (1)) };
        }

        /**
            Calls treat (k, exp (i*angle*k), exp (3i*angle*k)) for k = 1 ... Q/2 - 1, where angle is
            baseAngle rounded to the stage's precision. Each run of 64 indices is seeded from one
            library cosine and sine and continued by the recurrence.
        */
        template <typename Sample, typename Treat>
        void _forEachTwiddle (int quarterPoints, double baseAngle, Treat&& treat)
        {
            const auto angle = static_cast<Sample> (baseAngle);
            const ComplexValue<Sample> rotation { std::cos (angle), std::sin (angle) };
            const auto rotation3 = _tripleAngle (rotation);
            const Sample two = 2;

            PhasorRecurrence<Sample> w1;
            PhasorRecurrence<Sample> w3;
            const ComplexValue<Sample> one { 1, 0 };
            w1.seed (one, rotation, two * rotation.im);
            w3.seed (one, rotation3, two * rotation3.im);

            for (int k = 1; k < quarterPoints / 2; ++k)
            {
                if (k % twiddleRunLength == 0)
                {
                    const auto scaled = static_cast<Sample> (k) * angle;
                    const ComplexValue<Sample> start { std::cos (scaled), std::sin (scaled) };
                    const auto following = start * rotation;
                    w1.seed (start, following, two * rotation.im);
                    w3.seed (_tripleAngle (start), _tripleAngle (following), two * rotation3.im);
                }
                else
                {
                    w1.advance();
                    w3.advance();
                }

                treat (k, w1.value(), w3.value());
            }
        }

        template <bool conjugateInput, typename Sample>
        void _stageKind1 (int blockLength, Sample* block)
        {
            using namespace FFTConstants;
            const int quarter = blockLength / 4;
            const int quarterPoints = blockLength / 8;

            FFTButterflies::kind1<conjugateInput> (block, 0, quarter);

            // The mirror index Q - k takes exp (i theta (Q - k)) = i conj (w1) and exp (3i theta (Q - k)) = -i conj (w3).
            _forEachTwiddle<Sample> (quarterPoints, 4.0 * pi / blockLength,
                                     [&] (int k, ComplexValue<Sample> w1, ComplexValue<Sample> w3)
                                     {
                                         FFTButterflies::kind1<conjugateInput> (block, 2 * k, quarter, w1, w3);
                                         FFTButterflies::kind1<conjugateInput> (block, 2 * (quarterPoints - k), quarter,
                                                                                w1.conjugate().timesI(),
                                                                                w3.conjugate().timesMinusI());
                                     });

            FFTButterflies::kind1<conjugateInput> (block, quarterPoints, quarter,
                                                   eighthTurn<Sample>(), threeEighthsTurn<Sample>());
        }
    }

    template <typename Sample>
    void fftStageKind1 (int blockLength, Sample* block)
    {
        _stageKind1<false> (blockLength, block);
    }

    template <typename Sample>
    void fftStageKind2 (int blockLength, Sample* block)
    {
        using namespace FFTConstants;
        const int quarter = blockLength / 4;
        const int quarterPoints = blockLength / 8;

        FFTButterflies::kind2 (block, 0, quarter);

        // The mirror index Q - k takes exp (i pi/4) conj (v1) and exp (3i pi/4) conj (v3).
        _forEachTwiddle<Sample> (quarterPoints, 2.0 * pi / blockLength,
                                 [&] (int k, ComplexValue<Sample> v1, ComplexValue<Sample> v3)
                                 {
                                     FFTButterflies::kind2 (block, 2 * k, quarter, v1, v3);
                                     FFTButterflies::kind2 (block, 2 * (quarterPoints - k), quarter,
                                                            eighthTurn<Sample>() * v1.conjugate(),
                                                            threeEighthsTurn<Sample>() * v3.conjugate());
                                 });

        FFTButterflies::kind2 (block, quarterPoints, quarter,
                               twiddle<Sample> (cosPiOver8, sinPiOver8), twiddle<Sample> (sinPiOver8, cosPiOver8));
    }

    template <typename Sample>
    void fftBackwardFirstStage (int n, Sample* a)
    {
        _stageKind1<true> (n, a);
    }

    template void fftStageKind1<float> (int, float*);
    template void fftStageKind1<double> (int, double*);
    template void fftStageKind2<float> (int, float*);
    template void fftStageKind2<double> (int, double*);
    template void fftBackwardFirstStage<float> (int, float*);
    template void fftBackwardFirstStage<double> (int, double*);
}
