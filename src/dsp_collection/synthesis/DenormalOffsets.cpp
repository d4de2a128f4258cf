#include "dsp_collection/synthesis/DenormalOffsets.h"

#include "dsp_collection/arrays/ElementWiseOperations.h"
#include "dsp_collection/generators/NoiseGenerators.h"

namespace DspCollection
{
    namespace
    {
        /** |noise| + 0.9 lies in [0.9, 1.9]; the odd values are negated, then 1.1 added to all,
            giving [2, 3] and [-0.8, 0.2]; 5e-16 scales that to the offsets' range. */
        constexpr float noiseLift = 0.9f;
        constexpr float pairLift = 1.1f;
        constexpr float offsetScale = 5e-16f;
    }

    DenormalOffsets::DenormalOffsets()
    {
        fillUniformNoise (values, count);
        vectorAbs (values, count);
        vectorAddScalar (values, noiseLift, count);
        complexConjugate (values, count / 2);
        vectorAddScalar (values, pairLift, count);
        vectorScale (values, offsetScale, count);
    }
}
