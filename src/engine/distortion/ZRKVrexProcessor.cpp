/*
 * Feeds two copies of the input through the positive and the negative bank and lets one summer per
 * channel merge the results, with the unprocessed input as the reference. The stereo mode decides
 * what the banks receive, while the summers work on left and right in every mode, so mid and side
 * results are decoded before they get there. The modes are written out twice, per sample in
 * processStereo and per chunk in _processStereoChunk, and the two must stay in step. Block calls
 * work through fixed stack arrays, one chunk at a time.
 */
#include "engine/distortion/ZRKVrexProcessor.h"

void ZRKVrexProcessor::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);
    summerLeft.prepare (newSampleRate, newBlockSize);
    summerRight.prepare (newSampleRate, newBlockSize);
    positiveBank.prepare (newSampleRate, newBlockSize);
    negativeBank.prepare (newSampleRate, newBlockSize);
}

void ZRKVrexProcessor::resetDegradationHold() noexcept
{
    positiveBank.clearHoldStates();
    negativeBank.clearHoldStates();
}

void ZRKVrexProcessor::disableSmoothing() noexcept
{
    smoothingEnabled = false;
    summerLeft.smoothingEnabled = false;
    summerRight.smoothingEnabled = false;

    for (auto* bank : { &positiveBank, &negativeBank })
    {
        bank->bitDepth.smoothingEnabled = false;
        bank->waveshape.smoothingEnabled = false;
        bank->wavefold.smoothingEnabled = false;

        for (auto& unit : bank->sampleRateUnits)
            unit.smoothingEnabled = false;

        for (auto& unit : bank->noiseUnits)
            unit.smoothingEnabled = false;
    }
}

void ZRKVrexProcessor::processSample (float& sample) noexcept
{
    // The banks overwrite their argument, so each gets its own copy and sample still holds the
    // input when the summer compares against it.
    auto p = sample;
    auto n = sample;
    positiveBank.processSample (p);
    negativeBank.processSample (n);
    summerLeft.process (sample, p, n);
}

void ZRKVrexProcessor::processStereo (float& left, float& right) noexcept
{
    const auto l = left;
    const auto r = right;
    float pL, pR, nL, nR;

    switch (stereoMode)
    {
        case stereo:
        case wide:
        {
            // Wide flips the right channel before the banks and flips the merged result back. With
            // l = r = 0.5 the left side is processed as 0.5 and the right as -0.5, so the two can
            // fall on different sides of the threshold.
            const auto sign = stereoMode == wide ? -1.0f : 1.0f;
            // Written to right itself, not just to the copies, because summerRight must judge the
            // same flipped signal that the banks received.
            right = sign * r;
            pL = nL = l;
            pR = nR = right;
            positiveBank.processStereo (pL, pR);
            negativeBank.processStereo (nL, nR);
            summerLeft.process (left, pL, nL);
            summerRight.process (right, pR, nR);
            right *= sign;
            return;
        }

        case midSide:
        {
            // Halving here lets the decoding be a plain sum and difference: l = 0.8 and r = 0.2
            // give m = 0.5 and s = 0.3, and m + s and m - s return 0.8 and 0.2.
            const auto m = (l + r) * 0.5f;
            const auto s = (l - r) * 0.5f;
            auto mp = m, sp = s, mn = m, sn = s;
            positiveBank.processStereo (mp, sp);
            negativeBank.processStereo (mn, sn);
            pL = mp + sp;
            pR = mp - sp;
            nL = mn + sn;
            nR = mn - sn;
            break;
        }

        case mid:
        {
            const auto m = (l + r) * 0.5f;
            const auto s = (l - r) * 0.5f;
            auto mp = m, mn = m;
            // Only the mid passes through the banks, as a mono signal; the untouched side joins
            // both results in the decoding.
            positiveBank.processSample (mp);
            negativeBank.processSample (mn);
            pL = mp + s;
            pR = mp - s;
            nL = mn + s;
            nR = mn - s;
            break;
        }

        case side:
        {
            const auto m = (l + r) * 0.5f;
            const auto s = (l - r) * 0.5f;
            auto sp = s, sn = s;
            positiveBank.processSample (sp);
            negativeBank.processSample (sn);
            pL = m + sp;
            pR = m - sp;
            nL = m + sn;
            nR = m - sn;
            break;
        }

        default:
            // Leaves before the summers, since no case has given pL, pR, nL and nR a value.
            return;
    }

    // left and right still hold the input here, because the mid and side cases write only to the
    // local copies.
    summerLeft.process (left, pL, nL);
    summerRight.process (right, pR, nR);
}

