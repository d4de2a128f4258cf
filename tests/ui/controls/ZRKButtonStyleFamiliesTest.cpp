/*
 * Builds buttons in individual styles, paints them into images and compares pixels, ink bounds and
 * style getters with expected values. StyledButton carries the work: it is made from a style
 * number and a size, setOn, giveIcon and the button's own setters put it into a state, and paint
 * (highlighted, down) returns the picture, with both flags off by default. The as template reaches
 * the concrete style, whose fields are set before the paint that should show them. The loops over
 * case tables build a new button per row, so no state carries over between rows. Probe coordinates
 * follow from the button size, so changing a size means working out its probes again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ui/StyledButton.h"
#include "tables/ZRKFonts.h"
#include "ui/controls/ZRKBSTessel_ContentPopupRow.h"
#include "ui/controls/ZRKBSTessel_DistortionTabLeft.h"
#include "ui/controls/ZRKBSTessel_DistortionTabRight.h"
#include "ui/controls/ZRKBSTessel_InstrumentPowerButton.h"
#include "ui/controls/ZRKBSTessel_LeftBarNavButton.h"
#include "ui/controls/ZRKBSTessel_MBWidgetTab.h"
#include "ui/controls/ZRKBSTessel_TextAndSVGCentered.h"
#include "ui/controls/ZRKBSVrex_MBWidgetTab.h"
#include "ui/controls/ZRKBS_QVCollabText.h"
#include "ui/controls/ZRKBS_VerticalPill.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyle.h"

namespace
{
    using namespace vrex::test::ui;

    /** A magenta square of a given size: its ink shows exactly where a style put the icon. */
    const char square10[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><rect x="0" y="0" width="10" height="10" fill="#FF00FF"/></svg>)";
    const char square8[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8"><rect x="0" y="0" width="8" height="8" fill="#FF00FF"/></svg>)";
    const juce::Colour magenta (0xffff00ff);

    /** Where the pixels of exactly one colour are (magenta by default: the icon). */
    juce::Rectangle<float> iconInk (const juce::Image& image, juce::Colour colour = magenta)
    {
        // The match is exact, so blended edge pixels do not count as ink. Converting to float
        // first keeps half-pixel centres: an ink 11 wide from x = 20 is centred on 25.5, which an
        // integer rectangle would cut to 25.
        return StyledButton::inkOf (image, colour).toFloat();
    }

    juce::Colour argb (juce::uint32 value) { return juce::Colour (value); }

    /** Colours read back from an image within a rounding step per channel. */
    void expectNear (juce::Colour actual, juce::uint32 expected, int tolerance = 3)
    {
        // The tolerance matters for translucent colours: JUCE keeps ARGB pixels premultiplied by
        // alpha, so reading one back divides the alpha out again and can miss the original channel
        // by a step or two. Opaque fills survive unchanged and are compared with EXPECT_EQ
        // elsewhere.
        const auto e = argb (expected);
        EXPECT_NEAR (actual.getAlpha(), e.getAlpha(), tolerance) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getRed(), e.getRed(), tolerance) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getGreen(), e.getGreen(), tolerance) << actual.toDisplayString (true);
        EXPECT_NEAR (actual.getBlue(), e.getBlue(), tolerance) << actual.toDisplayString (true);
    }

    /** The content colour of a style that is off and not hovered. */
    const juce::Colour offContent (0xffe4e4eb);
}

