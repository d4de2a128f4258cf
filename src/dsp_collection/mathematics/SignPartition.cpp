/*
 * Makes one forward pass that appends each entry to one of two groups, each with its own write
 * cursor, which keeps both in input order.
 */
#include "dsp_collection/mathematics/SignPartition.h"

namespace DspCollection
{
    int partitionBySign (const float* values, const float* selector, float* positiveValues,
                         float* otherValues, int* positivePositions, int* otherPositions, int n)
    {
        const bool writeOthers = otherValues != nullptr;
        int positives = 0;
        int others = 0;

        for (int i = 0; i < n; ++i)
        {
            if (selector[i] > 0.0f)
            {
                if (positiveValues != nullptr)
                    positiveValues[positives] = values[i];

                if (positivePositions != nullptr)
                    positivePositions[positives] = i;

                ++positives;
            }
            else if (writeOthers)
            {
                // The test is on positiveValues: in a positions-only call otherValues just
                // switches the second group on and is not written.
                if (positiveValues != nullptr)
                    otherValues[others] = values[i];

                if (positivePositions != nullptr && otherPositions != nullptr)
                    otherPositions[others] = i;

                ++others;
            }
        }

        return positives;
    }
}
