/*
 * Evaluates the logarithmic formulas directly, with constants converted to Real so that float
 * arguments are not promoted to double.
 */
#include "dsp_collection/mathematics/InverseHyperbolic.h"

#include <cmath>

namespace DspCollection
{
    template <typename Real>
    Real arcSinh (Real x)
    {
        return std::log (x + std::sqrt (x * x + Real (1)));
    }

    template <typename Real>
    Real arcCosh (Real x)
    {
        return std::log (x + std::sqrt (x * x - Real (1)));
    }

    template <typename Real>
    Real arcTanh (Real x)
    {
        return Real (0.5) * std::log ((Real (1) + x) / (Real (1) - x));
    }

    // The template bodies are visible only here, so another argument type needs its own
    // instantiation line to link.
    template float arcSinh<float> (float);
    template double arcSinh<double> (double);
    template float arcCosh<float> (float);
    template double arcCosh<double> (double);
    template float arcTanh<float> (float);
    template double arcTanh<double> (double);
}