TEST (ZRKButtonStyleFamilies, TheFactoryGivesStyles21To40TheirColoursFontsAndShadows)
{
    // One row per style: the four content colours by toggle state and hover, and the shadow preset
    // expected to be switched on.
    struct Case
    {
        int style;
        juce::uint32 off, offOver, on, onOver;
        int shadowPreset; // -1: the shadow stays off
    };

    // The base colours every style starts from.
    constexpr juce::uint32 b0 = 0xffe4e4eb, b1 = 0xffa6aec0, b2 = 0xff8d7aff, b3 = 0xffa68bfa;
    // An entry b0 to b3 marks a base colour the style leaves alone: presetBrowserRow and
    // qvCollabTab keep all four, tesselCurveCursorModeButton the on pair. In tesselContentPopupRow
    // the off colour has zero alpha, yet its red, green and blue still have to match, because
    // juce::Colour compares the whole 32-bit value.
    const Case cases[] {
        { ZRKButtonStyle::presetBrowserTag, 0xffc9c9d2, 0xff6f788a, 0xff665cea, 0xff8d7aff, -1 },
        { ZRKButtonStyle::presetBrowserRow, b0, b1, b2, b3, -1 },
        { ZRKButtonStyle::packBrowserRow, 0xff6f788a, 0xffc9c9d2, 0xff665cea, 0xff8d7aff, 19 },
        { ZRKButtonStyle::verticalPill, 0xff4e5765, 0xff353d47, 0xff8d7aff, 0xffa68bfa, -1 },
        { ZRKButtonStyle::tesselInstrumentTabButton, 0xffa6aec0, 0xffe4e4eb, 0xffe4e4eb, 0xffe4e4eb, -1 },
        { ZRKButtonStyle::tesselLeftBarNavButton, 0xffe4e4eb, 0xffa6aec0, 0xffe4e4eb, 0xffa6aec0, -1 },
        { ZRKButtonStyle::tesselInstrumentPowerButton, 0xff6f788a, 0xff6f788a, 0xff8d7aff, 0xffa68bfa, -1 },
        { ZRKButtonStyle::tesselCurveCursorModeButton, 0xff353d47, 0xff8d7aff, b2, b3, 19 },
        { ZRKButtonStyle::tesselContentPopupRow, 0x00353d47, 0xff282c33, 0xff353d47, 0xff353d47, -1 },
        { ZRKButtonStyle::tesselTagChoicePresetPopup, 0xffa6aec0, 0xffe4e4eb, 0xffe4e4eb, 0xffa6aec0, -1 },
        { ZRKButtonStyle::qvCollabTab, b0, b1, b2, b3, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        // The style is read straight after construction, before any setter runs, so these are the
        // values the factory itself gave.
        StyledButton b (c.style, 100, 30);
        const auto& style = *b.button.style;
        EXPECT_EQ (style.offColour, argb (c.off));
        EXPECT_EQ (style.offOverColour, argb (c.offOver));
        EXPECT_EQ (style.onColour, argb (c.on));
        EXPECT_EQ (style.onOverColour, argb (c.onOver));
        EXPECT_EQ (style.shadow->isShadowEnabled(), c.shadowPreset >= 0);

        // The preset number is compared just for styles with a shadow, since -1 is a marker of
        // this table and not a preset.
        if (c.shadowPreset >= 0)
        {
            EXPECT_EQ (style.shadow->getShadowPreset(), c.shadowPreset);
        }
    }

    StyledButton collab (ZRKButtonStyle::qvCollabPrimary, 100, 30);
    EXPECT_EQ (collab.button.style->cornerRadius, 5.0f);
    // Comparing typeface names checks the font family without tying the test to a font height.
    EXPECT_EQ (collab.button.style->font.getTypefaceName(), ZRKFonts::get().mono12.getTypefaceName());

    StyledButton nav (ZRKButtonStyle::tesselLeftBarNavButton, 60, 50);
    EXPECT_TRUE (nav.as<ZRKBSTessel_LeftBarNavButton>().isPlainLook());
    // JUCE gives a component a cached image when it is buffered to an image, so a null pointer
    // here means the button paints directly.
    EXPECT_FALSE (nav.button.getCachedComponentImage() != nullptr) << "the one style whose owner is not buffered";
    // Leaving the plain look swaps the off pair: a6aec0 becomes the resting colour and e4e4eb the
    // hover colour, the reverse of the table row above. The getters must therefore be read after
    // this call.
    nav.as<ZRKBSTessel_LeftBarNavButton>().setPlainLook (false);
    EXPECT_EQ (nav.button.style->offColour, argb (0xffa6aec0));
    EXPECT_EQ (nav.button.style->offOverColour, argb (0xffe4e4eb));

    StyledButton tagChoice (ZRKButtonStyle::tesselTagChoicePresetPopup, 200, 40);
    EXPECT_EQ (tagChoice.button.getBounds(), juce::Rectangle<int> (0, 0, 200, 40)) << "the pill size does not resize the button";
}

TEST (ZRKButtonStyleFamilies, PresetBrowserChipsRowsAndPackCards)
{
    // A tag chip previews the state the click gives: pressed, it shows the other state's hover colour.
    struct TagCase
    {
        bool on, highlighted, down;
        juce::uint32 fill;
    };

    // The colours are those of the presetBrowserTag row in the factory test. Pressed while off
    // gives 8d7aff, the on hover colour; pressed while on gives 6f788a, the off hover colour.
    const TagCase tagCases[] {
        { false, false, false, 0xffc9c9d2 },
        { false, true, false, 0xff6f788a },
        { false, false, true, 0xff8d7aff },
        { true, false, false, 0xff665cea },
        { true, false, true, 0xff6f788a },
    };

    for (const auto& c : tagCases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", highlighted " << c.highlighted << ", down " << c.down);
        StyledButton tag (ZRKButtonStyle::presetBrowserTag, 80, 22);
        tag.setOn (c.on);
        // No text was set, so the probe at half the 22-pixel height reads the chip's fill and
        // nothing drawn over it.
        EXPECT_EQ (tag.paint (c.highlighted, c.down).getPixelAt (5, 11), argb (c.fill));
    }

    // A preset row that is neither on nor hovered draws only its text; a 30-pixel row is a full pill.
    StyledButton row (ZRKButtonStyle::presetBrowserRow, 140, 30);
    row.button.setButtonText ("Preset");
    const auto plain = row.paint();
    // Column 70 is the middle of the row and y = 2 lies close to its top edge, well above the
    // middle where the label sits, so this pixel tells the background apart from the text.
    EXPECT_EQ (plain.getPixelAt (70, 2).getAlpha(), 0);
    EXPECT_LE (inkBounds (plain, juce::Colours::transparentBlack).getX(), 16) << "the text starts at x = 14";
    row.setOn (true);
    const auto selected = row.paint();
    EXPECT_EQ (selected.getPixelAt (70, 2).getAlpha(), 255);
    // The centre of pixel (1, 1) is 13 pixels from the corner circle's centre (14.5, 14.5) on both
    // axes, about 18.4 in a straight line. That is more than the radius of 14.5, so the pixel
    // stays empty.
    EXPECT_EQ (selected.getPixelAt (1, 1).getAlpha(), 0) << "corner radius 14.5 leaves the corner empty";
    EXPECT_EQ (selected.getPixelAt (138, 15).getAlpha(), 255) << "the pill's end reaches the edge at mid height";

    // A pack card thickens its frame to two pixels when on; its icon stays centred on (26, 21).
    StyledButton pack (ZRKButtonStyle::packBrowserRow, 220, 44);
    pack.giveIcon (square10);
    const auto offCard = pack.paint();
    // Row 1 is the second pixel row from the top. The frame of an off card covers row 0 alone, so
    // the card's fill 1c1f24 shows here; the thicker frame of an on card reaches this row and
    // turns it e4e4eb.
    EXPECT_EQ (offCard.getPixelAt (110, 1), argb (0xff1c1f24));
    // The 10-pixel square has to cover x from 21 to 31 and y from 16 to 26 to give exactly this
    // centre, so a shift by one pixel fails.
    EXPECT_EQ (iconInk (offCard).getCentre(), juce::Point<float> (26.0f, 21.0f));
    pack.setOn (true);
    EXPECT_EQ (pack.paint().getPixelAt (110, 1), argb (0xffe4e4eb));
}

