/*
 * Draws a button in each listed style and in six states, tiles the pictures into one labelled
 * sheet and writes that as a PNG at two scales. A table row gives the style and its setup, a state
 * gives the toggle and mouse look, and a cell builds a fresh button from the two and takes its
 * picture. The test then builds cells of its own to compare off with on for each row. The order of
 * setup inside a cell matters, because most of it writes into the style object that choosing the
 * style puts in place.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyle.h"
#include "ui/controls/ZRKBSTessel_LeftBarNavButton.h"
#include "ui/controls/ZRKBSTessel_MBWidgetTab.h"
#include "ui/controls/ZRKBSVrex_MBWidgetTab.h"

namespace
{
    using namespace vrex::test::ui;

    // Sizes before scaling. With 41 rows and six states the sheet is 150 + 6 * 230 = 1530 wide and
    // 14 + 41 * 52 = 2146 high, and twice that at scale two.
    constexpr int cellWidth = 230, cellHeight = 52, captionWidth = 150, captionHeight = 14;
    const juce::Colour background (0xff2b2f36);

    /** A 14 x 14 icon: a ring with a bar through its top, and a plain square for the second icon. */
    const char ringIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14" viewBox="0 0 14 14">)"
                            R"(<path d="M4 3.5 A5.5 5.5 0 1 0 10 3.5" fill="none" stroke="#FF00FF" stroke-width="1.6"/>)"
                            R"(<path d="M7 1 V7" fill="none" stroke="#FF00FF" stroke-width="1.6"/></svg>)";
    const char squareIcon[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">)"
                              R"(<rect x="1" y="1" width="10" height="10" rx="2" fill="#FF00FF"/></svg>)";

    /** Rows were laid out for 150-pixel cells; the wider cells keep them centred. */
    constexpr int rowShift = (cellWidth - 150) / 2;

    struct Row
    {
        int style;
        const char* name;
        // Position inside a 150-pixel cell, before the shift is added, so a wide button may start
        // at a negative x.
        juce::Rectangle<int> bounds;
        bool withIcon;
        bool withText;

        /** Settings a view makes after choosing the style. */
        void (*prepare) (ZRKButton&) = nullptr;
    };

    // The cast is to a reference, so a row that pairs this with another style throws std::bad_cast
    // and does not write into the wrong type. It can run only once the style has been set.
    void multibandBottomLeftTab (ZRKButton& b) { dynamic_cast<ZRKBSVrex_MBWidgetTab&> (*b.style).tabKind = ZRKBSVrex_MBWidgetTab::bottomLeft; }
    void stripMiddleTab (ZRKButton& b) { dynamic_cast<ZRKBSTessel_MBWidgetTab&> (*b.style).tabPosition = ZRKBSTessel_MBWidgetTab::middleTab; }
    void decoratedNavEntry (ZRKButton& b) { dynamic_cast<ZRKBSTessel_LeftBarNavButton&> (*b.style).setPlainLook (false); }

    // Keep one row per style, since the test compares the row count with numStyles.
    const Row buttonContactSheetRows[] {
        { ZRKButtonStyle::neumorphicText, "0 NeumorphicText", { 20, 11, 110, 30 }, false, true },
        { ZRKButtonStyle::neumorphicTextRed, "1 NeumorphicTextRed", { 20, 11, 110, 30 }, false, true },
        { ZRKButtonStyle::neumorphicTextAlt1, "2 NeumorphicTextAlt1", { 55, 11, 30, 30 }, false, true },
        { ZRKButtonStyle::neumorphicTextAlt2, "3 NeumorphicTextAlt2", { 20, 11, 110, 30 }, false, true },
        { ZRKButtonStyle::neumorphicV2, "4 NeumorphicV2", { 20, 11, 110, 30 }, true, true },
        { ZRKButtonStyle::flatSVG, "5 FlatSVG", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::flatSVGAlt, "6 FlatSVGAlt", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::flatSVGFill, "7 FlatSVGFill", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::flatSVGBackplate, "8 FlatSVGBackplate", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::flatSVGPrimaryColor, "9 FlatSVGPrimaryColor", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::flatDualSVG, "10 FlatDualSVG", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::flatSVGText, "11 FlatSVGText", { 20, 12, 110, 28 }, true, true },
        { ZRKButtonStyle::flatStroke, "12 FlatStroke", { 20, 12, 110, 28 }, true, true },
        { ZRKButtonStyle::neumorphicSVG, "13 NeumorphicSVG", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::neumorphicSVGAlt1, "14 NeumorphicSVGAlt1", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::textOne, "15 TextOne", { 20, 12, 110, 28 }, false, true },
        { ZRKButtonStyle::textOneLabelled, "16 TextOneLabelled", { 20, 12, 110, 28 }, false, true },
        { ZRKButtonStyle::textTwo, "17 TextTwo", { 20, 12, 110, 28 }, false, true },
        { ZRKButtonStyle::miniRadioWithText, "18 MiniRadioWithText", { 20, 12, 110, 28 }, false, true },
        { ZRKButtonStyle::actionableIssuePanelButton, "19 IssuePanelButton", { 20, 12, 110, 28 }, false, true },
        { ZRKButtonStyle::checkBox, "20 CheckBox", { 20, 12, 110, 24 }, false, true },
        { ZRKButtonStyle::presetBrowserTag, "21 PresetBrowserTag", { 35, 15, 80, 22 }, false, true },
        { ZRKButtonStyle::presetBrowserRow, "22 PresetBrowserRow", { 5, 11, 140, 30 }, false, true },
        { ZRKButtonStyle::packBrowserRow, "23 PackBrowserRow", { -35, 4, 220, 44 }, true, true },
        { ZRKButtonStyle::engineTabs, "24 EngineTabs", { 15, 11, 120, 30 }, true, true },
        { ZRKButtonStyle::verticalPill, "25 VerticalPill", { 64, 2, 22, 48 }, false, true },
        { ZRKButtonStyle::vrexMBWidgetTab, "26 MBWidgetTab (kind 4)", { 25, 16, 100, 20 }, true, true, multibandBottomLeftTab },
        { ZRKButtonStyle::tesselInstrumentTabButton, "27 InstrumentTab", { 25, 10, 100, 32 }, true, true },
        { ZRKButtonStyle::tesselLeftBarNavButton, "28 LeftBarNav", { 45, 1, 60, 50 }, true, true, decoratedNavEntry },
        { ZRKButtonStyle::tesselInstrumentPowerButton, "29 InstrumentPower", { 35, 15, 80, 21 }, true, true },
        { ZRKButtonStyle::tesselCurveCursorModeButton, "30 CurveCursorMode", { 61, 12, 28, 28 }, true, false },
        { ZRKButtonStyle::tesselMBWidgetTab, "31 MBWidgetTab (middle)", { 45, 14, 60, 24 }, false, true, stripMiddleTab },
        { ZRKButtonStyle::tesselDistortionTabLeft, "32 DistortionTabLeft", { 24, 14, 102, 26 }, true, false },
        { ZRKButtonStyle::tesselDistortionTabRight, "33 DistortionTabRight", { 24, 14, 102, 26 }, true, false },
        { ZRKButtonStyle::tesselTextAndSVGCentered, "34 TextAndSVGCentered", { 20, 12, 110, 28 }, true, true },
        { ZRKButtonStyle::tesselOnlineOfflineButton, "35 OnlineOffline", { -31, 15, 212, 22 }, false, false },
        { ZRKButtonStyle::tesselContentPopupRow, "36 ContentPopupRow", { 5, 14, 140, 24 }, true, true },
        { ZRKButtonStyle::tesselTagChoicePresetPopup, "37 TagChoicePopup", { 13, 11, 124, 30 }, false, true },
        { ZRKButtonStyle::qvCollabTab, "38 QVCollabTab", { 20, 14, 110, 24 }, false, true },
        { ZRKButtonStyle::qvCollabText, "39 QVCollabText", { 20, 14, 110, 24 }, false, true },
        { ZRKButtonStyle::qvCollabPrimary, "40 QVCollabPrimary", { 20, 12, 110, 28 }, true, true },
    };

    struct State
    {
        const char* name;
        bool on;
        juce::Button::ButtonState state;
    };

    // The test picks index 0 as off and index 3 as on, so reordering these changes what it
    // compares.
    const State states[] {
        { "off", false, juce::Button::buttonNormal },
        { "off, over", false, juce::Button::buttonOver },
        { "off, pressed", false, juce::Button::buttonDown },
        { "on", true, juce::Button::buttonNormal },
        { "on, over", true, juce::Button::buttonOver },
        { "on, pressed", true, juce::Button::buttonDown },
    };

    /** A cell holding one button (and its shadow) of a style in a state. */
    struct Cell
    {
        // Choosing the style comes before the row's own settings, icons and label, as these are
        // written to button.style.
        Cell (KnobServices& services, const Row& row, const State& state)
            : button (&services)
        {
            area.setSize (cellWidth, cellHeight);
            area.addAndMakeVisible (button);
            // The shift is (230 - 150) / 2 = 40, so the pack browser row moves from x -35 to 5 and
            // ends at 225, inside the cell.
            button.setBounds (row.bounds.translated (rowShift, 0));
            button.setStyle (row.style);

            if (row.prepare != nullptr)
                row.prepare (button);

            if (row.withIcon)
            {
                // strlen leaves out the terminating zero that sizeof would count as part of the
                // SVG data.
                button.style->icon = ZRKSvgIcon (ringIcon, std::strlen (ringIcon));
                button.style->icon.setColour (juce::Colour (0xffa6aec0));
                button.style->secondIcon = ZRKSvgIcon (squareIcon, std::strlen (squareIcon));
            }

            // This style's button is only 30 pixels wide and gets a short note name, which also
            // gives the accidental glyph setting below something to act on.
            if (row.withText)
                button.setButtonText (row.style == ZRKButtonStyle::neumorphicTextAlt1 ? "F#" : "Button");

            if (row.style == ZRKButtonStyle::neumorphicTextAlt1)
                button.style->useAccidentalGlyphs = true;

            button.style->setLabel ("Mode", juce::Colour (0xff6f788a));
            // Sets the toggle without telling listeners, so only the look changes.
            button.setToggleState (state.on, juce::dontSendNotification);
            // Sets the hover or pressed look directly, with no mouse involved.
            button.setState (state.state);
        }

        // The picture is in scaled pixels, 460 by 104 at scale two.
        juce::Image picture (float scale) { return area.createComponentSnapshot (area.getLocalBounds(), true, scale); }

        // Declared before the button so that it is destroyed after it. The button then leaves its
        // parent while the parent still exists.
        juce::Component area;
        ZRKButton button;
    };

    juce::Image drawSheet (KnobServices& services, float scale)
    {
        const auto columns = static_cast<int> (std::size (states));
        const auto numRows = static_cast<int> (std::size (buttonContactSheetRows));
        juce::Image sheet (juce::Image::ARGB, juce::roundToInt ((captionWidth + columns * cellWidth) * scale),
                           juce::roundToInt ((captionHeight + numRows * cellHeight) * scale), true);
        juce::Graphics g (sheet);
        g.fillAll (background);
        // From here on, positions are given in unscaled units and the transform enlarges them.
        g.addTransform (juce::AffineTransform::scale (scale));
        g.setColour (juce::Colours::white);
        g.setFont (11.0f);

        for (int c = 0; c < columns; ++c)
            g.drawText (states[c].name, captionWidth + c * cellWidth, 0, cellWidth, captionHeight, juce::Justification::centred);

        for (int r = 0; r < numRows; ++r)
        {
            const auto top = captionHeight + r * cellHeight;
            g.setColour (juce::Colours::white);
            g.drawText (buttonContactSheetRows[r].name, 4, top, captionWidth - 4, cellHeight, juce::Justification::centredLeft);

            for (int c = 0; c < columns; ++c)
            {
                // A new cell for each picture keeps one state from carrying over into the next.
                Cell cell (services, buttonContactSheetRows[r], states[c]);
                const auto picture = cell.picture (scale);
                // The target is in unscaled units while the picture is already scaled, so the two
                // cancel out: at scale two, 460 pixels go into 230 units, which cover 460 pixels
                // of the sheet.
                g.drawImage (picture, juce::Rectangle<float> (static_cast<float> (captionWidth + c * cellWidth), static_cast<float> (top),
                                                              static_cast<float> (cellWidth), static_cast<float> (cellHeight)));
            }
        }

        return sheet;
    }
}

