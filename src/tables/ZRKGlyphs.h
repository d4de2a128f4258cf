#pragma once

#include <juce_core/juce_core.h>

/**
    Special characters that labels, note names and help texts print, one short text each.
    doubleSharp and doubleFlat lie outside the Basic Multilingual Plane. Built once on first use.
*/
struct ZRKGlyphs
{
    juce::String bullet;
    juce::String indent;
    juce::String emDash;
    juce::String sun;
    juce::String iconGlyph;
    juce::String star;
    juce::String heart;
    juce::String degree;
    juce::String times;
    juce::String infinity;
    juce::String plusMinus;
    juce::String arrowLeft;
    juce::String arrowUp;
    juce::String arrowRight;
    juce::String arrowDown;
    juce::String arrowUpRight;
    juce::String longArrowRight;
    juce::String longArrowLeft;
    juce::String arrowLeftRight;
    juce::String longArrowLeftRight;
    juce::String arrowUpDown;
    juce::String sharp;
    juce::String doubleSharp;
    juce::String flat;
    juce::String doubleFlat;

    /** The shared glyphs. */
    static const ZRKGlyphs& get();

private:
    ZRKGlyphs();
};
