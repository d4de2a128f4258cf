#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include <juce_core/juce_core.h>

/**
    The two orders of the preset library. Its maps and sets compare names byte by byte with ASCII
    letters folded to lower case (a prefix first); the lists it shows go by the framework's
    natural order, letter case ignored and runs of digits by value ("Pad 9" before "Pad 10").
*/
namespace ZRKPresetLibraryOrder
{
    inline unsigned char foldCase (char c) noexcept
    {
        return static_cast<unsigned char> (std::tolower (static_cast<unsigned char> (c)));
    }

    /** The library's key order: lower-cased bytes, a prefix first. */
    struct IgnoringCase
    {
        bool operator() (const std::string& a, const std::string& b) const noexcept
        {
            return std::lexicographical_compare (a.begin(), a.end(), b.begin(), b.end(),
                                                 [] (char x, char y) { return foldCase (x) < foldCase (y); });
        }
    };

    /** Equality under the key order. */
    inline bool equalsIgnoringCase (const std::string& a, const std::string& b) noexcept
    {
        return a.size() == b.size()
            && std::equal (a.begin(), a.end(), b.begin(), [] (char x, char y) { return foldCase (x) == foldCase (y); });
    }

    /** True when a comes before b in natural order. */
    inline bool naturalLess (const std::string& a, const std::string& b)
    {
        return juce::String::fromUTF8 (a.c_str()).compareNatural (juce::String::fromUTF8 (b.c_str()), false) < 0;
    }
}
