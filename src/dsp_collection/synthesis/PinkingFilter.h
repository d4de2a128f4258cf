#pragma once

namespace DspCollection
{
    /**
        Turns white noise into pink noise in place: a third-order filter whose poles and zeros
        alternate so that its gain falls by about 3 dB per octave. The states carry from block to
        block and start at 0.
    */
    class PinkingFilter
    {
    public:
        /** Filters n values of x in place; a count of zero or less does nothing. */
        void process (float* x, int n) noexcept
        {
            for (int i = 0; i < n; ++i)
            {
                const float c = x[i] + 2.479309f * s1 - 1.9850127f * s2 + 0.5056004f * s3;
                x[i] = 0.57735f * c - 1.093526f * s1 + 0.553428f * s2 - 0.035872f * s3;
                s3 = s2;
                s2 = s1;
                s1 = c;
            }
        }

    private:
        float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    };
}
