/*
 * Generates an envelope by running through a table of segments, each moving from the last output
 * toward its own target along one of six curves. trigger only records a request; process acts on
 * it at the start of its next block through _enterSegment, which fixes the duration and
 * coefficients from which _render computes samples. When a segment's count runs out, process
 * enters its successor, so lastOutput, acc and remaining carry the envelope across segments and
 * blocks. The extra segment at index n is where it waits before a start and goes after a stop.
 */
#include "dsp_collection/synthesis/SegmentEnvelope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "dsp_collection/synthesis/ExpApproximations.h"
#include "dsp_collection/synthesis/IntegerConversions.h"

namespace DspCollection
{
    namespace
    {
        constexpr int fewestSegments = 3;
        constexpr int fewestForFourthSegment = 4;
        constexpr float shortestTime = 1.0f;
        constexpr float longestTime = 500000.0f;
        constexpr int forever = std::numeric_limits<int>::max();

        constexpr int slowStart = 0;
        constexpr int fastStart = 1;
        constexpr int steepStart = 2;
        constexpr int straight = 3;
        constexpr int sCurve = 4;
        constexpr int approach = 5;

        /** Shape 2's quadratic: c2 = 2/3 (start - target), c1 = -2.5 c2, initial slope 5/3. */
        constexpr float steepCurvature = 0.6666667f;
        constexpr float steepSlope = -2.5f;
        /** Shape 4: 3 acc^2 - 2 acc^3. */
        constexpr float sCurvature = 2.0f;
        constexpr float sSlope = -1.5f;

        /** Below this a level or accumulator counts as silent. */
        constexpr float silence = 1e-5f;
        /** A decay toward 0 lasts 12 time constants, then the segment re-enters itself. */
        constexpr int decayTimeConstants = 12;
    }

    // The entry at index n leads to itself and is out of the setters' reach. A segmentCount below
    // 4 gives 3 segments.
    SegmentEnvelope::SegmentEnvelope (float t1, float t0, int segmentCount)
        : n (segmentCount >= fewestForFourthSegment ? segmentCount : fewestSegments),
          releaseIndex (n),
          segments (static_cast<size_t> (n) + 1, Segment { approach, n }),
          present (n),
          remaining (forever)
    {
        const float longest = std::clamp (t1, shortestTime, longestTime);
        const float shortest = std::clamp (t0, shortestTime, longestTime);
        shortestRoot = std::sqrt (shortest);
        // Half the logarithm, because _enterSegment squares the result: the exponential's argument
        // then stays within about 6.56 even for a ratio of 500000.
        halfLogRange = 0.5f * std::log (longest / shortest);
    }

    // Only the latest type is kept: after a start and a release before the same block, process
    // enters the release segment twice and segment 0 not at all.
    void SegmentEnvelope::trigger (int type) noexcept
    {
        triggerType = type;
        ++triggerCount;
    }

    void SegmentEnvelope::_stopAfterChange() noexcept
    {
        // This replaces a trigger still waiting for the next block, so a note must be started
        // after the routing is changed.
        trigger (stop);
    }

    void SegmentEnvelope::setParameter (int kind, float value, int segment) noexcept
    {
        // Index n is not editable, yet successor and release settings accept it as a destination.
        // Times and levels are read on entry, so a change applies from the next segment entered.
        const bool editable = segment >= 0 && segment < n;

        switch (kind)
        {
            case timeKind:
                if (editable)
                    segments[size_t (segment)].time = std::clamp (value, 0.0f, 1.0f);
                break;
            case timeDepthKind:
                if (editable)
                    segments[size_t (segment)].timeDepth = std::clamp (value, -1.0f, 1.0f);
                break;
            case levelKind:
                if (editable)
                    segments[size_t (segment)].level = std::clamp (value, -1.0f, 1.0f);
                break;
            case levelDepthKind:
                levelDepthValue = std::clamp (value, 0.0f, 1.0f);
                break;
            case shapeKind:
                if (editable)
                    segments[size_t (segment)].shape = std::clamp (roundHalfAway (value), 0, approach);
                break;
            case successorKind:
                if (editable)
                {
                    segments[size_t (segment)].successor = std::clamp (roundHalfAway (value), 0, n);
                    _stopAfterChange();
                }
                break;
            case releaseSegmentKind:
                releaseIndex = std::clamp (roundHalfAway (value), 0, n);
                _stopAfterChange();
                break;
            default:
                break;
        }
    }

    void SegmentEnvelope::loadPreset (int layout) noexcept
    {
        const auto setSegment = [this] (int index, int next, int curve)
        {
            segments[size_t (index)].successor = next;
            segments[size_t (index)].shape = curve;
            _stopAfterChange();
        };

        const auto setRelease = [this] (int index)
        {
            releaseIndex = std::min (n, index);
            _stopAfterChange();
        };

        if (layout == attackSustainRelease)
        {
            setSegment (0, 1, steepStart);
            segments[0].level = 1.0f;
            setSegment (1, 2, approach);
            setRelease (2);
            setSegment (2, 2, approach);
            segments[2].level = 0.0f;
        }
        else if (layout == attackDecaySustainRelease)
        {
            setSegment (0, 1, steepStart);
            setSegment (1, 2, straight);
            setSegment (2, 3, approach);
            // With n = 3, index 3 is the resting segment: the release leads there, and the check
            // below keeps its settings untouched.
            setRelease (3);

            if (n >= fewestForFourthSegment)
                setSegment (3, 3, approach);
        }
    }