TEST (ZRKButtonStyleFamilies, TabsAndPills)
{
    // The pill colour rule.
    struct PillCase
    {
        // The field toggles says whether a click flips the owner's state, which decides what a
        // hover has to promise.
        bool on, highlighted, down, toggles;
        juce::uint32 colour;
    };

    // For an owner that toggles, a hover shows the hover colour of the present state, while a
    // press already shows the hover colour of the state to come. Off and pressed therefore gives
    // a68bfa, the same as on and hovered.
    const PillCase pillCases[] {
        { false, false, true, true, 0xffa68bfa },  // pressed while off: the on hover colour
        { true, false, true, true, 0xff353d47 },   // pressed while on: the off hover colour
        { false, true, false, true, 0xff353d47 },
        { true, true, false, true, 0xffa68bfa },
        { false, true, false, false, 0xff8d7aff }, // hovered, owner does not toggle: onColour
        { false, false, false, true, 0xff4e5765 },
        { true, false, false, true, 0xff8d7aff },
    };

    for (const auto& c : pillCases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", highlighted " << c.highlighted << ", down " << c.down << ", toggles " << c.toggles);
        StyledButton pill (ZRKButtonStyle::verticalPill, 22, 60);
        pill.setOn (c.on);
        pill.button.setClickingTogglesState (c.toggles);
        // The rule is asked directly, without painting. The toggle state and the toggling flag
        // come from the button, hover and press from the arguments, so the first two must be set
        // before this call.
        EXPECT_EQ (pill.as<ZRKBS_VerticalPill>().getPillColour (c.highlighted, c.down), argb (c.colour));
    }

    // The multiband tab's text area by kind and compactness.
    struct TabCase
    {
        // The kind is a plain int holding one of the style's constants; the expected area is for a
        // tab of 100 x 20.
        int kind;
        bool compact;
        juce::Rectangle<int> textArea;
    };

    // Whatever the left inset, the area runs to the right edge: 25 + 75, 10 + 90 and 0 + 100 all
    // end at 100. For bottomLeft, compact drops the inset of 25 and hands the text the full width.
    const TabCase tabCases[] {
        { ZRKBSVrex_MBWidgetTab::bottomLeft, false, { 25, 0, 75, 20 } },
        { ZRKBSVrex_MBWidgetTab::bottomLeft, true, { 0, 0, 100, 20 } },
        { ZRKBSVrex_MBWidgetTab::bottomRight, false, { 10, 0, 90, 20 } },
        { ZRKBSVrex_MBWidgetTab::plainWithIcon, false, { 10, 0, 90, 20 } },
        { ZRKBSVrex_MBWidgetTab::plainText, false, { 0, 0, 100, 20 } },
    };

    for (const auto& c : tabCases)
    {
        SCOPED_TRACE (c.kind);
        StyledButton tab (ZRKButtonStyle::vrexMBWidgetTab, 100, 20);
        tab.as<ZRKBSVrex_MBWidgetTab>().tabKind = c.kind;
        tab.as<ZRKBSVrex_MBWidgetTab>().compact = c.compact;
        EXPECT_EQ (tab.as<ZRKBSVrex_MBWidgetTab>().getTextArea(), c.textArea);
    }

    StyledButton tab (ZRKButtonStyle::vrexMBWidgetTab, 100, 20);
    tab.as<ZRKBSVrex_MBWidgetTab>().tabKind = ZRKBSVrex_MBWidgetTab::bottomLeft;
    tab.setOn (true);
    // A hovered tab that is on keeps the colour 8d7aff but at alpha bf, 191 of 255 or about three
    // quarters. The pixel is translucent, hence expectNear; without hover it is opaque and
    // compared exactly in the next check.
    expectNear (tab.paint (true).getPixelAt (98, 2), 0xbf8d7aff);
    EXPECT_EQ (tab.paint().getPixelAt (98, 2), argb (0xff8d7aff));
    EXPECT_EQ (tab.paint().getPixelAt (0, 19).getAlpha(), 0) << "only the bottom-left corner is rounded";
    tab.setOn (false);
    // Switched off and not hovered, the same tab has no background at the pixel that was filled a
    // moment ago.
    EXPECT_EQ (tab.paint().getPixelAt (98, 2).getAlpha(), 0);

    StyledButton unknownKind (ZRKButtonStyle::vrexMBWidgetTab, 100, 20);
    unknownKind.as<ZRKBSVrex_MBWidgetTab>().tabKind = 7;
    unknownKind.setOn (true);
    EXPECT_EQ (unknownKind.paint (true).getPixelAt (98, 2).getAlpha(), 0) << "a kind above 6 draws no background";

    // An engine tab with an icon starts its text at min(w, w / 2 - t / 3) and puts the icon 15 to its left.
    StyledButton engine (ZRKButtonStyle::engineTabs, 120, 30);
    engine.giveIcon (square10);
    engine.button.setButtonText ("Engine");
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (ZRKFonts::get().ui12, "Engine", 0.0f, 0.0f);
    // Half the width of 120 is 60, less a third of the text width t. With t = 36 the text would
    // start at 48 and the icon be centred on 33. The minimum with w never takes effect here, as 60
    // - t / 3 is always below 120.
    const auto textStart = 60.0f - glyphs.getBoundingBox (0, -1, true).getWidth() / 3.0f;
    // The crop ends two pixels before the text, because label pixels of the searched colour would
    // widen the ink and pull its centre to the right. It begins at x = 0, so positions in the crop
    // equal positions in the button.
    const auto leftOfText = engine.paint().getClippedImage ({ 0, 0, static_cast<int> (textStart) - 2, 30 });
    // The style recolours the icon, so the search is for a6aec0 and not for the magenta of the
    // SVG.
    EXPECT_NEAR (iconInk (leftOfText, argb (0xffa6aec0)).getCentreX(), textStart - 15.0f, 1.0f);
}

