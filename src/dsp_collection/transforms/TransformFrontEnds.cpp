/*
 * Adapts the in-place transforms underneath to one convention of exponent sign, order and scale.
 * Each routine checks the length before its first write, then wraps a single transform call in the
 * reweighting, sign changes or rotation that the convention needs. Forward routines stay unscaled,
 * so each inverse carries the whole scale factor, and the steps around its transform undo those of
 * the forward routine.
 */
#include "dsp_collection/transforms/TransformFrontEnds.h"

#include <algorithm>
#include <limits>

#include "dsp_collection/PowerOfTwo.h"
#include "dsp_collection/transforms/ComplexFFT.h"
#include "dsp_collection/transforms/CosineSineTransforms.h"
#include "dsp_collection/transforms/RealFFT.h"
#include "dsp_collection/transforms/SymmetricTransforms.h"

namespace DspCollection
{
    namespace
    {
        // The signs that select the directions and types of the transforms underneath.
        constexpr int positiveExponent = 1;
        // For realFFT() a negative sign selects the backward direction, whose input is still a
        // spectrum of the positive exponent.
        constexpr int negativeExponent = -1;
        constexpr int typeII = -1;
        constexpr int typeIII = 1;

        /** n complex values, whose 2n reals still fit a 32-bit count. */
        bool _isComplexLength (int n)
        {
            // The largest length accepted is 2^29: doubling 2^30 would give 2^31, one more than
            // the largest int.
            return isPowerOfTwo (n) && n <= std::numeric_limits<int>::max() / 2;
        }

        template <typename Sample>
        void _scale (Sample* data, int count, Sample factor)
        {
            for (int i = 0; i < count; ++i)
                data[i] *= factor;
        }

        /** Turns the imaginary parts of a packed real spectrum between the two exponent
            conventions: every odd position but 1, which holds the real Nyquist value. */
        template <typename Sample>
        void _negateImaginaryParts (Sample* data, int n)
        {
            for (int i = 3; i < n; i += 2)
                data[i] = -data[i];
        }
    }

    template <typename Sample>
    void complexFFTForward (Sample* data, int n)
    {
        if (_isComplexLength (n))
            complexFFT (2 * n, negativeExponent, data);
    }

    template <typename Sample>
    void complexFFTInverse (Sample* data, int n)
    {
        if (! _isComplexLength (n))
            return;

        complexFFT (2 * n, positiveExponent, data);
        _scale (data, 2 * n, Sample (1) / static_cast<Sample> (n));
    }

    template <typename Sample>
    void realFFTForward (Sample* data, int n)
    {
        if (! isRealTransformLength (n))
            return;

        realFFT (n, positiveExponent, data);
        _negateImaginaryParts (data, n);
    }

    template <typename Sample>
    void realFFTInverse (Sample* data, int n)
    {
        if (! isRealTransformLength (n))
            return;

        // The backward realFFT() yields n/2 times the samples, hence 2/n, and it expects
        // positive-exponent imaginary parts, hence the sign change before the call. For n = 4 the
        // spectrum 10, -2, -2, 2 becomes 5, -1, -1, -1, whose first output is 2.5 - 0.5 - 1 = 1.
        _scale (data, n, Sample (2) / static_cast<Sample> (n));
        _negateImaginaryParts (data, n);
        realFFT (n, negativeExponent, data);
    }

    template <typename Sample>
    void dctIForward (Sample* data, int n)
    {
        if (! isRealTransformLength (n))
            return;

        // Only the inner values are doubled; data[0] and data[n] enter the sum once. For n = 2,
        // the input 1, 2, 3 becomes 1, 4, 3 and X[0] = 8.
        _scale (data + 1, n - 1, Sample (2));
        symmetricCosineTransform (n, data);
    }

    template <typename Sample>
    void dctIInverse (Sample* data, int n)
    {
        if (! isRealTransformLength (n))
            return;

        // The ends are halved before the transform only. The doubled inner weights of
        // dctIForward() make 1/n the right factor for all n + 1 results: for n = 2, 8, -2, 0
        // becomes 4, -2, 0, transforms to 2, 4, 6 and scales to 1, 2, 3.
        data[0] *= Sample (0.5);
        data[n] *= Sample (0.5);
        symmetricCosineTransform (n, data);
        _scale (data, n + 1, Sample (1) / static_cast<Sample> (n));
    }

    template <typename Sample>
    void dctForward (Sample* data, int n)
    {
        if (isRealTransformLength (n))
            discreteCosineTransform (n, typeII, data);
    }

    template <typename Sample>
    void dctInverse (Sample* data, int n)
    {
        if (! isRealTransformLength (n))
            return;

        // The constant term has half the weight of the others in the inverse sum, and the type III
        // transform does not apply that half itself.
        data[0] *= Sample (0.5);
        discreteCosineTransform (n, typeIII, data);
        _scale (data, n, Sample (2) / static_cast<Sample> (n));
    }

    template <typename Sample>
    void dstForward (Sample* data, int n)
    {
        if (! isRealTransformLength (n))
            return;

        // The transform leaves S[n] in data[0]; a left rotation puts it last.
        discreteSineTransform (n, typeII, data);
        std::rotate (data, data + 1, data + n);
    }

    template <typename Sample>
    void dstInverse (Sample* data, int n)
    {
        if (! isRealTransformLength (n))
            return;

        // Undoes the rotation of dstForward(): S1, S2, S3, S4 becomes S4, S1, S2, S3. It must come
        // before the halving, because S[n] is the term with half weight and the transform takes it
        // in data[0].
        std::rotate (data, data + n - 1, data + n);
        data[0] *= Sample (0.5);
        discreteSineTransform (n, typeIII, data);
        _scale (data, n, Sample (2) / static_cast<Sample> (n));
    }

    // The templates are defined in this source file, so callers can link only to the precisions
    // instantiated here.
    template void complexFFTForward<float> (float*, int);
    template void complexFFTForward<double> (double*, int);
    template void complexFFTInverse<float> (float*, int);
    template void complexFFTInverse<double> (double*, int);
    template void realFFTForward<float> (float*, int);
    template void realFFTForward<double> (double*, int);
    template void realFFTInverse<float> (float*, int);
    template void realFFTInverse<double> (double*, int);
    template void dctIForward<float> (float*, int);
    template void dctIForward<double> (double*, int);
    template void dctIInverse<float> (float*, int);
    template void dctIInverse<double> (double*, int);
    template void dctForward<float> (float*, int);
    template void dctForward<double> (double*, int);
    template void dctInverse<float> (float*, int);
    template void dctInverse<double> (double*, int);
    template void dstForward<float> (float*, int);
    template void dstForward<double> (double*, int);
    template void dstInverse<float> (float*, int);
    template void dstInverse<double> (double*, int);
}
