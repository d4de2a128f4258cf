/*
 * Fills the block with white noise, then turns that same buffer pink when chosen.
 */
#include "dsp_collection/synthesis/NoiseSource.h"

#include "dsp_collection/generators/NoiseGenerators.h"

namespace DspCollection
{
    void NoiseSource::process (float* out, int count)
    {
        fillUniformNoise (out, count);

        if (pink)
            pinking.process (out, count);
    }
}
