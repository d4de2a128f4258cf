#include "engine/analysis/ZRKFFT.h"

#include <cmath>
#include <map>
#include <mutex>

namespace
{
    std::complex<float> unitRoot (double fraction)
    {
        const auto angle = -juce::MathConstants<double>::twoPi * fraction;
        return { static_cast<float> (std::cos (angle)), static_cast<float> (std::sin (angle)) };
    }
}

ZRKFFT::ZRKFFTSetup::ZRKFFTSetup (int fftSize)
    : size (fftSize)
{
    const auto half = size / 2;
    int bits = 0;
    while ((1 << bits) < half)
        ++bits;

    bitReversed.resize (static_cast<size_t> (half));
    for (int i = 0; i < half; ++i)
    {
        int reversed = 0;
        for (int b = 0; b < bits; ++b)
            reversed |= ((i >> b) & 1) << (bits - 1 - b);
        bitReversed[static_cast<size_t> (i)] = reversed;
    }

    // Stage with butterflies of span h uses e^(-2 pi i j / 2h), j < h, stored from index h - 1.
    stageTwiddles.resize (static_cast<size_t> (std::max (half - 1, 1)));
    for (int h = 1; h < half; h *= 2)
        for (int j = 0; j < h; ++j)
            stageTwiddles[static_cast<size_t> (h - 1 + j)] = unitRoot (static_cast<double> (j) / (2 * h));

    splitTwiddles.resize (static_cast<size_t> (size / 4 + 1));
    for (int k = 0; k <= size / 4; ++k)
        splitTwiddles[static_cast<size_t> (k)] = unitRoot (static_cast<double> (k) / size);
}

std::shared_ptr<ZRKFFT::ZRKFFTSetup> ZRKFFT::getSharedSetup (int fftSize)
{
    static std::mutex registryMutex;
    static std::map<int, std::shared_ptr<ZRKFFTSetup>> registry;

    const std::lock_guard<std::mutex> lock (registryMutex);
    auto& entry = registry[fftSize];

    if (entry == nullptr)
        entry = std::make_shared<ZRKFFTSetup> (fftSize);

    return entry;
}

ZRKFFT::ZRKFFT (int fftOrder)
    : order (fftOrder), size (1 << fftOrder), setup (getSharedSetup (size))
{
    jassert (order >= 2);
}

void ZRKFFT::performForwardOrdered (float* data) const noexcept
{
    const auto half = size / 2;
    auto* z = reinterpret_cast<std::complex<float>*> (data);

    // Even samples as real parts, odd samples as imaginary parts: a complex FFT of N/2 points.
    for (int i = 0; i < half; ++i)
    {
        const auto j = setup->bitReversed[static_cast<size_t> (i)];
        if (i < j)
            std::swap (z[i], z[j]);
    }

    const auto* twiddles = setup->stageTwiddles.data();

    for (int h = 1; h < half; h *= 2)
    {
        const auto* w = twiddles + (h - 1);

        for (int start = 0; start < half; start += 2 * h)
        {
            auto* a = z + start;
            auto* b = a + h;

            for (int j = 0; j < h; ++j)
            {
                // Written out: std::complex multiplication checks for infinities and does not vectorise.
                const auto br = b[j].real() * w[j].real() - b[j].imag() * w[j].imag();
                const auto bi = b[j].real() * w[j].imag() + b[j].imag() * w[j].real();
                const std::complex<float> t { br, bi };
                b[j] = a[j] - t;
                a[j] += t;
            }
        }
    }

    // Split: X[k] = E[k] + W^k O[k] and X[N/2 - k] = conj(E[k] - W^k O[k]), with
    // E = (Z[k] + conj Z[N/2 - k]) / 2 and O = -i (Z[k] - conj Z[N/2 - k]) / 2.
    const auto z0 = z[0];
    data[0] = z0.real() + z0.imag();
    data[1] = z0.real() - z0.imag();

    const auto* split = setup->splitTwiddles.data();

    for (int k = 1; k <= half / 2; ++k)
    {
        const auto zk = z[k];
        const auto zm = std::conj (z[half - k]);
        const auto e = 0.5f * (zk + zm);
        const auto d = 0.5f * (zk - zm);
        const std::complex<float> o { d.imag(), -d.real() };
        const auto& w = split[k];
        const std::complex<float> wo { w.real() * o.real() - w.imag() * o.imag(), w.real() * o.imag() + w.imag() * o.real() };

        z[k] = e + wo;
        z[half - k] = std::conj (e - wo);
    }
}
