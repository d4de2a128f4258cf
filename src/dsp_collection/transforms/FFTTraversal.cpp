/*
 * Takes a split-radix FFT from its first stage down to the kernels without recursion. fftTraverse
 * walks the array from its end to its start in equal leaf blocks; before each further leaf,
 * fftTreeStages runs the stages still due on blocks ending there and reports the leaf's kind, and
 * fftLeafBlock finishes it. The stage over the whole array must already be done when fftTraverse
 * or fftSmallBlocks is entered.
 */
#include "dsp_collection/transforms/FFTTraversal.h"

#include "dsp_collection/transforms/FFTKernels.h"
#include "dsp_collection/transforms/FFTStages.h"

namespace DspCollection
{
    namespace
    {
        constexpr int largeLeafLength = 512;     // reals; finished with 16-point kernels
        constexpr int smallestStagedBlock = 256; // reals; smaller blocks are left to the kernels
        constexpr int reals16PointKernel = 32;

        template <typename Sample>
        void _stage (bool plain, int blockLength, Sample* block)
        {
            if (plain)
                fftStageKind1 (blockLength, block);
            else
                fftStageKind2 (blockLength, block);
        }

        /** The 16- or 8-point kernel of either kind on one block of quarterLength reals. */
        template <typename Sample>
        void _kernel (bool plain, int quarterLength, Sample* block)
        {
            // Anything but 32 reals goes to the 8-point kernel, so quarterLength has to be 32 or
            // 16.
            if (quarterLength == reals16PointKernel)
                plain ? fftKernel16Kind1 (block) : fftKernel16Kind2 (block);
            else
                plain ? fftKernel8Kind1 (block) : fftKernel8Kind2 (block);
        }

        /** Kernels on the four quarters of a block whose stage is done: kinds plain, half-bin,
            plain, and lastPlain for the last quarter. */
        template <typename Sample>
        void _finishQuarters (int blockLength, bool lastPlain, Sample* block)
        {
            const int quarter = blockLength / 4;
            _kernel (true, quarter, block);
            _kernel (false, quarter, block + quarter);
            _kernel (true, quarter, block + 2 * quarter);
            _kernel (lastPlain, quarter, block + 3 * quarter);
        }
    }

    template <typename Sample>
    void fftTraverse (int n, Sample* a)
    {
        int m = n;

        // Follows the last quarter, which is plain at each level, down to leaf size: n = 4096
        // stages blocks of 1024 and 256 reals, n = 8192 blocks of 2048 and 512.
        while (m > largeLeafLength)
        {
            m /= 4;
            fftStageKind1 (m, a + n - m);
        }

        fftLeafBlock (m, 1, a + n - m);

        // Counts the finished leaves; fftTreeStages derives the size and kind of the next block
        // from it.
        int c = 1;

        for (int j = n - m; j > 0; j -= m, ++c)
        {
            const int kind = fftTreeStages (m, j, c, a);
            fftLeafBlock (m, kind, a + j - m);
        }
    }

    template <typename Sample>
    int fftTreeStages (int m, int j, int c, Sample* a)
    {
        // Here the block is quarter 2, 1 or 0 of its parent for c % 4 = 1, 2 or 3. Of these just
        // quarter 1 is half-bin, so an odd c means plain.
        if (c % 4 != 0)
        {
            const bool plain = (c % 2) != 0;
            _stage (plain, m, a + j - m);
            return plain ? 1 : 0;
        }

        // The block ending at j opens a new subtree: climb to the largest block that ends here.
        int size = m;
        int i = c;

        // Each factor of 4 in c is one level up: m = 512 and c = 8 give size 2048 and i = 2, a
        // half-bin block.
        while (i % 4 == 0)
        {
            size *= 4;
            i /= 4;
        }

        const bool plain = (i % 2) != 0;

        // Larger blocks come first, since each stage prepares the input of the next. The kind
        // stays the same because the last quarter of a block has the block's own kind.
        for (; size >= smallestStagedBlock; size /= 4)
            _stage (plain, size, a + j - size);

        return plain ? 1 : 0;
    }

    // Expects the stage over blockLength itself to be done. A length of 512 leads to 16-point
    // kernels and 256 to 8-point ones; a nonzero kind means plain and affects the last quarter
    // alone.
    template <typename Sample>
    void fftLeafBlock (int blockLength, int kind, Sample* block)
    {
        const int sub = blockLength / 4;

        fftStageKind1 (sub, block);
        _finishQuarters (sub, true, block);

        fftStageKind2 (sub, block + sub);
        _finishQuarters (sub, false, block + sub);

        fftStageKind1 (sub, block + 2 * sub);
        _finishQuarters (sub, true, block + 2 * sub);

        _stage (kind != 0, sub, block + 3 * sub);
        _finishQuarters (sub, kind != 0, block + 3 * sub);
    }

    // For n = 128 or 64, where the quarters left by the first stage already fit the kernels.
    template <typename Sample>
    void fftSmallBlocks (int n, Sample* a)
    {
        _finishQuarters (n, true, a);
    }

    template void fftTraverse<float> (int, float*);
    template void fftTraverse<double> (int, double*);
    template int fftTreeStages<float> (int, int, int, float*);
    template int fftTreeStages<double> (int, int, int, double*);
    template void fftLeafBlock<float> (int, int, float*);
    template void fftLeafBlock<double> (int, int, double*);
    template void fftSmallBlocks<float> (int, float*);
    template void fftSmallBlocks<double> (int, double*);
}
