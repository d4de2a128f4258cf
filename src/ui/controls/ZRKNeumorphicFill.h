#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    How a neumorphic style fills its body or edge in one state: not at all, in one colour, or with
    a two-colour gradient running vertically or along the style's diagonal.
*/
struct ZRKNeumorphicFill
{
    enum Kind
    {
        none,
        solid,
        vertical,
        diagonal
    };

    static ZRKNeumorphicFill nothing() { return { none, {}, {} }; }
    static ZRKNeumorphicFill plain (juce::Colour colour) { return { solid, colour, colour }; }
    static ZRKNeumorphicFill down (juce::Colour top, juce::Colour bottom) { return { vertical, top, bottom }; }
    static ZRKNeumorphicFill across (juce::Colour first, juce::Colour last) { return { diagonal, first, last }; }

    Kind kind;
    juce::Colour first, last;
};