TEST (ZRKButtonStyleFamilies, TesselNavigationAndTabs)
{
    // A three-tab strip of 60 x 24 tabs.
    StyledButton left (ZRKButtonStyle::tesselMBWidgetTab, 60, 24);
    left.as<ZRKBSTessel_MBWidgetTab>().tabPosition = ZRKBSTessel_MBWidgetTab::leftTab;
    left.giveIcon (square10);
    left.button.setButtonText ("Hidden");
    // The label is set on purpose: drawn in the content colour, it would join the icon's ink and
    // upset the exact centre. The icon sits at half the width of 60, one pixel above half the
    // height of 24.
    EXPECT_EQ (iconInk (left.paint(), offContent).getCentre(), juce::Point<float> (30.0f, 11.0f)) << "the icon alone, no text";

    const auto grey6 = argb (0xff434c5a);
    StyledButton middle (ZRKButtonStyle::tesselMBWidgetTab, 60, 24);
    middle.as<ZRKBSTessel_MBWidgetTab>().tabPosition = ZRKBSTessel_MBWidgetTab::middleTab;
    const auto middlePicture = middle.paint();
    // The middle tab is framed at its left column 0, its right column 59 and its bottom row 23.
    // The right column is read with a tolerance, the other two exactly.
    EXPECT_EQ (middlePicture.getPixelAt (0, 10), grey6);
    expectNear (middlePicture.getPixelAt (59, 10), 0xff434c5a);
    EXPECT_EQ (middlePicture.getPixelAt (30, 23), grey6);

    StyledButton right (ZRKButtonStyle::tesselMBWidgetTab, 60, 24);
    right.as<ZRKBSTessel_MBWidgetTab>().tabPosition = ZRKBSTessel_MBWidgetTab::rightTab;
    right.setOn (true);
    const auto rightPicture = right.paint();
    // No icon was given and no text set, so the probe near the bottom reads the selected
    // background itself.
    EXPECT_EQ (rightPicture.getPixelAt (30, 20), argb (0xff6d29d9));
    EXPECT_EQ (rightPicture.getPixelAt (59, 20).getAlpha(), 0) << "the right tab's shape stops a pixel short";

    // Distortion tabs 102 wide: d = 100.
    StyledButton leftTab (ZRKButtonStyle::tesselDistortionTabLeft, 102, 26);
    StyledButton rightTab (ZRKButtonStyle::tesselDistortionTabRight, 102, 26);
    // The two centres mirror each other about the middle of the button: 61 from the left on one
    // tab, 102 - 61 = 41 on the other.
    EXPECT_NEAR (leftTab.as<ZRKBSTessel_DistortionTab>().getIconCentre().x, 61.0f, 1.0e-4f);
    EXPECT_NEAR (rightTab.as<ZRKBSTessel_DistortionTab>().getIconCentre().x, 41.0f, 1.0e-4f);
    EXPECT_EQ (rightTab.as<ZRKBSTessel_DistortionTab>().getIconCentre().y, 13.0f);
    const auto rightShape = rightTab.as<ZRKBSTessel_DistortionTab>().getShape();
    EXPECT_TRUE (rightShape.contains (10.0f, 3.0f) && ! rightShape.contains (97.0f, 3.0f)) << "the right tab curves at its right flank";

    // The off picture is taken before the state changes, so that both paints come from the same
    // button and differ in nothing but the toggle state.
    const auto leftOff = leftTab.paint();
    leftTab.setOn (true);
    const auto leftOn = leftTab.paint();
    EXPECT_EQ (leftOff.getPixelAt (80, 13), leftOn.getPixelAt (80, 13)) << "off and not hovered looks selected";
    leftTab.setOn (false);
    // The tab has to be switched off again first; hovering while off is what takes the selected
    // look away and gives 6f788a.
    EXPECT_EQ (leftTab.paint (true).getPixelAt (80, 13), argb (0xff6f788a));
    EXPECT_EQ (rightTab.paint().getPixelAt (20, 13), argb (0xff1c1f24));
    // At x = 10 the left tab's shape covers y = 20 but not y = 3, so its flank widens downwards.
    // The right tab has its curve on the other side, which is why its shape holds (10, 3) and not
    // (97, 3).
    EXPECT_GT (leftOff.getPixelAt (10, 20).getAlpha(), 0) << "the left flank curves out at the bottom left";
    EXPECT_EQ (leftOff.getPixelAt (10, 3).getAlpha(), 0);

    // The left bar: plain look shows only the marker, no shadow; the decorated look shows lines and the shadow.
    StyledButton plain (ZRKButtonStyle::tesselLeftBarNavButton, 60, 50);
    plain.setOn (true);
    const auto plainPicture = plain.paint();
    // The marker lies along the left edge; the probe takes it at half the height of 50.
    EXPECT_EQ (plainPicture.getPixelAt (2, 25), argb (0xff8d7aff));
    EXPECT_EQ (plainPicture.getPixelAt (40, 0).getAlpha(), 0) << "no top line in the plain look";
    EXPECT_FALSE (plain.button.style->shadow->isShadowEnabled());

    // What the decorated look should draw for a given button text.
    struct NavCase
    {
        const char* title;
        bool topLine;
        bool thickBottomLine;
        bool roundedTopRight;
    };

    // The style picks its decoration from the button text, so the titles act as keys: changing the
    // text Play or Stream on a button also changes its lines and corners. Any other text, such as
    // Other here, gets the thin set.
    const NavCase navCases[] {
        { "Play", false, false, true },
        { "Stream", true, true, false },
        { "Other", true, false, false },
    };

    for (const auto& c : navCases)
    {
        SCOPED_TRACE (c.title);
        StyledButton nav (ZRKButtonStyle::tesselLeftBarNavButton, 60, 50);
        // The factory starts this style in the plain look, which has neither lines nor a shadow,
        // so it must be left before painting. The same call brings the shadow checked below.
        nav.as<ZRKBSTessel_LeftBarNavButton>().setPlainLook (false);
        nav.button.setButtonText (c.title);
        nav.setOn (true);
        const auto picture = nav.paint();
        EXPECT_EQ (picture.getPixelAt (40, 0) != picture.getPixelAt (40, 5), c.topLine) << "the gradient runs across, so a column is even without a line";
        // Row 49 is the last of the 50 rows. For Play and Other the pixel must differ from 434c5a,
        // so the comparison works in both directions.
        EXPECT_EQ (picture.getPixelAt (40, 49) == argb (0xff434c5a), c.thickBottomLine);
        EXPECT_EQ (picture.getPixelAt (59, 0).getAlpha() == 0, c.roundedTopRight);
        EXPECT_TRUE (nav.button.style->shadow->isShadowEnabled());
        EXPECT_EQ (nav.button.style->shadow->getShadowPreset(), 24);
    }
}

