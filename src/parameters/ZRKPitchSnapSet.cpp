/*
 * Snaps a pitch to the nearest enabled pitch class by rounding it to a whole note and comparing
 * candidates from two octaves. The cached and uncached paths share one search, so they agree while
 * the cache matches the flags. Restoring the flags from a mask leaves old answers in the cache,
 * which must be emptied before the next cached snap.
 */
#include "parameters/ZRKPitchSnapSet.h"

#include <cfloat>
#include <cmath>

namespace
{
    /** Pitch classes above this (G to B) search the octave above; the others the octave below. */
    constexpr float lastClassSearchingBelow = 6.0f;
}

bool ZRKPitchSnapSet::anyEnabled() const noexcept
{
    for (int pitchClass = 0; pitchClass < numPitchClasses; ++pitchClass)
        if (noteEnabled[static_cast<size_t> (pitchClass)])
            return true;

    return false;
}

float ZRKPitchSnapSet::snapPitchToEnabledNotes (float pitch)
{
    // With no class enabled the pitch comes back unrounded and nothing enters the cache; the
    // search itself would give -1.
    if (! anyEnabled())
        return pitch;

    const auto rounded = std::round (pitch);

    if (const auto cached = cache.find (rounded); cached != cache.end())
        return cached->second;

    const auto bestNote = nearestEnabledNote (rounded);
    cache[rounded] = bestNote;
    return bestNote;
}

float ZRKPitchSnapSet::snapWithoutCache (float pitch) const noexcept
{
    return anyEnabled() ? nearestEnabledNote (std::round (pitch)) : pitch;
}

std::uint32_t ZRKPitchSnapSet::pitchClassMask() const noexcept
{
    std::uint32_t mask = 0;

    for (size_t pitchClass = 0; pitchClass < numPitchClasses; ++pitchClass)
        if (noteEnabled[pitchClass])
            mask |= 1u << pitchClass;

    return mask;
}

void ZRKPitchSnapSet::setPitchClassMask (std::uint32_t mask) noexcept
{
    for (size_t pitchClass = 0; pitchClass < numPitchClasses; ++pitchClass)
        noteEnabled[pitchClass] = (mask & (1u << pitchClass)) != 0;
}

float ZRKPitchSnapSet::nearestEnabledNote (float rounded) const noexcept
{
    const auto pitchClassOfRounded = std::fmod (rounded, 12.0f);
    const auto octaveStart = std::round (rounded - pitchClassOfRounded);
    // For C (60) with B alone enabled, the octave below offers 59 at distance 1, against 71 at
    // distance 11.
    const auto neighbourOctave = pitchClassOfRounded > lastClassSearchingBelow ? 12.0f : -12.0f;

    auto bestDistance = FLT_MAX;
    auto bestNote = -1.0f;

    for (int pitchClass = 0; pitchClass < numPitchClasses; ++pitchClass)
    {
        if (! noteEnabled[static_cast<size_t> (pitchClass)])
            continue;

        const auto sameOctave = octaveStart + static_cast<float> (pitchClass);
        const auto sameOctaveDistance = std::abs (rounded - sameOctave);
        const auto otherOctave = sameOctave + neighbourOctave;
        const auto otherOctaveDistance = std::abs (rounded - otherOctave);
        const auto nearest = std::min (bestDistance, sameOctaveDistance);

        // The neighbour octave wins ties. From G (67) with C and D enabled, 72 and 62 are both 5
        // away and 72 stays chosen, because D must be strictly nearer to replace it.
        if (otherOctaveDistance <= nearest)
        {
            bestNote = otherOctave;
            bestDistance = otherOctaveDistance;
        }
        else
        {
            if (sameOctaveDistance < bestDistance)
                bestNote = sameOctave;

            bestDistance = nearest;
        }
    }

    return bestNote;
}
