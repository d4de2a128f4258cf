#include "dsp_collection/analysis/SpectralPeaks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/arrays/ComplexArithmetic.h"
#include "dsp_collection/arrays/ComplexReductions.h"
#include "dsp_collection/arrays/DataMovement.h"
#include "dsp_collection/arrays/ElementWiseOperations.h"
#include "dsp_collection/arrays/PolarForm.h"
#include "dsp_collection/arrays/Reductions.h"
#include "dsp_collection/arrays/RunningSums.h"
#include "dsp_collection/generators/CircleConstants.h"
#include "dsp_collection/generators/Ramps.h"
#include "dsp_collection/mathematics/ChebyshevSeries.h"
#include "dsp_collection/transforms/TransformFrontEnds.h"

namespace DspCollection
{
    namespace
    {
        /** Relative level (to the RMS bin magnitude) below which a bin counts as zero when it is
            inverted, and the absolute floor of that level (2^-62). */
        constexpr float relativeBinFloor = 1e-6f;
        constexpr float absoluteBinFloor = 2.168404344971009e-19f;

        /** The main lobe is measured on window samples at 16 equal intervals, zero-padded to
            1024 points around the centre, so that 64 points of that transform span one bin of
            the analysis; its magnitudes over -1 ... 1 bin are fitted by an even polynomial. */
        constexpr int lobeTapIntervals = 16;
        constexpr int lobeFrameLength = 1024;
        constexpr int lobeStepsPerBin = lobeFrameLength / lobeTapIntervals;
        constexpr int lobeFirstTap = (lobeFrameLength - lobeTapIntervals) / 2;
        constexpr int lobeFitCount = 2 * lobeStepsPerBin + 1;
        constexpr int lobeFitDegree = 8;
        /** The shortest window whose taps lie at least one sample apart. */
        constexpr int shortestAnalysisWindow = lobeTapIntervals;

        /** g (u) of the window: its peak over its spectrum at an offset of sqrt (u) bins. */
        PeakAmplitudeCorrection _mainLobeCorrection (const float* window, int n)
        {
            std::vector<float> frame (lobeFrameLength, 0.0f);
            gatherStrided (frame.data() + lobeFirstTap, window, lobeTapIntervals + 1, n / lobeTapIntervals, 0);
            realFFTForward (frame.data(), lobeFrameLength);
            frame[1] = 0.0f;

            std::array<float, lobeStepsPerBin + 1> magnitude {};
            complexMagnitude (magnitude.data(), frame.data(), lobeStepsPerBin + 1);

            // Peak over lobe from -1 to 1 bin, the centre in the middle.
            std::array<float, lobeFitCount> ratio {};

            for (int j = 0; j <= lobeStepsPerBin; ++j)
                ratio[size_t (lobeStepsPerBin - j)] = ratio[size_t (lobeStepsPerBin + j)] = magnitude[0] / magnitude[size_t (j)];

            std::array<double, lobeFitDegree + 1> c {};
            chebyshevFit (c.data(), lobeFitDegree, ratio.data(), lobeFitCount);
            chebyshevToPower (c.data(), lobeFitDegree);

            // The lobe is even: the odd terms are dropped and u = offset^2.
            return { { static_cast<float> (c[2] / c[0]), static_cast<float> (c[4] / c[0]),
                       static_cast<float> (c[6] / c[0]), static_cast<float> (c[8] / c[0]) } };
        }

        /** Windowed, transformed in place, Nyquist value cleared. */
        void _windowedSpectrum (float* x, const float* window, int n)
        {
            vectorMultiply (x, window, n);
            realFFTForward (x, n);
            x[1] = 0.0f;
        }

        float _power (const float* spectrum, int k)
        {
            return spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1];
        }

        float _correctionAt (const PeakAmplitudeCorrection& g, float u)
        {
            return (((g.c[3] * u + g.c[2]) * u + g.c[1]) * u + g.c[0]) * u + 1.0f;
        }

