#pragma once

#include <juce_core/juce_core.h>

#include "modulation/ZRKClickableWavetableCurve.h"

/**
    The random curves of the curve editor's randomize button, built on the modulator's grid: twelve
    generators (steps, linear, smooth arcs, segments, ramps, gates, chaos) and the nine randomize
    types of the menu that choose among them.
*/
namespace ZRKClickableWavetableRandomCurves
{
    /** The generators 0 .. numGenerators - 1. */
    inline constexpr int numGenerators = 12;

    /** The randomize types of the menu, 1 .. numTypes; type 1 draws one of the others. */
    inline constexpr int randomShape = 1, numTypes = 9;

    /** The type the menu shows and the button uses while none is stored. */
    inline constexpr int defaultType = randomShape;

    /** The menu texts of the types 1 .. numTypes. */
    juce::String getTypeName (int type);

    /** The generator of a type (a random shape resolved first), or -1 for a type outside 2..numTypes after that. */
    int chooseGenerator (int type, juce::Random& random);

    /** The points of a generator on a grid of columns x rows (each at least 1); empty for an unknown generator. */
    juce::Array<ZRKClickableWavetableCurve> generate (int generator, int columns, int rows, juce::Random& random);
}
