/*
 * Holds a curve of quadratic segments and plays it from a table of equally spaced samples.
 * setPoints renders a new curve into a spare table and swaps it in, while advance only moves the
 * phase and interpolates. Two locks divide the work: renderLock lets one render run at a time, and
 * lock guards the points and the live table for short moments. Take renderLock before lock, not
 * the other way round.
 */
#include "modulation/ZRKClickableWavetable.h"

#include <algorithm>
#include <cmath>

#include "modulation/ZRKCurveFlattening.h"

ZRKClickableWavetable::ZRKClickableWavetable()
    : points (makeDefaultPoints()),
      table (defaultTableSize, 0.0f),
      spareTable (defaultTableSize, 0.0f)
{
    // The tables start as zeros; the curve is first drawn into them by prepare or setPoints.
    setHorizontalGridDivisions (defaultHorizontalGridDivisions);
    setVerticalGridDivisions (defaultVerticalGridDivisions);
}

ZRKClickableWavetable::~ZRKClickableWavetable()
{
    listeners.cancelPostedCalls();
}

juce::Array<ZRKClickableWavetableCurve> ZRKClickableWavetable::makeDefaultPoints()
{
    using Point = ZRKClickableWavetableCurve;
    // y runs downwards, as _render stores 1 - y: these points give 0 at the start, 1 in the middle
    // and 0 at the end, joined by straight lines.
    return juce::Array<Point> (Point { 0.0f, 1.0f, 0.0f, 0.0f, 0 },
                               Point { 0.5f, 0.0f, 0.25f, 0.5f, 0 },
                               Point { 1.0f, 1.0f, 0.75f, 0.5f, 0 });
}

void ZRKClickableWavetable::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);
    setPhase (0.0);
    generateLiveWavetable();
}

void ZRKClickableWavetable::_render (const juce::Array<ZRKClickableWavetableCurve>& curve, std::vector<float>& target)
{
    if (curve.isEmpty())
        return;

    const auto size = target.size();
    size_t i = 0;
    double c = 0.0;
    double x1 = curve.getReference (0).x, y1 = curve.getReference (0).y;

    // Writes the samples that lie on one flattened segment; false once the table is full.
    const auto writeSegment = [&] (double x2, double y2)
    {
        // A chord that runs backwards writes nothing, as no c fits between its ends, and the next
        // samples wait until a later chord reaches them. A vertical chord would divide by zero, so
        // it takes t = 0, the height at its start.
        if (c >= x1)
        {
            while (x1 <= c && c <= x2 && i < size)
            {
                const auto t = x1 == x2 ? 0.0 : (c - x1) / (x2 - x1);
                const auto v = static_cast<float> (1.0 - (y1 + (y2 - y1) * t));
                // clamp would let a NaN through, so it is caught first.
                target[i] = std::isnan (v) ? 0.0f : std::clamp (v, 0.0f, 1.0f);
                ++i;
                c = static_cast<double> (static_cast<float> (i) / static_cast<float> (size));
            }
        }

        x1 = x2;
        y1 = y2;
        return i < size;
    };

    for (int j = 1; j < curve.size(); ++j)
    {
        const auto& point = curve.getReference (j);
        const double x0 = x1, y0 = y1;
        const double cx = point.controlX, cy = point.controlY, xEnd = point.x, yEnd = point.y;

        // With its control between its ends, a segment's x runs forward, so each sample's height
        // comes straight from solving x(t) = c; that is exact and costs one root per sample.
        if (x0 <= cx && cx <= xEnd && x0 < xEnd)
        {
            // x(t) = c becomes a t^2 + b t + (x0 - c) = 0. With the control halfway, a is 0 and
            // the equation is linear: the first default segment has b = 0.5, so c = 0.25 gives t =
            // 0.5 and a stored value of 0.5.
            const auto a = x0 - 2.0 * cx + xEnd, b = 2.0 * (cx - x0);

            while (c >= x0 && c <= xEnd && i < size)
            {
                const auto offset = x0 - c;
                const auto t = std::abs (a) < 1.0e-12 ? -offset / b
                                                      : (-b + std::sqrt (std::max (0.0, b * b - 4.0 * a * offset))) / (2.0 * a);
                const auto u = 1.0 - t;
                const auto v = static_cast<float> (1.0 - (u * u * y0 + 2.0 * t * u * cy + t * t * yEnd));
                target[i] = std::isnan (v) ? 0.0f : std::clamp (v, 0.0f, 1.0f);
                ++i;
                c = static_cast<double> (static_cast<float> (i) / static_cast<float> (size));
            }

            x1 = xEnd;
            y1 = yEnd;

            if (i >= size)
                return;

            continue;
        }

        // Otherwise the segment is flattened into chords. A chord of parameter step h strays
        // from a quadratic by at most |p0 - 2 p1 + p2| h^2 / 4.
        const auto bend = std::max (std::abs (x0 - 2.0 * cx + xEnd), std::abs (y0 - 2.0 * cy + yEnd));
        const auto steps = ZRKCurveFlattening::stepsFor (bend);

        for (int step = 1; step <= steps; ++step)
        {
            const auto t = static_cast<double> (step) / steps;
            const auto u = 1.0 - t;

            if (! writeSegment (u * u * x0 + 2.0 * t * u * cx + t * t * xEnd,
                                u * u * y0 + 2.0 * t * u * cy + t * t * yEnd))
                return;
        }
    }
}

