#include "dsp_collection/transforms/ComplexFFT.h"

#include "dsp_collection/PowerOfTwo.h"
#include "dsp_collection/transforms/BitReversal.h"
#include "dsp_collection/transforms/FFTKernels.h"
#include "dsp_collection/transforms/FFTStages.h"
#include "dsp_collection/transforms/FFTTraversal.h"

namespace DspCollection
{
    namespace
    {
        // Sizes in reals at which the cores change their path.
        constexpr int smallestStagedSize = 64;
        constexpr int largestSmallBlocksSize = 128;
        constexpr int largestSingleLeafSize = 512;
        constexpr int kernel16Size = 32;
        constexpr int kernel8Size = 16;
        constexpr int kernel4Size = 8;
        constexpr int kernel2Size = 4;

        /** Everything below the first stage of a transform of n >= 64 reals. */
        template <typename Sample>
        void _finishAfterFirstStage (int n, Sample* a)
        {
            if (n <= largestSmallBlocksSize)
                fftSmallBlocks (n, a);
            else if (n <= largestSingleLeafSize)
                fftLeafBlock (n, 1, a);
            else
                fftTraverse (n, a);
        }
    }

    template <typename Sample>
    void complexFFT (int n, int sign, Sample* a)
    {
        if (! isPowerOfTwo (n))
            return;

        if (sign < 0)
            fftBackwardCore (n, a);
        else
            fftForwardCore (n, a);
    }

    template <typename Sample>
    void fftForwardCore (int n, Sample* a)
    {
        if (n >= smallestStagedSize)
        {
            fftStageKind1 (n, a);
            _finishAfterFirstStage (n, a);
            bitReverseComplex (n, a);
        }
        else if (n == kernel16Size)
        {
            fftKernel16Kind1 (a);
            bitReverse16 (a);
        }
        else if (n == kernel8Size)
        {
            fftKernel8Kind1 (a);
            bitReverse8 (a);
        }
        else if (n == kernel4Size)
        {
            fftKernel4Forward (a);
        }
        else if (n == kernel2Size)
        {
            fftKernel2 (a);
        }
    }

    // The backward transform is the conjugate of the forward transform of the conjugate: the
    // first stage conjugates as it reads and the last permutation as it writes. The 16- and 8-point
    // paths instead read the forward result at negated indices, X-[k] = X+[(N - k) mod N].
    template <typename Sample>
    void fftBackwardCore (int n, Sample* a)
    {
        if (n >= smallestStagedSize)
        {
            fftBackwardFirstStage (n, a);
            _finishAfterFirstStage (n, a);
            bitReverseConjugate (n, a);
        }
        else if (n == kernel16Size)
        {
            fftKernel16Kind1 (a);
            bitReverse16Negated (a);
        }
        else if (n == kernel8Size)
        {
            fftKernel8Kind1 (a);
            bitReverse8Negated (a);
        }
        else if (n == kernel4Size)
        {
            fftKernel4Backward (a);
        }
        else if (n == kernel2Size)
        {
            fftKernel2 (a);
        }
    }

    template void complexFFT<float> (int, int, float*);
    template void complexFFT<double> (int, int, double*);
    template void fftForwardCore<float> (int, float*);
    template void fftForwardCore<double> (int, double*);
    template void fftBackwardCore<float> (int, float*);
    template void fftBackwardCore<double> (int, double*);
}
