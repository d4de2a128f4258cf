/*
 * Holds the matrix's icons as SVG text compiled into the program and hands them out wrapped as
 * ZRKSvgIcon values. The panel asks for a title icon by modulator name, which is matched by
 * substring, or for the gauge when a parameter is selected. Each call wraps the constant text
 * anew, so no icon is shared between callers.
 */
#include "ui/modulation/ZRKModMatrixIcons.h"

#include <cstring>

namespace
{
    // The shaft runs from x = 2 to 22 and one head, its wings starting at x = 18, closes the right
    // end.
    const char unipolarDocument[] =
        R"(<svg width="25" height="10" viewBox="0 0 25 10" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path d="M2 5H22M18 1.5L22 5L18 8.5" stroke="#E4E4EB" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/></svg>)";

    // A second head mirrors the first at the left end, where the shaft starts at x = 3 instead of
    // 2.
    const char bipolarDocument[] =
        R"(<svg width="25" height="10" viewBox="0 0 25 10" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path d="M3 5H22M18 1.5L22 5L18 8.5M7 1.5L3 5L7 8.5" stroke="#E4E4EB" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/></svg>)";

    const char crossDocument[] =
        R"(<svg width="12" height="12" viewBox="0 0 12 12" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path d="M2 2L10 10M10 2L2 10" stroke="#E4E4EB" stroke-width="1.5" stroke-linecap="round"/></svg>)";

    // Six upright bars of differing height, like a level display.
    const char followerDocument[] =
        R"(<svg width="21" height="11" viewBox="0 0 21 11" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path d="M1.5 4V7M5 2V9M8.5 0.75V10.25M12 3V8M15.5 1.5V9.5M19 4.5V6.5" stroke="#A6AEC0" stroke-width="1.5" stroke-linecap="round"/></svg>)";

    // SVG y grows downwards, so the line climbs from y = 10 to 1.5, falls to 5.5, holds to x = 13
    // and drops back to 10.
    const char envelopeDocument[] =
        R"(<svg width="18" height="11" viewBox="0 0 18 11" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path d="M1 10L5 1.5L9 5.5H13L17 10" stroke="#A6AEC0" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/></svg>)";

    // One hump from y = 8.5 up to 1.5 and back, with a filled dot on its start, peak and end.
    const char curveDocument[] =
        R"(<svg width="21" height="10" viewBox="0 0 21 10" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path d="M1.5 8.5C5 8.5 6 1.5 10.5 1.5C15 1.5 16 8.5 19.5 8.5" stroke="#A6AEC0" stroke-width="1.5" stroke-linecap="round"/>)"
        R"(<circle cx="1.5" cy="8.5" r="1.5" fill="#A6AEC0"/><circle cx="10.5" cy="1.5" r="1.5" fill="#A6AEC0"/><circle cx="19.5" cy="8.5" r="1.5" fill="#A6AEC0"/></svg>)";

    // One and a half waves around the middle line y = 6, crossing it at x = 7 and 13.
    const char lfoDocument[] =
        R"(<svg width="20" height="12" viewBox="0 0 20 12" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path d="M1 6C2.5 1 5.5 1 7 6C8.5 11 11.5 11 13 6C14.5 1 17.5 1 19 6" stroke="#A6AEC0" stroke-width="1.5" stroke-linecap="round"/></svg>)";

    // An arc open at the bottom with a needle pointing up and right; it serves both selected
    // parameters and macros.
    const char gaugeDocument[] =
        R"(<svg width="16" height="13" viewBox="0 0 16 13" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<path d="M2.7 12A7 7 0 1 1 13.3 12" stroke="#A6AEC0" stroke-width="1.5" stroke-linecap="round"/>)"
        R"(<path d="M8 7.5L11 4.5" stroke="#A6AEC0" stroke-width="1.5" stroke-linecap="round"/></svg>)";

    const char modulatorDocument[] =
        R"(<svg width="15" height="15" viewBox="0 0 15 15" fill="none" xmlns="http://www.w3.org/2000/svg">)"
        R"(<rect x="0.75" y="0.75" width="13.5" height="13.5" rx="3" stroke="#A6AEC0" stroke-width="1.5"/>)"
        R"(<path d="M5 5V10M7.5 4V11M10 6V9" stroke="#A6AEC0" stroke-width="1.5" stroke-linecap="round"/></svg>)";

    // The document must be null-terminated and stay alive as long as the icon may read it; the
    // arrays above are static and meet both.
    ZRKSvgIcon iconOf (const char* document)
    {
        return { document, std::strlen (document) };
    }
}

namespace ZRKModMatrixIcons
{
    ZRKSvgIcon unipolarArrow() { return iconOf (unipolarDocument); }
    ZRKSvgIcon bipolarArrow() { return iconOf (bipolarDocument); }
    ZRKSvgIcon closeCross() { return iconOf (crossDocument); }
    ZRKSvgIcon forParameter() { return iconOf (gaugeDocument); }

    // Matching is case-sensitive and the first hit wins: "Macro 2" fails the first four tests and
    // gets the gauge, while "ERROR", the name of an invalid slot, matches nothing and gets the
    // general icon.
    ZRKSvgIcon forModulatorName (const juce::String& name)
    {
        // Tested in this order: a "Follow" name would otherwise never reach its own icon.
        if (name.contains ("Follow"))
            return iconOf (followerDocument);

        if (name.contains ("Env"))
            return iconOf (envelopeDocument);

        if (name.contains ("Curve"))
            return iconOf (curveDocument);

        if (name.contains ("LFO"))
            return iconOf (lfoDocument);

        if (name.contains ("Macro"))
            return iconOf (gaugeDocument);

        return iconOf (modulatorDocument);
    }
}