void ZRKVrexProcessor::processBlock (float* samples, int numSamples) noexcept
{
    float positive[chunkSize], negative[chunkSize];

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const auto n = std::min (chunkSize, numSamples - start);
        auto* x = samples + start;
        std::copy (x, x + n, positive);
        std::copy (x, x + n, negative);
        // One call runs both banks, the negative one passed as an argument; the null pointers
        // stand for the absent second channel.
        positiveBank.processPairBlock (negativeBank, positive, nullptr, negative, nullptr, n);
        summerLeft.processBlock (x, positive, negative, n);
    }
}

void ZRKVrexProcessor::processBlock (float* left, float* right, int numSamples) noexcept
{
    // Checked once for the whole block: the chunk routine treats whatever is not one of its named
    // modes as side.
    if (stereoMode < stereo || stereoMode > side)
        return;

    for (int start = 0; start < numSamples; start += chunkSize)
        _processStereoChunk (left + start, right + start, std::min (chunkSize, numSamples - start));
}

// n must not exceed chunkSize, the length of every local array; the public processBlock cuts its
// input to fit.
void ZRKVrexProcessor::_processStereoChunk (float* left, float* right, int n) noexcept
{
    float pL[chunkSize], pR[chunkSize], nL[chunkSize], nR[chunkSize];

    if (stereoMode == stereo || stereoMode == wide)
    {
        if (stereoMode == wide)
            for (int i = 0; i < n; ++i)
                right[i] = -right[i];

        std::copy (left, left + n, pL);
        std::copy (left, left + n, nL);
        std::copy (right, right + n, pR);
        std::copy (right, right + n, nR);
        positiveBank.processPairBlock (negativeBank, pL, pR, nL, nR, n);
        summerLeft.processBlock (left, pL, nL, n);
        summerRight.processBlock (right, pR, nR, n);

        if (stereoMode == wide)
            for (int i = 0; i < n; ++i)
                right[i] = -right[i];

        return;
    }

    // Mid and side signals: pL and pR first hold the positive bank's copies of M and S, nL and nR the negative bank's.
    float m[chunkSize], s[chunkSize];

    for (int i = 0; i < n; ++i)
    {
        m[i] = (left[i] + right[i]) * 0.5f;
        s[i] = (left[i] - right[i]) * 0.5f;
    }

    std::copy (m, m + n, pL);
    std::copy (s, s + n, pR);
    std::copy (m, m + n, nL);
    std::copy (s, s + n, nR);

    if (stereoMode == midSide)
    {
        positiveBank.processPairBlock (negativeBank, pL, pR, nL, nR, n);
    }
    else if (stereoMode == mid)
    {
        // The mid copies run as a mono pair, so the right-hand arrays carry the plain side signal
        // into the decoding.
        positiveBank.processPairBlock (negativeBank, pL, nullptr, nL, nullptr, n);
        std::copy (s, s + n, pR);
        std::copy (s, s + n, nR);
    }
    else
    {
        positiveBank.processPairBlock (negativeBank, pR, nullptr, nR, nullptr, n);
        std::copy (m, m + n, pL);
        std::copy (m, m + n, nL);
    }

    for (int i = 0; i < n; ++i)
    {
        // All four values are read first because the decoding overwrites its own input: with mp =
        // 0.5 and sp = 0.3, pL becomes 0.8, and a difference taken from that would give 0.5
        // instead of 0.2.
        const auto mp = pL[i], sp = pR[i], mn = nL[i], sn = nR[i];
        pL[i] = mp + sp;
        pR[i] = mp - sp;
        nL[i] = mn + sn;
        nR[i] = mn - sn;
    }

    summerLeft.processBlock (left, pL, nL, n);
    summerRight.processBlock (right, pR, nR, n);
}
