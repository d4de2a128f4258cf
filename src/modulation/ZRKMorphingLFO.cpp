/*
 * Advances a phase and turns it into one wave value between 0 and 1. getNextValue moves the phase,
 * wraps or holds it by mode, then evaluates one shape or blends two neighbouring ones. Each shape
 * mixes its plain form with a form built from four random levels, two for this cycle and two for
 * the previous one. A wrap in loop mode moves those levels on, and the randomized sine and
 * triangle are laid out so that the value does not jump there.
 */
#include "modulation/ZRKMorphingLFO.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr float pi = 3.1415927f;
    constexpr float twoPi = 6.2831855f;
    constexpr float fivePiSquared = 49.348026f;

    /** The largest phase a looping shape evaluates: the float just below 1. */
    constexpr float maxWrappedPhase = 0.99999988f;

    /** Boundaries of the three morph segments (sine-triangle, triangle-ramp, ramp-square). */
    constexpr float firstThird = 0.33333334f;
    constexpr float secondThird = 0.6666667f;

    /** How far the randomized ramp dips with the product of the two levels. */
    constexpr float rampDipDepth = 0.875f;

    /** Levels per queue and where a queue is read. */
    constexpr int queueLength = 3;
}

ZRKMorphingLFO::ZRKMorphingLFO()
{
    // The table is a function-local static, built on the first call; calling it here keeps that
    // work out of the first evaluation.
    getSineTable();
}

const std::array<float, ZRKMorphingLFO::sineTableSize>& ZRKMorphingLFO::getSineTable()
{
    static const auto table = []
    {
        std::array<float, sineTableSize> t {};

        for (int k = 0; k < sineTableSize; ++k)
            t[static_cast<size_t> (k)] = static_cast<float> (0.5 * std::sin (juce::MathConstants<double>::twoPi * k / sineTableSize) + 0.5);

        return t;
    }();

    return table;
}

void ZRKMorphingLFO::prepare (float newSampleRate, float newBlockSize)
{
    ZRKDSPBase<0>::prepare (newSampleRate, newBlockSize);

    for (int round = 0; round < queueLength; ++round)
        for (auto& queue : randomQueues)
            queue[static_cast<size_t> (round)] = random.nextFloat();
}

void ZRKMorphingLFO::_push (std::array<float, 3>& queue, float value) noexcept
{
    queue[0] = queue[1];
    queue[1] = queue[2];
    queue[2] = value;
}

// The previous-level queues must be fed before the new draws, while index 2 still holds the level
// about to become current. If A's queue is [x, y, z], z goes to the end of previous A, and A
// becomes [y, z, new] with z current. One advance later z reaches the middle of previous A, just
// as A moves on to the next level.
void ZRKMorphingLFO::advanceRandomLevels() noexcept
{
    _push (randomQueues[2], randomQueues[0][2]);
    _push (randomQueues[3], randomQueues[1][2]);
    _push (randomQueues[0], random.nextFloat());
    _push (randomQueues[1], random.nextFloat());
}

// Valid only within -pi to pi, so callers shift a 0..1 value by 2 pi x - pi. At pi/2, h is pi
// squared / 4 and the quotient is 4 pi squared / 4 pi squared = 1; the negative half mirrors this.
float ZRKMorphingLFO::sinB (float angle) noexcept
{
    if (angle > 0.0f)
    {
        const auto h = (pi - angle) * angle;
        return 16.0f * h / (fivePiSquared - 4.0f * h);
    }

    const auto h = (angle + pi) * (-angle);
    return -16.0f * h / (fivePiSquared - 4.0f * h);
}

// Mode decides what a whole phase means: 1.0 stays 1 in a one-shot, so its end can be held, but
// becomes 0 in a loop. A loop phase just below 1 may round to 1.0f when narrowed to float and then
// also reads as the cycle start.
float ZRKMorphingLFO::_wrapPhase (float x) const noexcept
{
    const auto whole = std::floor (x);
    const auto p = x - whole;

    if (mode == oneShot)
        return (p == 0.0f && whole != 0.0f) ? 1.0f : p;

    return std::clamp (p, 0.0f, maxWrappedPhase);
}

float ZRKMorphingLFO::getSineValue (float phaseIn, float r) const noexcept
{
    const auto p = _wrapPhase (phaseIn);
    const auto& table = getSineTable();
    const auto pos = static_cast<float> (sineTableSize) * p;
    const auto k = static_cast<int> (pos);
    const auto f = pos - static_cast<float> (k);
    // The modulo joins the table's end to its start, and keeps a one-shot's p = 1 (k = 2048)
    // inside the array.
    const auto s = (1.0f - f) * table[static_cast<size_t> (k % sineTableSize)]
                 + f * table[static_cast<size_t> ((k + 1) % sineTableSize)];

    if (r == 0.0f)
        return s;

    const auto a = getRandomLevel (0), b = getRandomLevel (1), aPrev = getRandomLevel (2), bPrev = getRandomLevel (3);

    // A quarter cycle ahead, so the weight is 0 at the cycle start and 1 at its middle.
    auto u = p + 0.75f;

    if (u > 1.0f)
        u -= 1.0f;

    const auto w = 0.5f - 0.5f * sinB (twoPi * u - pi);
    const auto l1 = (1.0f - s) * aPrev + s * a;
    float l2;

    // l2 jumps at p = 0.5, but its weight 1 - w is 0 there. At the cycle start l2 is the mean of
    // aPrev and bPrev, at the end the mean of a and b, so the next cycle starts where this one
    // stopped.
    if (p > 0.5f)
    {
        const auto q = p - 0.5f;
        l2 = q * a + (1.0f - q) * b;
    }
    else
    {
        const auto q = p + 0.5f;
        l2 = q * aPrev + (1.0f - q) * bPrev;
    }

    const auto level = w * l1 + (1.0f - w) * l2;
    // Sends the level through a full sine cycle rather than using it directly: 0.25 gives 1, 0.75
    // gives 0, and both 0 and 1 give 0.5.
    const auto v = 0.5f - 0.5f * sinB (twoPi * level - pi);
    return (1.0f - r) * s + r * v;
}

