#pragma once

#include <array>
#include <cstdint>
#include <map>

/**
    The pitch classes a pitch may snap to, with a cache of earlier answers. The owner fills
    noteEnabled from its node state and empties the cache whenever one of the twelve flags
    changes; it must not do either while a snap runs.
*/
struct ZRKPitchSnapSet
{
    static constexpr int numPitchClasses = 12;

    /** One flag per pitch class (C first), then the owner's note-lock link flag, which the snap does not read. */
    std::array<bool, numPitchClasses + 1> noteEnabled {};

    /** Rounded input pitch to snapped pitch. */
    std::map<float, float> cache;

    /**
        The enabled note nearest to the pitch rounded to a whole note; the pitch unchanged when no
        class is enabled. Of two equally near notes the lower wins, unless the pitch class is G to
        B and the upper lies at or above the next C.
    */
    float snapPitchToEnabledNotes (float pitch);

    /** Whether any of the twelve pitch classes is enabled. */
    bool anyEnabled() const noexcept;

    /** The snap of a whole-note pitch without the cache (allocates nothing); needs an enabled class. */
    float nearestEnabledNote (float rounded) const noexcept;

    /** The answer snapPitchToEnabledNotes gives with a cache true to the flags, worked out without it: allocates nothing. */
    float snapWithoutCache (float pitch) const noexcept;

    /** The twelve pitch-class flags as bits, C in bit 0 (the link flag is not among them). */
    std::uint32_t pitchClassMask() const noexcept;

    /** Sets the twelve pitch-class flags from a pitchClassMask; the link flag and the cache stay. */
    void setPitchClassMask (std::uint32_t mask) noexcept;
};
