/*
 * Draws knob containers into a grid of cells, each with its own look, value and modulation state,
 * and saves the grid as a PNG at scale 1 and scale 2. The test body first collects the cells row
 * by row, then passes them to the drawing helper, which builds a container for one cell at a time.
 * A cell's set-up function runs before its container exists, so the container attaches to a
 * parameter that already has its value and connections. The checks are coarse: the image file must
 * exist, and the area above a caption must not be blank.
 */
#include <gtest/gtest.h>

#include <functional>

#include "modulation/ZRKModulatorSlot.h"
#include "support/ui/KnobServices.h"
#include "ui/controls/ZRKKnobLook.h"

namespace
{
    using namespace vrex::test::ui;
    using vrex::test::Kind::cutoff;

    // The caption strip ends 2 pixels above the cell's bottom edge, so a picture has 175 - 14 - 2
    // = 159 pixels of height. Look 1, at 218 by 152, starts 4 pixels down and ends at 156. A
    // higher look would run into its caption, a wider one than 230 into the next cell.
    constexpr int knobContactSheetCellWidth = 230, knobContactSheetCellHeight = 175, knobContactSheetCaptionHeight = 14;
    const juce::Colour knobContactSheetBackground (0xff2b2f36);

    /** One cell: a container of a look at a value, set up by a function, with its caption. */
    struct KnobContactSheetCell
    {
        juce::String caption;
        int look;
        float value;
        // May be empty, which leaves the parameter without modulation. The drawing code checks it
        // before the call, because calling an empty std::function throws.
        std::function<void (KnobServices&)> setUp;
    };

    /** Two modulators on the parameter: the LFO unipolar, Curve 1 bipolar (shown: the selected one). */
    void twoModulators (KnobServices& services)
    {
        // The order matters: the newest connection becomes the selected one, here the LFO.
        services.connect (cutoff, ZRKModulatorSlot::curve1, 0.2f, true);
        services.connect (cutoff, ZRKModulatorSlot::lfo, 0.3f);
    }

    juce::Image knobContactSheetDrawSheet (const std::vector<std::vector<KnobContactSheetCell>>& rows, float scale)
    {
        int columns = 0;

        // Rows may differ in length, and the longest sets the width. With 16 rows of 3 cells the
        // sheet is 690 by 2800 pixels at scale 1 and 1380 by 5600 at scale 2.
        for (const auto& row : rows)
            columns = std::max (columns, static_cast<int> (row.size()));

        juce::Image sheet (juce::Image::ARGB, juce::roundToInt (columns * knobContactSheetCellWidth * scale),
                           juce::roundToInt (static_cast<int> (rows.size()) * knobContactSheetCellHeight * scale), true);
        juce::Graphics g (sheet);
        g.fillAll (knobContactSheetBackground);
        // From here on positions are given in unscaled cell units and the transform turns them
        // into pixels.
        g.addTransform (juce::AffineTransform::scale (scale));

        for (size_t r = 0; r < rows.size(); ++r)
        {
            for (size_t c = 0; c < rows[r].size(); ++c)
            {
                const auto& cell = rows[r][c];
                // New services for each cell keep connections and the selection from reaching the
                // next one. They are declared before the container that points to them, so they
                // are destroyed after it.
                KnobServices services;
                services.parameter (cutoff).setValueNotifyingHost (cell.value);

                if (cell.setUp)
                    cell.setUp (services);

                ZRKKnobContainer container (&services);
                container.setKnobLook (cell.look);
                container.attachToParameter (cutoff);
                container.setVisible (true);

                const auto x = static_cast<int> (c) * knobContactSheetCellWidth, y = static_cast<int> (r) * knobContactSheetCellHeight;
                // Rendered at the sheet's scale but drawn into an unscaled rectangle. At scale 2
                // look 1 gives a 436 by 304 picture for a 218 by 152 area, which the transform
                // makes 436 by 304 pixels again, so the picture is not stretched.
                const auto picture = container.createComponentSnapshot (container.getLocalBounds(), true, scale);
                const auto area = juce::Rectangle<int> (x + (knobContactSheetCellWidth - container.getWidth()) / 2, y + 4, container.getWidth(), container.getHeight());
                g.drawImage (picture, area.toFloat());

                g.setColour (juce::Colour (0xffa6aec0));
                g.setFont (11.0f);
                g.drawText (cell.caption, x, y + knobContactSheetCellHeight - knobContactSheetCaptionHeight - 2, knobContactSheetCellWidth, knobContactSheetCaptionHeight, juce::Justification::centred);
            }
        }

        return sheet;
    }
}

