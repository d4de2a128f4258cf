#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The names of the thirty distortion algorithms of each polarity, in five families of six
    (family = type / 6, member = type % 6), as the type dropdowns offer them.
*/
namespace ZRKDistortionTypeList
{
    /** Algorithms in each family. */
    constexpr int typesPerFamily = 6;

    /** Families, and algorithms in all. */
    constexpr int numFamilies = 5;
    constexpr int numTypes = numFamilies * typesPerFamily;

    /** The id of the menu item of type 0; each later type adds 1. */
    constexpr int firstItemId = 2;

    /** "Waveshape", "Wavefold", "Noise", "Bit Depth" and "Sample Rate". */
    const juce::StringArray& getFamilyNames();

    /** The thirty algorithm names, indexed by type. */
    const juce::StringArray& getTypeNames();

    /**
        Appends one sub-menu per family, titled with the family's name and holding its six
        algorithms with ids 2 to 31 (type + 2). Does not clear the menu: call it once on a fresh one.
    */
    void fillDistortionTypeMenu (juce::PopupMenu& menu);
}