    void SegmentEnvelope::_enterSegment (int index, float startLevel, float timeModulation, float levelModulation) noexcept
    {
        const Segment& segment = segments[size_t (index)];
        present = index;

        const float d = std::clamp (timeModulation * segment.timeDepth + segment.time, 0.0f, 1.0f);
        // The square is shortest * (longest / shortest)^d: with limits of 100 and 10000 samples, d
        // = 0.5 gives a root of about 31.6 and so about 1000 samples.
        const float root = expPoly3 (d * halfLogRange) * shortestRoot;
        // At least one sample, so that every segment moves the envelope on.
        const int m = std::max (roundHalfAway (root * root), 1);
        remaining = m;

        // Modulation 1 gives the full level and 0 gives 1 - levelDepthValue of it; depth 0.5 with
        // modulation 0.5 gives 0.75.
        const float target = (1.0f - (1.0f - std::clamp (levelModulation, 0.0f, 1.0f)) * levelDepthValue) * segment.level;
        const float perSample = 1.0f / static_cast<float> (m);

        switch (segment.shape)
        {
            case slowStart:
                c0 = startLevel;
                c1 = target - startLevel;
                acc = 0.0f;
                inc = perSample;
                break;
            case fastStart:
                c0 = startLevel;
                // At acc = 1, c2 + c1 + c0 is the target. Halfway from 0 to 1 this shape is at
                // 0.75, slowStart at 0.25 and steepStart at about 0.667.
                c2 = startLevel - target;
                c1 = -2.0f * c2;
                acc = 0.0f;
                inc = perSample;
                break;
            case steepStart:
                c0 = startLevel;
                c2 = steepCurvature * (startLevel - target);
                c1 = steepSlope * c2;
                acc = 0.0f;
                inc = perSample;
                break;
            case straight:
                // Here acc is the level itself, not the progress from 0 to 1.
                acc = startLevel;
                inc = (target - startLevel) * perSample;
                break;
            case sCurve:
                c0 = startLevel;
                c2 = sCurvature * (startLevel - target);
                c1 = sSlope * c2;
                acc = 0.0f;
                inc = perSample;
                break;
            default:
                // A one-pole filter with a time constant of m samples; it settles at c0 / (1 -
                // c1), which is the target.
                c1 = 1.0f - perSample;

                if (std::fabs (target) > silence)
                {
                    c0 = target * perSample;
                    // The level holds until a trigger, though the count still runs down and would
                    // reach the successor after 2147483647 samples.
                    remaining = forever;
                    acc = startLevel;
                }
                else
                {
                    c0 = 0.0f;
                    // This test must come before acc is overwritten: it still holds the previous
                    // segment's level, or its progress, near 1 after a finished curve.
                    const bool sounding = std::fabs (acc) > silence;
                    // From level 1, 12 time constants leave at most e^-12, about 6e-6, which is
                    // below silence. A segment that succeeds itself then finds acc silent and
                    // outputs zeros.
                    remaining = sounding ? decayTimeConstants * m : forever;
                    acc = sounding ? startLevel : 0.0f;
                }
                break;
        }
    }

    void SegmentEnvelope::_render (float* out, int k) noexcept
    {
        switch (segments[size_t (present)].shape)
        {
            case slowStart:
                for (int i = 0; i < k; ++i)
                {
                    // Stepping before the output puts the last of the m samples at acc = 1, on the
                    // target up to rounding.
                    acc += inc;
                    out[i] = c0 + c1 * acc * acc;
                }
                break;
            case fastStart:
            case steepStart:
                for (int i = 0; i < k; ++i)
                {
                    acc += inc;
                    out[i] = (c2 * acc + c1) * acc + c0;
                }
                break;
            case straight:
                for (int i = 0; i < k; ++i)
                {
                    acc += inc;
                    out[i] = acc;
                }
                break;
            case sCurve:
                for (int i = 0; i < k; ++i)
                {
                    acc += inc;
                    out[i] = (c2 * acc + c1) * acc * acc + c0;
                }
                break;
            default:
                for (int i = 0; i < k; ++i)
                {
                    acc = c1 * acc + c0;
                    out[i] = acc;
                }
                break;
        }
    }

    void SegmentEnvelope::process (float* out, int count, float timeModulation, float levelModulation) noexcept
    {
        // Pending triggers are handled before any output, so the new curve begins from lastOutput
        // at the block's first sample.
        for (; seenCount != triggerCount; ++seenCount)
        {
            if (triggerType == start)
                _enterSegment (0, lastOutput, timeModulation, levelModulation);
            else if (triggerType == release)
                _enterSegment (releaseIndex, lastOutput, timeModulation, levelModulation);
            else if (triggerType == stop)
                _enterSegment (n, lastOutput, timeModulation, levelModulation);
        }

        while (count > 0)
        {
            // _enterSegment sets remaining to at least 1, so k is never 0 here, out[k - 1] exists
            // and the loop advances.
            const int k = std::min (remaining, count);
            _render (out, k);
            lastOutput = out[k - 1];
            remaining -= k;

            if (remaining != 0)
                return;

            // With 10 samples remaining in a block of 64, the successor has the other 54 to fill
            // and uses this block's modulation.
            _enterSegment (segments[size_t (present)].successor, lastOutput, timeModulation, levelModulation);
            out += k;
            count -= k;
        }
    }
}
