#include "dsp_collection/transforms/SymmetricTransforms.h"

#include <utility>

#include "dsp_collection/PowerOfTwo.h"
#include "dsp_collection/transforms/BitReversal.h"
#include "dsp_collection/transforms/CosineSineTransforms.h"

namespace DspCollection
{
    namespace
    {
        constexpr int typeIIISign = 1;   // the sign that selects type III in the cosine and sine transforms
    }

    template <typename Sample>
    void symmetricCosineTransform (int n, Sample* a)
    {
        if (! isPowerOfTwoOfAtLeast (n, 2))
            return;

        int m = n / 2;

        for (int j = 0; j < m; ++j)
        {
            const int k = n - j;
            const Sample t = a[j] + a[k];
            a[j] -= a[k];
            a[k] = t;
        }

        Sample an = a[n];

        for (; m >= 2; m /= 2)
        {
            discreteCosineTransform (m, typeIIISign, a);

            if (m > 2)
                bitReverseReal (m, a);

            const int h = m / 2;
            const Sample x = a[m];
            a[m] = a[0];
            a[0] = an - x;
            an += x;

            for (int j = 1; j < h; ++j)
            {
                const int k = m - j;
                const Sample p = a[m + k];
                const Sample q = a[m + j];
                const Sample r = a[j];
                const Sample u = a[k];
                a[m + j] = r;
                a[m + k] = u;
                a[j] = p - q;
                a[k] = p + q;
            }

            // Brings the unpaired middle value to a[h], where the next round reads it as a[m], and
            // files a finished bin in its place.
            std::swap (a[h], a[m + h]);
        }

        // Bins 0, n/2 and n remain. For n = 2 and input 1, 2, 3 the fold leaves a[0] = -2 and an =
        // 4, giving 6, -2, 2.
        const Sample x = a[1];
        a[1] = a[0];
        a[0] = an + x;
        a[n] = an - x;

        if (n > 2)
            bitReverseReal (n, a);
    }

    template <typename Sample>
    void antisymmetricSineTransform (int n, Sample* a)
    {
        if (! isPowerOfTwoOfAtLeast (n, 2))
            return;

        int m = n / 2;

        for (int j = 1; j < m; ++j)
        {
            const int k = n - j;
            const Sample t = a[j] - a[k];
            a[j] += a[k];
            a[k] = t;
        }

        // The middle value adds only to odd bins, since sin (pi k / 2) is 0 for even k; the type
        // III transform takes it in a[0].
        a[0] = a[m];

        for (; m >= 2; m /= 2)
        {
            discreteSineTransform (m, typeIIISign, a);

            if (m > 2)
                bitReverseReal (m, a);

            const int h = m / 2;

            for (int j = 1; j < h; ++j)
            {
                const int k = m - j;
                const Sample p = a[m + k];
                const Sample q = a[m + j];
                const Sample r = a[j];
                const Sample u = a[k];
                a[m + j] = r;
                a[m + k] = u;
                a[j] = p + q;
                a[k] = p - q;
            }

            a[m] = a[0];
            a[0] = a[m + h];
            a[m + h] = a[h];
        }

        // The last difference is bin n/2; the reversal moves it there from a[1].
        a[1] = a[0];
        a[0] = 0;

        if (n > 2)
            bitReverseReal (n, a);
    }

    template void symmetricCosineTransform<float> (int, float*);
    template void symmetricCosineTransform<double> (int, double*);
    template void antisymmetricSineTransform<float> (int, float*);
    template void antisymmetricSineTransform<double> (int, double*);
}