TEST (ZRKKnobContactSheet, EveryLookAtThreeValuesWithTwoModulatorsAndTheRingStates)
{
    std::vector<std::vector<KnobContactSheetCell>> rows;

    for (const auto look : { 1, 0, 2, 3, 4, 5, 6, 9, 7, 8, 13, 15 })
    {
        std::vector<KnobContactSheetCell> row;

        for (const auto value : { 0.1f, 0.5f, 0.9f })
            row.push_back ({ "look " + juce::String (look) + " at " + juce::String (value, 1), look, value, twoModulators });

        rows.push_back (row);
    }

    // The LFO modulates the cutoff, but the selection ends on Curve 2, which is connected to
    // another parameter. The LFO's ring is therefore not the selected one, unlike in the
    // emphasised cell.
    const auto otherSelected = [] (KnobServices& s)
    {
        s.connect (cutoff, ZRKModulatorSlot::lfo, 0.4f);
        s.connect (vrex::test::Kind::inputGain, ZRKModulatorSlot::curve2, 0.2f);
        s.modulation().getHighlightState().setSelectedModulator (ZRKModulatorSlot::curve2);
    };
    const auto bypassed = [] (KnobServices& s)
    {
        s.connect (cutoff, ZRKModulatorSlot::lfo, 0.4f);
        s.modulation().setConnectionBypass (cutoff, ZRKModulatorSlot::lfo, true);
    };
    // Curve 2 modulates the depth of the LFO's connection, so the range is set under the LFO's
    // slot, and the LFO is connected first.
    const auto depth = [] (KnobServices& s)
    {
        s.connect (cutoff, ZRKModulatorSlot::lfo, 0.3f);
        s.modulation().addDepthModulation (cutoff, ZRKModulatorSlot::curve2, ZRKModulatorSlot::lfo, false, true);
        s.modulation().setDepthModRange (cutoff, ZRKModulatorSlot::lfo, 0.2f);
        s.modulation().getHighlightState().setSelectedModulator (ZRKModulatorSlot::curve2);
    };

    rows.push_back ({ { "ring normal", 3, 0.4f, otherSelected },
                      { "ring emphasised", 3, 0.4f, [] (KnobServices& s) { s.connect (cutoff, ZRKModulatorSlot::lfo, 0.4f); } },
                      { "ring bypassed", 3, 0.4f, bypassed } });
    rows.push_back ({ { "ring bipolar", 3, 0.5f, [] (KnobServices& s) { s.connect (cutoff, ZRKModulatorSlot::lfo, 0.25f, true); } },
                      { "ring negative", 3, 0.6f, [] (KnobServices& s) { s.connect (cutoff, ZRKModulatorSlot::lfo, -0.3f); } },
                      { "ring depth modulated", 3, 0.3f, depth } });
    rows.push_back ({ { "slider bypassed", 6, 0.4f, bypassed },
                      { "slider depth modulated", 9, 0.3f, depth },
                      { "vertical negative", 7, 0.6f, [] (KnobServices& s) { s.connect (cutoff, ZRKModulatorSlot::lfo, -0.3f); } } });
    rows.push_back ({ { "no modulation", 1, 0.7f, {} },
                      { "no modulation", 6, 0.7f, {} },
                      { "no modulation", 8, 0.7f, {} } });

    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto sheet = knobContactSheetDrawSheet (rows, scale);
        const auto file = writePng (sheet, "knob-contact-sheet-x" + juce::String (static_cast<int> (scale)));
        EXPECT_TRUE (file.existsAsFile());

        // Every cell drew something besides the knobContactSheetBackground and the caption.
        for (size_t r = 0; r < rows.size(); ++r)
        {
            // Ends where the caption begins, so that its text cannot count as drawing. For row 1
            // at scale 2 the clipped part starts at y 350 and is 460 by 318 pixels.
            const auto cellArea = juce::Rectangle<int> (0, static_cast<int> (r) * knobContactSheetCellHeight, knobContactSheetCellWidth, knobContactSheetCellHeight - knobContactSheetCaptionHeight - 2);
            const auto cell = sheet.getClippedImage ((cellArea.toFloat() * scale).toNearestInt());
            EXPECT_FALSE (inkBounds (cell, knobContactSheetBackground).isEmpty()) << "row " << r;
        }
    }
}
