/*
 * Draws shadows, icons, labels, menu rows and other painting helpers into one tall picture, writes
 * it as a PNG for the eye, and then checks the shadows by counting pixels. Each section function
 * gets the top edge of its band and paints in sheet coordinates, moving the origin inside a saved
 * state where a helper paints from its own zero point. The shadow cells are drawn a second time
 * without their shadow, so their layout has to depend on the arguments alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/ui/EditorHarness.h"
#include "support/ui/EditorServices.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKGlyphs.h"
#include "ui/foundation/ZRKGraphics.h"
#include "ui/foundation/ZRKShadowPainter.h"
#include "ui/foundation/ZRKSvgIcon.h"
#include "ui/foundation/ZRKLookAndFeel.h"
#include "ui/foundation/ZRKLabel.h"

namespace
{
    constexpr int sheetWidth = 1100;
    constexpr int cellWidth = 130, cellHeight = 96;
    // Eight columns of 130 pixels plus the left margin of 10 end at x 1050, inside the sheet's
    // 1100.
    constexpr int shadowColumns = 8;
    const juce::Colour lightBackground (0xffe4e4eb), darkBackground (0xff353d47), darkCard (0xff434c5a), caption (0xffa6aec0);

    /** Presets drawn on the light background; the rest are made for the dark panels. */
    bool isForLightBackground (int preset)
    {
        return preset <= 8;
    }

    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Colour colour = caption)
    {
        g.setColour (colour);
        g.setFont (ZRKFonts::get().ui10);
        g.drawText (text, area, juce::Justification::centred);
    }

    void drawSectionTitle (juce::Graphics& g, const juce::String& text, int y)
    {
        g.setColour (juce::Colours::white);
        g.setFont (ZRKFonts::get().ui14);
        g.drawText (text, 12, y, 600, 22, juce::Justification::centredLeft);
    }

    /** A card with a preset's shadow, on the background the preset is made for, captioned. */
    void drawShadowCell (juce::Graphics& g, juce::Rectangle<int> cell, int preset, int shownPreset)
    {
        // The two numbers are separate on purpose: preset picks the shadow, while shownPreset
        // picks the colours and the caption. The comparison at the end of the test changes the
        // first and keeps the second, so that nothing but the shadow can differ.
        const auto light = isForLightBackground (shownPreset);
        const auto cardColour = light ? lightBackground : darkCard;
        g.setColour (light ? lightBackground : darkBackground);
        g.fillRect (cell);

        // The 70 by 40 card sits 30 pixels in from the cell's left edge and, after the shift up by
        // 8, 20 pixels below its top. That leaves free space under it for a falling shadow and the
        // caption.
        const auto card = cell.withSizeKeepingCentre (70, 40).translated (0, -8);
        juce::Path outline;
        outline.addRoundedRectangle (card.toFloat(), 6.0f);

        ZRKShadowPainter painter;
        painter.setPreset (preset);
        // The layer list can be empty, and front() on an empty vector is undefined, so the
        // emptiness test has to come first. The first layer decides for the whole preset.
        const auto inner = ! painter.layers.empty() && painter.layers.front().inner;

        g.setColour (cardColour);
        // An inner shadow lies on top of the card, so the card is filled before it. A drop shadow
        // lies underneath, so for that kind the card is filled after the shadow, further down.
        if (inner)
            g.fillPath (outline);

        auto local = outline;
        // The painter gets the cell and a path measured from the cell's corner, so the cell's
        // position is taken off here. For preset 1 the cell starts at (140, 36) and the card at
        // (170, 56), which gives a local card corner of (30, 20).
        local.applyTransform (juce::AffineTransform::translation (static_cast<float> (-cell.getX()), static_cast<float> (-cell.getY())));
        painter.drawForPath (g, cell, local);

        if (! inner)
        {
            g.setColour (cardColour);
            g.fillPath (outline);
        }

        drawCaption (g, "preset " + juce::String (shownPreset), cell.withTop (cell.getBottom() - 20), light ? juce::Colour (0xff4e5765) : caption);
    }

    juce::Rectangle<int> shadowCell (int preset, int top)
    {
        // Fills the grid row by row. Preset 10 lands in column 2 of row 1, which is x 2 * 130 + 10
        // = 270 and y top + 96.
        return { (preset % shadowColumns) * cellWidth + 10, top + (preset / shadowColumns) * cellHeight, cellWidth, cellHeight };
    }

    // The samples cover a plain fill, strokes, round caps and joins, and a fill inherited from a
    // group. They are drawn in white so that the tint shows clearly.
    const char* const icons[] {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none"><path d="M8 5v14l11-7z" fill="#ffffff"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none"><circle cx="12" cy="12" r="8" stroke="#ffffff" stroke-width="2"/><circle cx="12" cy="12" r="3" fill="#ffffff"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20" fill="none"><path d="M4 10h12M11 5l5 5-5 5" stroke="#ffffff" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none"><g fill="#ffffff"><rect x="4" y="4" width="6" height="6" rx="1"/><rect x="14" y="4" width="6" height="6" rx="1"/><rect x="4" y="14" width="6" height="6" rx="1"/></g><rect x="14" y="14" width="6" height="6" rx="1" stroke="#ffffff"/></svg>)",
    };

    void drawIcons (juce::Graphics& g, int top)
    {
        // Tints are looked up with the icon's index, so this list needs at least as many entries
        // as the icons array.
        const juce::Colour tints[] { juce::Colour (0xfff2f2f5), juce::Colour (0xff8d7aff), juce::Colour (0xfffbcb15), juce::Colour (0xff0dcbe0) };
        g.setColour (darkBackground);
        g.fillRect (10, top, sheetWidth - 20, 90);

        int x = 24;
        for (size_t i = 0; i < std::size (icons); ++i)
        {
            // One icon takes 38 + 62 + 38 pixels for its three variants plus a gap of 20, so 158
            // in all. Four of them, starting at x 24, end at 656 and stay inside the band.
            for (const auto& [size, rotation] : { std::pair { 24.0f, 0.0f }, std::pair { 48.0f, 0.0f }, std::pair { 24.0f, juce::MathConstants<float>::halfPi } })
            {
                ZRKSvgIcon icon (icons[i], std::strlen (icons[i]));
                icon.setColour (tints[i]);
                icon.rotation = rotation;
                icon.drawWithin (g, { static_cast<float> (x), static_cast<float> (top + 10), size, size });
                x += static_cast<int> (size) + 14;
            }

            x += 20;
        }

        drawCaption (g, "icons: 24 px, fitted into 48 px, turned a quarter; tinted", { 10, top + 66, 600, 20 });
    }

    void drawLabels (juce::Graphics& g, int top, ZRKProcessorInterface* services)
    {
        const auto& glyphs = ZRKGlyphs::get();
        g.setColour (darkBackground);
        g.fillRect (10, top, sheetWidth - 20, 70);

        struct Look
        {
            const char* name;
            // Takes the window as well as the label, because the hover looks need a mouse to move.
            std::function<void (ZRKLabel&, vrex::test::ui::DesktopWindow&)> style;
        };

        // Every look starts from the text "Band Drive" and changes what it needs. The removal look
        // takes out "Band", and the accidentals look replaces the text altogether. The mouse goes
        // to (60, 15), the middle of the 120 by 30 label. The lambda that captures by reference
        // uses the local glyphs, so this table must not outlive the function.
        const Look looks[] {
            { "plain", [] (ZRKLabel&, auto&) {} },
            { "hovered, darkens", [] (ZRKLabel& l, auto& w) { l.darkenOnHover = true; l.setRepaintsOnMouseActivity (true); w.moveMouse ({ 60.0f, 15.0f }); } },
            { "disabled, hovered", [] (ZRKLabel& l, auto& w) { l.darkenOnHover = true; l.setEnabled (false); w.moveMouse ({ 60.0f, 15.0f }); } },
            { "prefix", [] (ZRKLabel& l, auto&) { l.prefixText = "LFO"; l.prefixColour = juce::Colour (0xff8d7aff); } },
            { "upper case", [] (ZRKLabel& l, auto&) { l.upperCase = true; } },
            { "removals", [] (ZRKLabel& l, auto&) { l.textRemovals = { "Band" }; } },
            { "accidentals", [&] (ZRKLabel& l, auto&) { l.setText ("C" + glyphs.sharp + " / D" + glyphs.flat, juce::dontSendNotification); } },
            { "editing", [] (ZRKLabel& l, auto&) { l.showEditor(); } },
        };

        int x = 20;
        for (const auto& look : looks)
        {
            // A new label and window for every look keep hover, disabled and editing states from
            // leaking into the next one. The window is declared after the label and is therefore
            // destroyed before it.
            ZRKLabel label (services);
            label.setBounds (0, 0, 120, 30);
            label.setText ("Band Drive", juce::dontSendNotification);
            vrex::test::ui::DesktopWindow window (label, 130, 40);
            // Runs once the label is inside the window, since moving the mouse or opening the
            // editor earlier would have nothing to act on.
            look.style (label, window);

            {
                // The label paints from its own zero point. Restoring the state at the end of this
                // block lets the caption below use sheet coordinates again.
                const juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (x, top + 8);
                label.paintEntireComponent (g, true);
            }

            drawCaption (g, look.name, { x, top + 42, 120, 20 });
            // Closes the editor that the editing look opened and drops its contents, before the
            // label goes away.
            label.hideEditor (true);
            x += 130;
        }
    }

    void drawMenuAndHelpers (juce::Graphics& g, int top, ZRKLookAndFeel& lookAndFeel)
    {
        g.setColour (juce::Colour (0xff282c33));
        g.fillRect (10, top, sheetWidth - 20, 290);

        struct Item
        {
            const char* text;
            bool separator, active, highlighted, ticked, subMenu;
            const char* shortcut;
        };

        const Item items[] {
            { "HEADER_Section", false, true, false, false, false, "" },
            { "Normal item", false, true, false, false, false, "" },
            { "Highlighted", false, true, true, false, false, "" },
            { "Ticked", false, true, false, true, false, "" },
            { "Ticked, highlighted", false, true, true, true, false, "" },
            { "Inactive", false, false, false, false, false, "" },
            { "Sub-menu", false, true, false, false, true, "" },
            { "", true, true, false, false, false, "" },
            { "With shortcut", false, true, false, false, false, "Ctrl+S" },
        };

        // Nine items give a height of 9 * 24 + 8 = 224. The separator row is 10 high instead of
        // 24, so the rows add up to 202 and a little space stays free at the bottom.
        const juce::Rectangle<int> menu (24, top + 12, 220, 24 * static_cast<int> (std::size (items)) + 8);
        {
            const juce::Graphics::ScopedSaveState state (g);
            // The background is painted from zero, while the rows below get areas in sheet
            // coordinates, so the shifted origin must end with this block.
            g.setOrigin (menu.getPosition());
            lookAndFeel.drawPopupMenuBackground (g, menu.getWidth(), menu.getHeight());
        }

        int y = menu.getY() + 4;
        for (const auto& item : items)
        {
            const auto height = item.separator ? 10 : 24;
            const juce::Rectangle<int> area (menu.getX(), y, menu.getWidth(), height);

            // A row becomes a section header by the prefix of its text, not by a flag, and the
            // text is handed on with the prefix still in it.
            if (juce::String (item.text).startsWith (ZRKLookAndFeel::sectionHeaderPrefix))
                lookAndFeel.drawPopupMenuSectionHeader (g, area, item.text);
            else
                lookAndFeel.drawPopupMenuItem (g, area, item.separator, item.active, item.highlighted, item.ticked, item.subMenu,
                                               item.text, item.shortcut, nullptr, nullptr);
            y += height;
        }

        // A tooltip, the standard panel, a faded line, a conic gradient and crescents.
        const juce::String tip ("Drive: how hard the band is pushed into its distortion stages.");
        // Only the width and height of the result are used; the position comes from the origin set
        // below. The large parent area leaves the tip room to take its natural size.
        const auto tipBounds = lookAndFeel.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 2000, 2000 });
        {
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (280, top + 16);
            lookAndFeel.drawTooltip (g, tip, tipBounds.getWidth(), tipBounds.getHeight());
        }
        drawCaption (g, "tooltip", { 280, top + 16 + tipBounds.getHeight() + 2, tipBounds.getWidth(), 16 });

        ZRKGraphics::fillGradientPanel (g, { 280, top + 110, 160, 80 }, 8.0f);
        drawCaption (g, "gradient panel", { 280, top + 192, 160, 16 });

        ZRKGraphics::drawFadedLine (g, static_cast<float> (top + 230), 280.0f, 440.0f, juce::Colour (0xff6f788a).withAlpha (0.0f));
        drawCaption (g, "faded line", { 280, top + 236, 160, 16 });

        juce::ColourGradient metal (juce::Colour (0xff6f788a), 0.0f, 0.0f, juce::Colour (0xfff2f2f5), 60.0f, 0.0f, false);
        metal.addColour (0.5, juce::Colour (0xff353d47));
        // By the graphics tests the conic phase repeats after 1.25 turns, so the first and third
        // disc should look alike and the middle one shifted.
        for (const auto& [turns, x] : { std::pair { 0.0f, 480 }, std::pair { 0.3f, 580 }, std::pair { 1.25f, 680 } })
        {
            juce::Path disc;
            disc.addEllipse (static_cast<float> (x), static_cast<float> (top + 110), 80.0f, 80.0f);
            const juce::Graphics::ScopedSaveState state (g);
            // The gradient fills a whole rectangle, so the clip cuts it to a disc. The saved state
            // removes the clip again before the next disc, which would otherwise be cut away.
            g.reduceClipRegion (disc);
            ZRKGraphics::fillConicGradient (g, metal, { x, top + 110, 80, 80 }, turns);
        }
        drawCaption (g, "conic gradient: 0, 0.3 and 1.25 turns", { 480, top + 192, 280, 16 });

        juce::Path knob;
        knob.addEllipse (800.0f, static_cast<float> (top + 120), 60.0f, 60.0f);
        g.setColour (juce::Colour (0xff434c5a));
        g.fillPath (knob);
        // Goes over the filled knob, because a fill drawn afterwards would cover the shadow.
        ZRKGraphics::drawInnerShadow (g, knob, juce::Colours::black.withAlpha (0.6f), 6, { 0, 3 });
        g.setColour (juce::Colour (0xfff2f2f5));
        // The centre (830, top + 150) and the outer radius of 30 are those of the knob, so the
        // crescent lies along its rim.
        g.fillPath (ZRKGraphics::makeHalfRingPath (830.0f, static_cast<float> (top + 150), 27.0f, 30.0f, juce::MathConstants<float>::pi / 4.0f));
        drawCaption (g, "inner shadow, half ring", { 780, top + 192, 120, 16 });

        juce::ScrollBar vertical (true), horizontal (false);
        // The bars borrow the look and feel, which belongs to the caller, and let go of it again
        // after drawing.
        vertical.setLookAndFeel (&lookAndFeel);
        horizontal.setLookAndFeel (&lookAndFeel);
        // The thumb position is given in sheet coordinates along the bar: y for the two vertical
        // bars, x for the horizontal one. The second bar has its mouse-over flag set.
        lookAndFeel.drawScrollbar (g, vertical, 940, top + 16, 6, 120, true, top + 40, 40, false, false);
        lookAndFeel.drawScrollbar (g, vertical, 960, top + 16, 6, 120, true, top + 70, 40, true, false);
        lookAndFeel.drawScrollbar (g, horizontal, 940, top + 150, 120, 6, false, 960, 40, false, false);
        vertical.setLookAndFeel (nullptr);
        horizontal.setLookAndFeel (nullptr);
        drawCaption (g, "scrollbars (one hovered)", { 920, top + 160, 160, 16 });

        juce::Component lasso;
        lasso.setSize (120, 60);
        // This state lasts until the function ends, so the caption below counts from the lasso's
        // corner: y 62 is just under its height of 60. Anything drawn in sheet coordinates has to
        // come before this point.
        const juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (940, top + 190);
        lookAndFeel.drawLasso (g, lasso);
        drawCaption (g, "lasso", { 0, 62, 120, 16 });
    }
}

