/*
 * Compares each font of ZRKFonts with a row of expected values: its typeface, its height in points
 * and its extra kerning factor.
 */
#include <gtest/gtest.h>

#include "tables/ZRKFonts.h"
#include "tables/ZRKTypefaces.h"

TEST (ZRKFonts, EachFontHasItsTypefacePointHeightAndKerning)
{
    const auto& fonts = ZRKFonts::get();
    const auto& typefaces = ZRKTypefaces::get();

    struct Expected
    {
        const juce::Font& font;
        const juce::Typeface::Ptr& typeface;
        float pointHeight;
        float kerning;
    };

    const Expected expected[] {
        { fonts.ui8, typefaces.uiTypeface, 8.0f, 0.025f },
        { fonts.ui10, typefaces.uiTypeface, 10.0f, 0.02f },
        { fonts.ui12, typefaces.uiTypeface, 12.0f, 0.0167f },
        { fonts.ui14, typefaces.uiTypeface, 14.0f, 0.0143f },
        { fonts.ui40, typefaces.uiTypeface, 40.0f, 0.005f },
        { fonts.display16, typefaces.displayTypeface, 16.0f, 0.0125f },
        { fonts.display20, typefaces.displayTypeface, 20.0f, 0.01f },
        { fonts.mono12, typefaces.monoTypeface, 12.0f, 0.0f },
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.pointHeight);
        // Equal pointers mean the font uses the very typeface object ZRKTypefaces holds, not a
        // second one of the same name.
        EXPECT_EQ (e.font.getTypefacePtr(), e.typeface);
        EXPECT_EQ (e.font.getTypefaceName(), e.typeface->getName());
        EXPECT_NEAR (e.font.getHeightInPoints(), e.pointHeight, 1.0e-3f);
        EXPECT_FLOAT_EQ (e.font.getExtraKerningFactor(), e.kerning);

        // Every text font spaces its letters by the same absolute amount, within the rounding of the factors.
        if (e.kerning > 0.0f)
        {
            // This ties the expected figures to each other, while the comparison above ties the
            // font to them. For ui12, 0.0167 * 12 = 0.2004, inside the tolerance; mono12 has no
            // extra kerning and is skipped.
            EXPECT_NEAR (e.kerning * e.pointHeight, 0.2f, 1.0e-3f);
        }
    }
}
