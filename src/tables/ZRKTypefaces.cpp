/*
 * Loads the embedded fonts in the constructor, which runs when get finds no instance yet.
 */
#include "tables/ZRKTypefaces.h"

#include <VrexFontData.h>

namespace
{
    juce::Typeface::Ptr makeTypeface (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
    }
}

ZRKTypefaces::ZRKTypefaces()
    : uiTypeface (makeTypeface (VrexFontData::InterSemiBold_otf, VrexFontData::InterSemiBold_otfSize)),
      displayTypeface (makeTypeface (VrexFontData::InterBlack_otf, VrexFontData::InterBlack_otfSize)),
      symbolTypeface (makeTypeface (VrexFontData::DejaVuSans_ttf, VrexFontData::DejaVuSans_ttfSize)),
      monoTypeface (makeTypeface (VrexFontData::DejaVuSansMono_ttf, VrexFontData::DejaVuSansMono_ttfSize))
{
}

ZRKTypefaces::~ZRKTypefaces()
{
    // Resets the stored instance pointer, so that a later get builds a new object instead of
    // returning the destroyed one.
    clearSingletonInstance();
}

JUCE_IMPLEMENT_SINGLETON (ZRKTypefaces)

const ZRKTypefaces& ZRKTypefaces::get()
{
    return *getInstance();
}