TEST (ZRKFoundationContactSheet, DrawsTheBuildingBlocksOfTheControlsIntoOnePicture)
{
    vrex::test::ui::EditorServices services;
    ZRKLookAndFeel lookAndFeel;

    constexpr int shadowsTop = 36;
    // Four rows of eight cells hold 32 presets. The bands then start at 456, 582 and 688, and the
    // sheet is 988 high. The heights 90, 70 and 290 repeat the ones filled in the section
    // functions and must change together with them.
    constexpr int iconsTop = shadowsTop + 4 * cellHeight + 36;
    constexpr int labelsTop = iconsTop + 90 + 36;
    constexpr int menuTop = labelsTop + 70 + 36;
    constexpr int sheetHeight = menuTop + 290 + 10;

    const auto sheet = vrex::test::ui::render (sheetWidth, sheetHeight, [&] (juce::Graphics& g)
    {
        drawSectionTitle (g, "Shadow presets 0 to 31", 8);
        for (int preset = 0; preset < ZRKShadowPresets::numPresets; ++preset)
            drawShadowCell (g, shadowCell (preset, shadowsTop), preset, preset);
        drawSectionTitle (g, "SVG icons", iconsTop - 28);
        drawIcons (g, iconsTop);
        drawSectionTitle (g, "Label states", labelsTop - 28);
        drawLabels (g, labelsTop, &services);
        drawSectionTitle (g, "Popup menu, tooltip and drawing helpers", menuTop - 28);
        drawMenuAndHelpers (g, menuTop, lookAndFeel);
    }, juce::Colour (0xff1c1f24));

    const auto file = vrex::test::ui::writePng (sheet, "foundation-contact-sheet");
    EXPECT_GT (file.getSize(), 0);

    // Every preset changes its cell against the same cell without a shadow.
    for (int preset = 0; preset < ZRKShadowPresets::numPresets; ++preset)
    {
        const auto cell = shadowCell (preset, shadowsTop);
        const auto withoutShadow = vrex::test::ui::render (sheetWidth, sheetHeight, [&] (juce::Graphics& g)
        {
            // The index one past the last preset serves as the cell without a shadow, while the
            // real number keeps its background and caption. The cell is first filled with an
            // opaque colour, so the backdrop behind the two pictures does not matter.
            drawShadowCell (g, cell, ZRKShadowPresets::numPresets, preset);
        });

        int changed = 0;
        for (int y = cell.getY(); y < cell.getBottom(); ++y)
            for (int x = cell.getX(); x < cell.getRight(); ++x)
                changed += sheet.getPixelAt (x, y) != withoutShadow.getPixelAt (x, y) ? 1 : 0;

        // A cell has 130 * 96 = 12480 pixels; asking for more than 50 changed ones keeps a few
        // stray pixels from passing as a shadow.
        EXPECT_GT (changed, 50) << "preset " << preset;
    }
}