TEST (ZRKButtonStyleFamilies, TesselControlsAndPopups)
{
    // Beside: m = (w - (t + i + gap)) / 2; the icon is centred on i / 2 + m, the text starts at i + m + gap.
    StyledButton centred (ZRKButtonStyle::tesselTextAndSVGCentered, 100, 24);
    EXPECT_TRUE (isFullyTransparent (centred.paint())) << "without an icon nothing is drawn, not even the text";
    centred.giveIcon (square10);
    centred.button.setButtonText ("Text");
    const auto t = std::ceil (ZRKFonts::get().ui10.getStringWidthFloat ("Text"));
    // The 17 is the 10-pixel icon plus the gap of 7. With t = 23 the group is 40 wide and m = 30:
    // the icon covers 30 to 40, the text runs from 47 to 70, and m + 17 + t gives that 70.
    const auto m = (100.0f - (t + 10.0f + 7.0f)) * 0.5f;
    // Icon and label share the content colour, so the ink spans the whole group and its two ends
    // can be checked in one go.
    const auto group = iconInk (centred.paint(), offContent);
    EXPECT_NEAR (group.getX(), m, 1.0f) << "the icon starts the group";
    EXPECT_NEAR (group.getRight(), m + 17.0f + t, 3.0f) << "the text ends it (its exact-colour pixels end a little inside)";

    StyledButton stacked (ZRKButtonStyle::tesselTextAndSVGCentered, 60, 40);
    stacked.giveIcon (square10);
    stacked.button.setButtonText ("Text");
    stacked.as<ZRKBSTessel_TextAndSVGCentered>().stacked = true;
    const auto stackedPicture = stacked.paint();
    // Stacked, the icon is centred in the upper half, at a quarter of the height of 40. Cropping
    // to the top 20 rows keeps label ink further down out of the measurement.
    EXPECT_EQ (iconInk (stackedPicture.getClippedImage ({ 0, 0, 60, 20 }), offContent).getCentre(), juce::Point<float> (30.0f, 10.0f));
    // The crop starts at y = 16, just below the icon, which ends at 15. Ink at 4 or more in the
    // crop means 20 or more in the button, the start of the lower half.
    EXPECT_GE (inkBounds (stackedPicture.getClippedImage ({ 0, 16, 60, 24 }), juce::Colours::transparentBlack).getY(), 4) << "the text in the lower half";

    // A popup row's text starts 7 pixels in without an icon and 25 with one (the 8-pixel icon ends at 16.5).
    for (const bool withIcon : { false, true })
    {
        SCOPED_TRACE (withIcon);
        StyledButton row (ZRKButtonStyle::tesselContentPopupRow, 140, 24);
        row.button.setButtonText ("Row");

        if (withIcon)
            row.giveIcon (square8);

        // Cropping at 18 cuts off the icon, which ends at 16.5, and adding 18 turns the result
        // back into button coordinates.
        const auto textInk = inkBounds (row.paint().getClippedImage ({ 18, 0, 122, 24 }), juce::Colours::transparentBlack);
        const auto expectedLeft = withIcon ? 25 : 7;
        // Without an icon the text starts at 7 and runs on through the crop's left edge, so its
        // first ink there is near 18 and not near 7; jmax covers this. With an icon the expected
        // value stays 25. The true start at 7 is measured on the whole picture below.
        EXPECT_NEAR (18 + textInk.getX(), juce::jmax (expectedLeft, 18), 2);

        if (! withIcon)
        {
            EXPECT_NEAR (inkBounds (row.paint(), juce::Colours::transparentBlack).getX(), 7, 2);
        }
    }

    // The tag choice pill is drawn 124 x 30 in a larger button.
    StyledButton pill (ZRKButtonStyle::tesselTagChoicePresetPopup, 200, 40);
    const auto pillPicture = pill.paint();
    // The pill is anchored at the top left: (60, 15) lies inside 124 x 30, x = 130 is past its
    // right end and y = 35 below its bottom.
    EXPECT_EQ (pillPicture.getPixelAt (60, 15), argb (0xff1c1f24));
    EXPECT_EQ (pillPicture.getPixelAt (130, 15).getAlpha(), 0);
    EXPECT_EQ (pillPicture.getPixelAt (60, 35).getAlpha(), 0);

    // The power button's hover background: none unhovered, a plain rectangle without the rounded corner.
    StyledButton power (ZRKButtonStyle::tesselInstrumentPowerButton, 80, 21);
    EXPECT_EQ (power.paint().getPixelAt (70, 18).getAlpha(), 0);
    EXPECT_EQ (power.paint (true).getPixelAt (0, 0).getAlpha(), 0) << "the rounded top-left corner";
    // The style reads this flag when it paints, so the same button fills its corner at the next
    // paint.
    power.as<ZRKBSTessel_InstrumentPowerButton>().roundTopLeft = false;
    EXPECT_EQ (power.paint (true).getPixelAt (0, 0), argb (0xff282c33));

    // The two-segment switch: off selects the left segment; hovering darkens only the grey one.
    StyledButton sw (ZRKButtonStyle::tesselOnlineOfflineButton, 212, 22);
    // The segments meet around the middle of the 212 pixels, so x = 20 and x = 190 fall well
    // inside one each, and y = 4 keeps both probes near the top edge.
    const juce::Point<int> leftProbe (20, 4), rightProbe (190, 4);
    const auto offPicture = sw.paint();
    EXPECT_EQ (offPicture.getPixelAt (leftProbe.x, leftProbe.y), argb (0xff8d7aff));
    EXPECT_EQ (offPicture.getPixelAt (rightProbe.x, rightProbe.y), argb (0xff353d47));
    const auto hovered = sw.paint (true);
    EXPECT_EQ (hovered.getPixelAt (leftProbe.x, leftProbe.y), argb (0xff8d7aff));
    // The channels are cut, not rounded: 53 * 5 / 7 = 37.9 gives 37 (25), 61 gives 43 (2b) and 71
    // gives 50 (32). The factor 5/7 is 1 / 1.4, which is also what juce::Colour::darker (0.4f)
    // applies.
    EXPECT_EQ (hovered.getPixelAt (rightProbe.x, rightProbe.y), argb (0xff252b32)) << "35 3d 47 scaled by 5/7";
    sw.setOn (true);
    const auto onPicture = sw.paint();
    EXPECT_EQ (onPicture.getPixelAt (leftProbe.x, leftProbe.y), argb (0xff353d47));
    EXPECT_EQ (onPicture.getPixelAt (rightProbe.x, rightProbe.y), argb (0xff8d7aff));
}

