/*
 * Builds every text and display font from the shared typefaces in the constructor, then serves
 * them through a singleton rather than a function-local static. The first get() creates the
 * object, and deleting it clears the singleton pointer.
 */
#include "tables/ZRKFonts.h"

#include "tables/ZRKTypefaces.h"

namespace
{
    juce::Font makeFont (const juce::Typeface::Ptr& typeface, float pointHeight, float kerningFactor)
    {
        return juce::Font (typeface).withPointHeight (pointHeight).withExtraKerningFactor (kerningFactor);
    }
}

// The kerning factors are the rounded decimals of 0.2 / point height, as the design gives them.
ZRKFonts::ZRKFonts()
    : ui8 (makeFont (ZRKTypefaces::get().uiTypeface, 8.0f, 0.025f)),
      ui10 (makeFont (ZRKTypefaces::get().uiTypeface, 10.0f, 0.02f)),
      ui12 (makeFont (ZRKTypefaces::get().uiTypeface, 12.0f, 0.0167f)),
      ui14 (makeFont (ZRKTypefaces::get().uiTypeface, 14.0f, 0.0143f)),
      ui40 (makeFont (ZRKTypefaces::get().uiTypeface, 40.0f, 0.005f)),
      display16 (makeFont (ZRKTypefaces::get().displayTypeface, 16.0f, 0.0125f)),
      display20 (makeFont (ZRKTypefaces::get().displayTypeface, 20.0f, 0.01f)),
      mono12 (makeFont (ZRKTypefaces::get().monoTypeface, 12.0f, 0.0f))
{
}

ZRKFonts::~ZRKFonts()
{
    // Without this the singleton pointer would dangle after deletion; cleared, it makes the next
    // get() build a new instance.
    clearSingletonInstance();
}

JUCE_IMPLEMENT_SINGLETON (ZRKFonts)

const ZRKFonts& ZRKFonts::get()
{
    return *getInstance();
}