TEST (ZRKButtonContactSheet, EveryStyleInEveryStateAtScaleOneAndTwo)
{
    KnobServices services;

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto sheet = drawSheet (services, scale);
        // Written before the width check, so the picture is there to look at even if that check
        // fails. The names end in x1 and x2.
        writePng (sheet, "button-styles-x" + juce::String (juce::roundToInt (scale)));
        // The 6 is the number of states and has to change along with that table.
        EXPECT_EQ (sheet.getWidth(), juce::roundToInt ((captionWidth + 6 * cellWidth) * scale));
    }

    // A wrong count ends the test here, before the comparisons below.
    ASSERT_EQ (std::size (buttonContactSheetRows), static_cast<size_t> (ZRKButtonStyle::numStyles)) << "the sheet shows every style";

    // Every style draws something in every state, and each one looks different off and on.
    for (const auto& row : buttonContactSheetRows)
    {
        SCOPED_TRACE (row.name);
        // Both cells use the normal mouse state, so the toggle is the only thing that differs
        // between them.
        Cell off (services, row, states[0]);
        Cell on (services, row, states[3]);
        const auto offPicture = off.picture (1.0f);
        const auto onPicture = on.picture (1.0f);
        EXPECT_FALSE (isFullyTransparent (offPicture));

        bool differs = false;

        // Both loops stop at the first differing pixel. The pictures were taken at scale one, so
        // cell units and pixels are the same.
        for (int y = 0; y < cellHeight && ! differs; ++y)
            for (int x = 0; x < cellWidth && ! differs; ++x)
                differs = offPicture.getPixelAt (x, y) != onPicture.getPixelAt (x, y);

        // The issue-panel and primary buttons never show their toggle state; the left distortion tab looks on until hovered.
        const bool showsToggle = row.style != ZRKButtonStyle::actionableIssuePanelButton && row.style != ZRKButtonStyle::qvCollabPrimary
                                 && row.style != ZRKButtonStyle::tesselDistortionTabLeft;
        // Works both ways: a style that shows its toggle must differ, and the three exceptions
        // must match pixel for pixel.
        EXPECT_EQ (differs, showsToggle);
    }
}