float ZRKMorphingLFO::getTriangleValue (float phaseIn, float r) const noexcept
{
    const auto p = _wrapPhase (phaseIn);
    const auto a = getRandomLevel (0), b = getRandomLevel (1), aPrev = getRandomLevel (2), bPrev = getRandomLevel (3);
    float t, w, randomLevel;

    // The plain wave runs 0.5, 1, 0, 0.5 at phases 0, 0.25, 0.75 and 1. The random one joins
    // aPrev, bPrev, b and a at the same points, so it meets the next cycle, whose aPrev is this a.
    if (p < 0.25f)
    {
        t = 2.0f * p + 0.5f;
        w = 4.0f * p;
        randomLevel = w * bPrev + (1.0f - w) * aPrev;
    }
    else if (p < 0.75f)
    {
        t = 1.5f - 2.0f * p;
        w = 2.0f * (p - 0.25f);
        randomLevel = w * b + (1.0f - w) * bPrev;
    }
    else
    {
        t = 2.0f * (p - 0.75f);
        w = 4.0f * (p - 0.75f);
        randomLevel = w * a + (1.0f - w) * b;
    }

    return r == 0.0f ? t : (1.0f - r) * t + r * randomLevel;
}

float ZRKMorphingLFO::_rampValue (float p, float r) const noexcept
{
    const auto falling = 1.0f - p;

    if (r == 0.0f)
        return falling;

    // Randomizing only lowers the ramp: at p = 0.25, r = 1 and both levels 0.8, 0.75 becomes 0.75
    // * (1 - 0.875 * 0.64) = 0.33.
    return (1.0f - r) * falling + r * falling * (1.0f - rampDipDepth * getRandomLevel (0) * getRandomLevel (1));
}

float ZRKMorphingLFO::_squareValue (float p, float r) const noexcept
{
    if (r == 0.0f)
        return p <= 0.5f ? 1.0f : 0.0f;

    return p <= 0.5f ? (1.0f - r) + r * getRandomLevel (0) : r * getRandomLevel (1);
}

float ZRKMorphingLFO::getShapeValue (float phaseIn, int shape, float r) const noexcept
{
    switch (shape)
    {
        case sine:     return getSineValue (phaseIn, r);
        case triangle: return getTriangleValue (phaseIn, r);
        case ramp:     return _rampValue (_wrapPhase (phaseIn), r);
        case square:   return _squareValue (_wrapPhase (phaseIn), r);
        default:       return 0.0f;
    }
}

ZRKMorphingLFO::ShapeState ZRKMorphingLFO::getShapeState() const noexcept
{
    // Positional initialization: the order must match the fields of ShapeState.
    return { phase, rate, morph, randomize, shapeIndex, mode, singleShape, randomQueues };
}

void ZRKMorphingLFO::setShapeState (const ShapeState& state) noexcept
{
    phase = state.phase;
    rate = state.rate;
    morph = state.morph;
    randomize = state.randomize;
    shapeIndex = state.shapeIndex;
    mode = state.mode;
    singleShape = state.singleShape;
    randomQueues = state.randomQueues;
}

// The random generator is not copied. The queues already hold the next cycle's levels, so a copy
// run on by itself agrees through one more wrap and then draws levels of its own.
void ZRKMorphingLFO::copyShapeStateFrom (const ZRKMorphingLFO& other) noexcept
{
    setShapeState (other.getShapeState());
}

float ZRKMorphingLFO::getNextValue (double numSamples) noexcept
{
    phase += rate / static_cast<double> (getSampleRate()) * numSamples;

    if (phase > 1.0)
    {
        if (mode == loop)
        {
            // At 48000 Hz, 2 Hz and 512 samples the step is about 0.0213, so 0.98 wraps to about
            // 0.0013. However many cycles a step spans, the levels advance once.
            phase = std::clamp (phase - std::floor (phase), 0.0, maxLoopPhase);
            advanceRandomLevels();
        }
        else
        {
            // A one-shot rests at its end until its owner sets the phase back.
            phase = 1.0;
        }
    }

    const auto x = static_cast<float> (phase);
    float v;

    if (singleShape)
    {
        v = getShapeValue (x, shapeIndex, randomize);
    }
    else
    {
        const auto m = morph;
        int first;
        float t;

        // t is the position within the segment: morph 0.5 lies in the second, t = 0.5, half
        // triangle and half ramp. first stops at ramp, so first + 1 is at most square.
        if (m < firstThird)       { first = sine;     t = 3.0f * m; }
        else if (m < secondThird) { first = triangle; t = 3.0f * (m - firstThird); }
        else                      { first = ramp;     t = 3.0f * (m - secondThird); }

        const auto a = getShapeValue (x, first, randomize);
        const auto b = getShapeValue (x, first + 1, randomize);
        v = t <= 0.0f ? a : (t >= 1.0f ? b : (1.0f - t) * a + t * b);
    }

    return std::clamp (v, 0.0f, 1.0f);
}
