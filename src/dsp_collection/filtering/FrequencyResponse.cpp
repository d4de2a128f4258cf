/*
 * Evaluates a rational transfer function along a list of frequencies and derives magnitude,
 * unwrapped phase or group delay from the complex values. Each public routine checks its sizes,
 * turns the frequencies into interleaved complex points, on the unit circle or on the imaginary
 * axis, and hands them to shared helpers that evaluate the polynomials there. Group delay comes
 * from logarithmic derivatives of the two polynomials rather than from differences of the phase,
 * so it needs no unwrapping and each frequency stands alone.
 */
#include "dsp_collection/filtering/FrequencyResponse.h"

#include <cmath>
#include <vector>

#include "dsp_collection/arrays/ComplexArithmetic.h"
#include "dsp_collection/arrays/PhaseUnwrap.h"
#include "dsp_collection/generators/CircleConstants.h"
#include "dsp_collection/mathematics/PolynomialArithmetic.h"
#include "dsp_collection/mathematics/PolynomialEvaluation.h"

namespace DspCollection
{
    namespace
    {
        using ComplexArray = std::vector<float>;

        /** The points e^(-i 2 pi f) of the digital routines, in single precision. */
        ComplexArray _unitCirclePoints (const float* f, int n)
        {
            ComplexArray points (2 * static_cast<size_t> (n));

            for (int k = 0; k < n; ++k)
            {
                // The points stand for z^-1, hence the negative sine: f = 0.25 gives (0, -1), a
                // quarter turn backwards. Real and imaginary parts alternate, so point k occupies
                // elements 2k and 2k + 1.
                const float omega = CircleConstants::twoPiFloat * f[k];
                points[2 * size_t (k)] = std::cos (omega);
                points[2 * size_t (k) + 1] = -std::sin (omega);
            }

            return points;
        }

        template <typename Coefficient>
        ComplexArray _evaluated (const ComplexArray& points, int n, const Coefficient* c, int degree)
        {
            // The evaluation replaces points by values in the same array, so it works on a copy;
            // the caller's points are used again for the other polynomial.
            ComplexArray values (points);
            evaluatePolynomialComplex (values.data(), n, c, degree);
            return values;
        }

        /** H = B / A at every point, then its magnitude and unwrapped phase. */
        template <typename Coefficient>
        void _response (float* magnitude, float* phase, const ComplexArray& points, int n,
                        const Coefficient* A, int dA, const Coefficient* B, int dB)
        {
            // h begins as A and becomes 1 / A, then B / A. Reusing it saves a third complex array,
            // but the reciprocal has to come before the multiplication.
            auto h = _evaluated (points, n, A, dA);
            const auto numerator = _evaluated (points, n, B, dB);
            complexReciprocal (h.data(), n);
            complexMultiply (h.data(), numerator.data(), n);

            for (int k = 0; k < n; ++k)
            {
                const float re = h[2 * size_t (k)];
                const float im = h[2 * size_t (k) + 1];
                magnitude[k] = std::sqrt (re * re + im * im);
                phase[k] = std::atan2 (im, re);
            }

            // Unwrapping compares neighbouring entries, so it has to wait until the whole phase
            // array is filled. The frequencies should be in order and close enough together for
            // the phase to be followed from one to the next.
            unwrapPhase (phase, n);
        }

        /** Re (D (q) / P (q)) at every point q, D a polynomial of P's degree formed from P. */
        template <typename Coefficient>
        std::vector<float> _quotientRealPart (const ComplexArray& points, int n, const Coefficient* d,
                                              const Coefficient* p, int degree)
        {
            // The product is D * (1 / P). Both polynomials are evaluated with the same degree, so
            // d needs degree + 1 coefficients just as p does.
            auto inverse = _evaluated (points, n, p, degree);
            complexReciprocal (inverse.data(), n);
            auto quotient = _evaluated (points, n, d, degree);
            complexMultiply (quotient.data(), inverse.data(), n);

            std::vector<float> real (static_cast<size_t> (n));

            for (int k = 0; k < n; ++k)
                real[size_t (k)] = quotient[2 * size_t (k)];

            return real;
        }