void ZRKClickableWavetable::generateLiveWavetable()
{
    // Only the render holding renderLock swaps the tables, so it reads the live one without the
    // lock. Samples the curve does not reach keep their values, so the spare starts as a copy of
    // the live table.
    const juce::ScopedLock renderScope (renderLock);
    std::copy (table.begin(), table.end(), spareTable.begin());
    _render (getPoints(), spareTable);

    {
        // Only the swap needs this lock, so a long render does not keep advance from reading the
        // live table.
        const juce::ScopedLock scopedLock (lock);
        std::swap (table, spareTable);
        dirty = false;
    }

    listeners.callExcludingOnMessageThread (nullptr, [] (Listener& l) { l.liveWavetableGenerated(); });
}

float ZRKClickableWavetable::advance (int numSamples) noexcept
{
    auto position = getPhase() + numSamples * (rateHz / static_cast<double> (getSampleRate()));

    // From a phase of 1.01 a loop goes on at 0.01, while a one-shot stays at 1.0, which reads the
    // table's last sample.
    if (position > 1.0)
    {
        if (playMode == oneShot)
            position = 1.0;
        else if (playMode == loop)
            position = std::clamp (position - std::floor (position), 0.0, maxLoopPhase);
    }

    setPhase (position);

    const juce::ScopedTryLock tryLock (lock);

    // The phase has already moved, so a block that finds the lock taken repeats the last value but
    // loses no time.
    if (! tryLock.isLocked())
        return lastValue;

    const auto pos = static_cast<float> (static_cast<double> (tableSize) * position);
    const auto whole = static_cast<size_t> (pos);
    const auto next = static_cast<size_t> (pos + 1.0f);
    float value;

    if (next < tableSize)
    {
        const auto f = pos - static_cast<float> (whole);
        value = (1.0f - f) * table[whole] + f * table[next];
    }
    else
    {
        value = table[tableSize - 1];
    }

    // A negative gain inverts the curve: at -1 a value of 0.25 gives -0.25 + 1 = 0.75.
    value = gain >= 0.0f ? value * gain : value * gain - std::max (gain, -1.0f);
    lastValue = std::clamp (value, 0.0f, 1.0f);
    return lastValue;
}

void ZRKClickableWavetable::setPoints (juce::Array<ZRKClickableWavetableCurve> newPoints)
{
    {
        const juce::ScopedLock scopedLock (lock);
        // After the swap newPoints holds the old array, which is freed on return, outside the
        // lock. The lock must also be released before the render: waiting for renderLock while
        // holding it could deadlock with a render under way.
        points.swapWith (newPoints);
        dirty = true;
    }

    generateLiveWavetable();
}

juce::Array<ZRKClickableWavetableCurve> ZRKClickableWavetable::getPoints() const
{
    const juce::ScopedLock scopedLock (lock);
    return points;
}

std::vector<float> ZRKClickableWavetable::getTableCopy() const
{
    // A block that advances on another thread during this copy repeats its last value.
    const juce::ScopedLock scopedLock (lock);
    return table;
}

void ZRKClickableWavetable::setHorizontalGridDivisions (int count)
{
    horizontalGridDivisions = count;
    listeners.callExcludingOnMessageThread (nullptr, [] (Listener& l) { l.gridDivisionsChanged(); });
}

void ZRKClickableWavetable::setVerticalGridDivisions (int count)
{
    verticalGridDivisions = count;
    listeners.callExcludingOnMessageThread (nullptr, [] (Listener& l) { l.gridDivisionsChanged(); });
}