TEST (ZRKButtonStyleFamilies, CollaborationButtons)
{
    // The text style's label colour from the state, highlight and press.
    struct TextCase
    {
        bool on, highlighted, down;
        juce::uint32 colour;
    };

    // Hovering while on darkens by 5/7: f2 is 242 and becomes 172 (ac), f5 is 245 and becomes 175
    // (af). While off the colour stays and the alpha drops instead, to about half when hovered and
    // 30 percent at rest. A press while off shows the full on colour.
    const TextCase textCases[] {
        { true, false, false, 0xfff2f2f5 },
        { true, true, false, 0xffacacaf },
        { false, false, true, 0xfff2f2f5 },
        { false, true, false, 0x80f2f2f5 },
        { false, false, false, 0x4cf2f2f5 },
    };

    for (const auto& c : textCases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << ", highlighted " << c.highlighted << ", down " << c.down);
        StyledButton text (ZRKButtonStyle::qvCollabText, 100, 20);
        text.setOn (c.on);
        EXPECT_EQ (text.as<ZRKBS_QVCollabText>().getLabelColour (c.highlighted, c.down), argb (c.colour));
    }

    // A tab off and not hovered has an invisible background; pressing shows the active colours at once.
    StyledButton tab (ZRKButtonStyle::qvCollabTab, 100, 24);
    tab.button.setButtonText ("tab");
    // The probe sits near the bottom right corner, away from the short label, so it reads the
    // background alone.
    EXPECT_EQ (tab.paint().getPixelAt (95, 20).getAlpha(), 0);
    EXPECT_EQ (tab.paint (false, true).getPixelAt (95, 20), argb (0xff272727));
    EXPECT_EQ (tab.paint (true, true).getPixelAt (95, 20), argb (0xff646464));

    // A 6-pixel tab still draws a closed rounded frame (the radius falls to half the height).
    StyledButton flat (ZRKButtonStyle::qvCollabTab, 100, 6);
    flat.setOn (true);
    // The tab that is on has the same 272727 as one that is off and pressed without hover, as
    // checked above.
    EXPECT_EQ (flat.paint().getPixelAt (50, 3), argb (0xff272727));
    // The corner pixel may be partly covered by the smoothed edge, so it has to stay below half
    // opacity and need not be empty.
    EXPECT_LT (flat.paint().getPixelAt (0, 0).getAlpha(), 128);

    // Labels are upper case: the lower-case text draws the same ink as its upper-case spelling.
    StyledButton lower (ZRKButtonStyle::qvCollabText, 100, 20), upper (ZRKButtonStyle::qvCollabText, 100, 20);
    lower.button.setButtonText ("share");
    upper.button.setButtonText ("SHARE");
    // The inks are compared by their bounds, which differ between lower-case and upper-case
    // letters when the text is drawn as typed.
    EXPECT_EQ (inkBounds (lower.paint(), juce::Colours::transparentBlack), inkBounds (upper.paint(), juce::Colours::transparentBlack));

    // The primary button's icon: centred without a label, at the left with one.
    StyledButton primary (ZRKButtonStyle::qvCollabPrimary, 100, 24);
    primary.giveIcon (square10);
    // A label of nothing but spaces counts as no label, so the icon moves to the middle.
    primary.button.setButtonText ("   ");
    const juce::Colour content (0xffd9d9d9);
    EXPECT_NEAR (iconInk (primary.paint(), content).getCentreX(), 50.0f, 1.0f);
    primary.button.setButtonText ("Go");
    // With h = 24 the icon's centre is 2 + 12 = 14 and its left edge 5 less, at 9. The left edge
    // is measured and not the centre, since label ink of the same colour would stretch the bounds
    // to the right.
    EXPECT_NEAR (iconInk (primary.paint(), content).getX(), 2 + 12 - 5, 1) << "the icon centred on (2 + h / 2, h / 2)";
}
