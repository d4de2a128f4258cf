#pragma once

#include <regex>

/**
    Regular expressions (ECMAScript) that recognise a note name such as "F#4" or "DB-1": a
    capital letter A to G, an optional "#" or capital "B" as accidental, and with the octave an
    optional sign and one digit. Built once on first use; matching does not change them.
*/
struct ZRKNotePatterns
{
    /** Groups: 1 the letter, 2 the accidental, 3 the octave. */
    std::regex noteWithOctave { "^([A-G])([#B])?([-+]?[0-9])$" };

    /** Groups: 1 the letter, 2 the accidental. */
    std::regex noteWithoutOctave { "^([A-G])([#B])?$" };

    /** The shared patterns. */
    static const ZRKNotePatterns& get();

private:
    ZRKNotePatterns() = default;
};
