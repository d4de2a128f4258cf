/*
 * Computes the contents of the synthesis blocks' lookup tables and owns the objects through which
 * they are shared. The accessors at the end only return references into one static instance and
 * build nothing; the first acquire on such an object runs its builder under the table's lock. The
 * builders work in place on the storage they are given, and the order of their passes matters,
 * since each pass works on the result of earlier ones.
 */
#include "dsp_collection/synthesis/SharedTables.h"

#include <cmath>
#include <vector>

#include "dsp_collection/arrays/DataMovement.h"
#include "dsp_collection/arrays/ElementWiseOperations.h"
#include "dsp_collection/generators/NoiseGenerators.h"
#include "dsp_collection/generators/Ramps.h"
#include "dsp_collection/generators/WindowFunctions.h"
#include "dsp_collection/mathematics/PolynomialEvaluation.h"
#include "dsp_collection/synthesis/PinkingFilter.h"

namespace DspCollection
{
    namespace
    {
        constexpr int sincTableSize = sincTableTaps * sincTablePhases;

        /** The interpolator's kernel: a sinc over +-3.8125 lobes under a Kaiser window (beta 9)
            whose centre is lowered by 1 - 0.9 Kaiser (0.7), scaled to unit gain. */
        constexpr double sincLobes = 3.8125;
        constexpr double outerKaiserBeta = 9.0;
        constexpr double innerKaiserBeta = 0.7;
        // A Kaiser window peaks at 1, so the lowering factor is 1 - 0.9 = 0.1 at the centre;
        // sincGain, well above 1, makes up for it.
        constexpr float innerKaiserDepth = -0.9f;
        constexpr float sincGain = 7.602131f;

        constexpr float pinkNoiseLevel = 3.0000001e-15f;

        /** pi/16384 rounded to float, and the table's full scale. */
        constexpr float cosineStep = 0.0001917476f;
        constexpr float cosineScale = 16383.0f;

        /** The residual's arguments run over the middles of 4096 cells of [0, 1). */
        constexpr float firstResidualPosition = 0.00012207031f;
        constexpr float lastResidualPosition = 0.9998779296875f;
        constexpr int residualDegree = 7;
        constexpr float residualCoefficients[residualDegree + 1] = {
            0.99986f, -2.97566f, -0.2393f, 7.83529f, -3.25094f, -11.51283f, 13.50376f, -4.36023f
        };
        constexpr float residualScale = 2147483648.0f;

        void _buildSincInterpolation (float* table)
        {
            // The table first serves as the first work array.
            std::vector<float> window (sincTableSize);
            vectorFill (table, 1.0f, sincTableSize);
            kaiserWindow (window.data(), sincTableSize, innerKaiserBeta);
            // The lowering factor now in table has to be multiplied into window before sincWindow
            // overwrites table.
            vectorMultiplyAdd (table, window.data(), innerKaiserDepth, sincTableSize);
            kaiserWindow (window.data(), sincTableSize, outerKaiserBeta);
            vectorMultiply (window.data(), table, sincTableSize);
            sincWindow (table, sincTableSize, sincLobes);
            vectorMultiply (window.data(), table, sincTableSize);
            vectorScale (window.data(), sincGain, sincTableSize);

            for (int tap = 0; tap < sincTableTaps; ++tap)
            {
                // window is in time order, one run of 2048 phases per tap; the result has one row
                // of ten taps per phase. For tap 3, entry 5 of the reversed run, formerly window[3
                // * 2048 + 2042], lands in table[5 * 10 + 3].
                float* run = window.data() + tap * sincTablePhases;
                vectorReverse (run, sincTablePhases);
                scatterStrided (table, run, sincTablePhases, sincTableTaps, tap);
            }
        }

        void _buildPinkNoise (float* table)
        {
            fillUniformNoise (table, noiseTableSize);
            PinkingFilter().process (table, noiseTableSize);
            vectorScale (table, pinkNoiseLevel, noiseTableSize);
        }

        void _buildCosine (std::int16_t* table)
        {
            // The cast truncates toward zero after 0.5 is added: entry 0 goes from 16383.5 to
            // 16383, entry 8192 from about 0.5 to 0 and entry 16384 from -16382.5 to -16382.
            for (int i = 0; i < cosineTableSize; ++i)
                table[i] = static_cast<std::int16_t> (std::cos (static_cast<float> (i) * cosineStep) * cosineScale + 0.5f);
        }

        void _buildStepResidual (float* table)
        {
            // Entry k is evaluated at (k + 0.5)/4096. The coefficients start with the constant
            // term, so entry 0 is about 0.9995 before scaling.
            fillLinearRamp (table, stepResidualTableSize, firstResidualPosition, lastResidualPosition);
            evaluatePolynomial (table, stepResidualTableSize, residualCoefficients, residualDegree);
            vectorScale (table, residualScale, stepResidualTableSize);
        }

        /** The five tables, constant-initialised when the library is loaded (their locks
            included) and destroyed at unload. */
        struct Tables
        {
            SharedTable<float> sincInterpolation { sincTableSize, _buildSincInterpolation };
            SharedTable<float> filterNoise { noiseTableSize, _buildPinkNoise };
            // Same contents as filterNoise but a separate user count, so the start offsets derived
            // from previousUsers advance independently for the two kinds of filter.
            SharedTable<float> ladderNoise { noiseTableSize, _buildPinkNoise };
            SharedTable<std::int16_t> cosine { cosineTableSize, _buildCosine };
            SharedTable<float> stepResidual { stepResidualTableSize, _buildStepResidual };
        };

        Tables tables;
    }

    SharedTable<float>& sincInterpolationTable() { return tables.sincInterpolation; }
    SharedTable<float>& filterNoiseTable() { return tables.filterNoise; }
    SharedTable<float>& ladderNoiseTable() { return tables.ladderNoise; }
    SharedTable<std::int16_t>& cosineTable() { return tables.cosine; }
    SharedTable<float>& stepResidualTable() { return tables.stepResidual; }
}