        /** Re (ramped (w) / P (w)) at every point: kP = sum k p[k] w^k over P = sum p[k] w^k. */
        std::vector<float> _logDerivativeRealPart (const ComplexArray& points, int n,
                                                    const double* p, int degree)
        {
            std::vector<double> ramped (static_cast<size_t> (degree + 1));

            // With w = e^(-i omega), differentiating w^k by omega brings down -i k, so minus the
            // phase slope of P is the real part of this quotient. A pure one-sample delay, p = {
            // 0, 1 }, gives ramped = { 0, 1 } and a quotient of 1 at every frequency.
            for (int k = 0; k <= degree; ++k)
                ramped[size_t (k)] = k * p[k];

            return _quotientRealPart (points, n, ramped.data(), p, degree);
        }

        /** Re (P' (s) / P (s)) at every point, the derivative formed in single precision. */
        std::vector<float> _analogLogDerivativeRealPart (const ComplexArray& points, int n,
                                                          const float* p, int degree)
        {
            // The derivative is formed in a copy, since the caller's coefficients are const and
            // are still needed as the divisor.
            std::vector<float> derivative (p, p + degree + 1);
            polynomialDerivative (derivative.data(), degree);
            return _quotientRealPart (points, n, derivative.data(), p, degree);
        }

        /** The points i 2 pi f of the analog routines; f becomes 2 pi f in place. */
        ComplexArray _imaginaryAxisPoints (float* f, int n)
        {
            ComplexArray points (2 * static_cast<size_t> (n), 0.0f);

            for (int k = 0; k < n; ++k)
            {
                // The caller's array is changed here, so passing it to a second analog call would
                // apply 2 pi twice. The frequencies have to be restored in between.
                f[k] *= CircleConstants::twoPiFloat;
                points[2 * size_t (k) + 1] = f[k];
            }

            return points;
        }
    }

    void digitalFrequencyResponse (float* magnitude, float* phase, const float* f, int n,
                                   const double* A, int dA, const double* B, int dB)
    {
        if (n <= 0 || dA < 0 || dB < 0)
            return;

        _response (magnitude, phase, _unitCirclePoints (f, n), n, A, dA, B, dB);
    }

    void analogFrequencyResponse (float* magnitude, float* phase, float* f, int n,
                                  const float* A, int dA, const float* B, int dB)
    {
        if (n <= 0 || dA < 0 || dB < 0)
            return;

        // The size check comes first, so a rejected call leaves f in cycles. The points are
        // complete before the outputs are written.
        _response (magnitude, phase, _imaginaryAxisPoints (f, n), n, A, dA, B, dB);
    }

    void digitalGroupDelay (float* delay, const float* f, int n,
                            const double* A, int dA, const double* B, int dB)
    {
        if (n <= 0 || dA < 0 || dB < 0)
            return;

        const auto points = _unitCirclePoints (f, n);
        const auto denominatorTerm = _logDerivativeRealPart (points, n, A, dA);
        const auto numeratorTerm = _logDerivativeRealPart (points, n, B, dB);

        // The delay of B / A is the delay of B minus that of A. For B = { 0, 1 } and A = { 1 } it
        // is 1 - 0, one sample.
        for (int k = 0; k < n; ++k)
            delay[k] = numeratorTerm[size_t (k)] - denominatorTerm[size_t (k)];
    }

    void analogGroupDelay (float* delay, float* f, int n,
                           const float* A, int dA, const float* B, int dB)
    {
        if (n <= 0 || dA < 0 || dB < 0)
            return;

        const auto points = _imaginaryAxisPoints (f, n);
        const auto denominatorTerm = _analogLogDerivativeRealPart (points, n, A, dA);
        const auto numeratorTerm = _analogLogDerivativeRealPart (points, n, B, dB);

        // The order is the reverse of the digital routine: along s = i omega, the derivative of
        // log P is i P' / P, so each polynomial's delay is minus the real part of P' / P. With B =
        // { 1 } and A = { 1, 0.5 } the delay at f = 0 is 0.5 - 0.
        for (int k = 0; k < n; ++k)
            delay[k] = denominatorTerm[size_t (k)] - numeratorTerm[size_t (k)];
    }
}
