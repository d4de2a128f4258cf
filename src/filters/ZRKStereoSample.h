#pragma once

/**
    A left and a right sample with the arithmetic the morph filter's crossfades need, so the same
    crossfade code mixes stereo samples in processing and complex responses for the display.
*/
struct ZRKStereoSample
{
    float left = 0.0f;
    float right = 0.0f;

    ZRKStereoSample operator+ (const ZRKStereoSample& other) const noexcept
    {
        return { left + other.left, right + other.right };
    }

    friend ZRKStereoSample operator* (float weight, const ZRKStereoSample& sample) noexcept
    {
        return { weight * sample.left, weight * sample.right };
    }
};