        /** Parabolic offset of the log-power peak at bin i. */
        float _logParabolaOffset (const float* spectrum, int i)
        {
            const float L = std::log (_power (spectrum, i - 1) + guardValue);
            const float C = std::log (_power (spectrum, i) + guardValue);
            const float R = std::log (_power (spectrum, i + 1) + guardValue);
            return (R - L) * 0.25f / ((L + R) * -0.5f + C);
        }

        void _peakAmplitudes (float* amplitudes, const float* spectrum, const float* frequencies, int n,
                              const PeakAmplitudeCorrection& correction)
        {
            const int h = n / 2;
            amplitudes[0] = spectrum[0];
            amplitudes[h - 1] = 0.0f;

            for (int i = 1; i < h - 1;)
            {
                const float centre = _power (spectrum, i);
                bool isPeak = centre >= _power (spectrum, i - 1) && centre > _power (spectrum, i + 1);
                float offset = 0.0f;

                if (isPeak && frequencies != nullptr)
                {
                    offset = (frequencies[i] - frequencies[h + i]) * static_cast<float> (n);
                    isPeak = std::abs (offset) < 1.0f;
                }
                else if (isPeak)
                {
                    offset = _logParabolaOffset (spectrum, i);
                }

                if (! isPeak)
                {
                    amplitudes[i++] = 0.0f;
                    continue;
                }

                amplitudes[i] = std::sqrt (centre) * 2.0f * _correctionAt (correction, offset * offset);
                amplitudes[i + 1] = 0.0f;
                i += 2;
            }
        }

        /** x[0 ... h - 1] = the real (or imaginary) parts of the spectrum of x under the
            reassignment window over the frame's spectrum (inverse in work). */
        void _reassignedRatio (float* x, const float* reassignmentWindow, const float* inverse, int n, bool imaginary)
        {
            const int h = n / 2;
            _windowedSpectrum (x, reassignmentWindow, n);
            complexMultiply (x, inverse, h);

            if (imaginary)
                complexImagPart (x, x, h);
            else
                complexRealPart (x, x, h);
        }
    }

    void prepareAnalysisWindow (float* window, float* frequencyWindow, float* timeWindow,
                                PeakAmplitudeCorrection& correction, int n)
    {
        if (n < shortestAnalysisWindow)
            return;

        vectorScale (window, 1.0f / vectorSum (window, n), n + 1);

        vectorCopy (frequencyWindow, window, n + 1);
        vectorDerivative (frequencyWindow, n + 1);
        vectorScale (frequencyWindow, -1.0f / (static_cast<float> (n) * CircleConstants::twoPiFloat), n);

        fillLinearRamp (timeWindow, n + 1, -0.5f, 0.5f);
        vectorMultiply (timeWindow, window, n);

        correction = _mainLobeCorrection (window, n);
    }

    void analyseSpectralPeaks (float* frame, float* frequencies, float* amplitudes, float* times, int n,
                               const float* window, const float* frequencyWindow, const float* timeWindow,
                               float* work, const PeakAmplitudeCorrection& correction)
    {
        if (! isRealTransformLength (n))
            return;

        const int h = n / 2;

        if (frequencies != nullptr)
            vectorCopy (frequencies, frame, n);

        if (times != nullptr)
            vectorCopy (times, frame, n);

        _windowedSpectrum (frame, window, n);

        if (frequencies != nullptr || times != nullptr)
        {
            // 1 / X[k], with bins far below the RMS level floored so the ratios stay finite.
            complexCopy (work, frame, h);
            const float threshold = std::max (complexRms (work, h) * relativeBinFloor, absoluteBinFloor);
            complexReplaceSmall (work, threshold, threshold, h);
            complexReciprocal (work, h);

            if (frequencies != nullptr)
            {
                _reassignedRatio (frequencies, frequencyWindow, work, n, true);
                fillLinearRamp (frequencies + h, h, 0.0f, 0.5f - 1.0f / static_cast<float> (n));
                vectorAdd (frequencies, frequencies + h, h);
            }

            if (times != nullptr)
                _reassignedRatio (times, timeWindow, work, n, false);
        }

        if (amplitudes != nullptr)
            _peakAmplitudes (amplitudes, frame, frequencies, n, correction);
    }
}
