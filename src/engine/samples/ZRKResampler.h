#pragma once

#include <vector>

#include <juce_core/juce_core.h>

/**
    One-shot sample-rate converter for whole sample arrays: a Kaiser-windowed sinc interpolator
    (Smith, "Digital Audio Resampling"). Output frame j sits at source time j x sourceRate /
    destinationRate, so the output starts with the input and carries no latency. The pass band
    reaches 95 % of the lower rate's Nyquist frequency; the stop band is attenuated by about 120 dB.
*/
class ZRKResampler
{
public:
    /** Designs the interpolation kernel for converting sourceRate to destinationRate (both above 0). */
    ZRKResampler (double sourceRate, double destinationRate);

    /**
        Converts input (numInputFrames at the source rate) into exactly numOutputFrames at the
        destination rate. Input beyond either end counts as silence.
    */
    void process (const float* input, int numInputFrames, float* output, int numOutputFrames) const;

private:
    double kernelAt (double sourceOffset) const noexcept;

    double step;             // source frames per output frame
    double kernelScale;      // cut-off relative to the source rate, as a gain and time scale
    int halfLength;          // kernel reach either side, in source frames
    std::vector<double> table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKResampler)
};
