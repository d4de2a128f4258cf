/*
 * Paints the still backdrop of the Engine view: panels, wells, captions and thin lines in
 * 1100-wide design coordinates. The view hands paint to its cached image, so the picture may
 * depend on the palette and fonts but not on control values. Work goes from back to front, with
 * small helpers for the repeated shapes; each helper sets its own colour, while the font is set in
 * paint and carries over to the captions that follow.
 */
#include "ui/views/ZRKVrexEngineViewArtwork.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"

namespace
{
    constexpr float panelCorner = 9.0f, wellCorner = 15.0f, headerHeight = 25.0f;
    constexpr float outlineWidth = 1.0f, outlineAlpha = 0.35f, cornerDotRadius = 2.0f;
    constexpr float topBarHeight = 36.0f;

    constexpr juce::uint32 panelTop = 0xff4e5765, panelBottom = 0xff363e48;
    constexpr juce::uint32 topPanelTop = 0xff4c5563, topPanelBottom = 0xff434c5a;

    // A titled area; the caption is a plain pointer, here to string literals that last for the
    // whole run.
    struct Panel
    {
        juce::Rectangle<float> area;
        const char* caption;
    };

    // The three panels span the width with margins of 10 and gaps of 4: 10 + 340 = 350, 354 + 392
    // = 746, 750 + 340 = 1090.
    const Panel topPanels[] { { { 10.0f, 46.0f, 340.0f, 148.0f }, "Drive" },
                              { { 354.0f, 46.0f, 392.0f, 148.0f }, "Distortion" },
                              { { 750.0f, 46.0f, 340.0f, 148.0f }, "Output" } };

    const Panel bays[] { { { 10.0f, 198.0f, 106.0f, 206.0f }, "Input" }, { { 984.0f, 198.0f, 106.0f, 206.0f }, "Output" } };
    // These touch the display well on both sides: 120 + 240 = 360 and 360 + 380 = 740.
    const juce::Rectangle<float> polarityAreas[] { { 120.0f, 198.0f, 240.0f, 206.0f }, { 740.0f, 198.0f, 240.0f, 206.0f } };
    const juce::Rectangle<float> displayWell { 360.0f, 198.0f, 380.0f, 195.0f };

    const juce::Rectangle<float> feedbackPanel { 10.0f, 408.0f, 340.0f, 302.0f }, filterPanel { 750.0f, 408.0f, 340.0f, 302.0f };
    const juce::Rectangle<float> modulationArea { 354.0f, 408.0f, 392.0f, 166.0f }, macroArea { 354.0f, 578.0f, 392.0f, 132.0f };
    const juce::Rectangle<float> responseWell { 788.0f, 450.0f, 186.0f, 104.0f };
    constexpr float headerTabWidth = 96.0f, matrixNotchWidth = 80.0f, matrixNotchHeight = 16.0f;

    /** The feedback panel's thin line runs this far above its lower edge, below the mix slider's caption. */
    constexpr float feedbackLineInset = 4.0f;

    // The captions fit around the view's controls: "Stages" ends at 134, above the dropdown at
    // 136, and "Mode" starts at 156, below the switch that ends at 154.
    const juce::Rectangle<float> stagesCaption { 508.0f, 118.0f, 84.0f, 16.0f }, modeCaption { 642.0f, 156.0f, 74.0f, 16.0f };
    constexpr float bayCaptionY = 356.0f, bayCaptionHeight = 16.0f;

    /** A panel's gradient body, with a dark header strip of the given height along its top, inside its outline. */
    void fillPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom, float stripHeight = 0.0f)
    {
        // The gradient starts below the strip, so its full range shows in the visible body: a top
        // panel runs from 46 + 25 = 71 to 194.
        const auto body = area.withTrimmedTop (stripHeight);
        g.setGradientFill (juce::ColourGradient (top, 0.0f, body.getY(), bottom, 0.0f, body.getBottom(), false));
        g.fillRoundedRectangle (area, panelCorner);

        if (stripHeight > 0.0f)
        {
            juce::Path strip;
            // Only the top two corners are rounded, so the strip meets the body in a straight
            // edge.
            strip.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), stripHeight, panelCorner, panelCorner, true, true, false, false);
            g.setColour (ZRKPalette::get().grey10);
            g.fillPath (strip);
        }

        g.setColour (ZRKPalette::get().grey4.withAlpha (outlineAlpha));
        // Drawn last to stay on top of body and strip. Shrinking by half the line width keeps the
        // whole stroke inside the area.
        g.drawRoundedRectangle (area.reduced (outlineWidth / 2.0f), panelCorner, outlineWidth);
    }

    // Puts a dot of diameter 4 in each lower corner, 2 * 9 / 3 = 6 in from the edges: for "Drive"
    // at x = 16 and 344, y = 188.
    void cornerDots (juce::Graphics& g, juce::Rectangle<float> area)
    {
        g.setColour (ZRKPalette::get().grey10);

        for (auto x : { area.getX() + 2.0f * panelCorner / 3.0f, area.getRight() - 2.0f * panelCorner / 3.0f })
            g.fillEllipse (juce::Rectangle<float> (2.0f * cornerDotRadius, 2.0f * cornerDotRadius)
                               .withCentre ({ x, area.getBottom() - 2.0f * panelCorner / 3.0f }));
    }

    void dottedLine (juce::Graphics& g, float x, float top, float bottom)
    {
        // Lengths alternate between drawn and skipped, 1.5 on and 3 off; the 2 is the number of
        // entries.
        const float dashes[] { 1.5f, 3.0f };
        g.setColour (ZRKPalette::get().grey5);
        g.drawDashedLine ({ x, top, x, bottom }, dashes, 2, outlineWidth);
    }

    void caption (juce::Graphics& g, const char* text, juce::Rectangle<float> area)
    {
        g.setColour (juce::Colours::white);
        g.drawText (text, area, juce::Justification::centred, true);
    }

    /** A dark tab on a panel's top edge with its caption, at the left or the right end. */
    void headerTab (juce::Graphics& g, juce::Rectangle<float> panel, const char* text, bool right)
    {
        const auto tab = right ? panel.withLeft (panel.getRight() - headerTabWidth).withHeight (headerHeight)
                               : panel.withWidth (headerTabWidth).withHeight (headerHeight);
        juce::Path shape;
        // The flags run top left, top right, bottom left, bottom right. A left tab rounds top left
        // and bottom right, a right tab the other two, so one curve follows the panel's corner and
        // the other faces inwards.
        shape.addRoundedRectangle (tab.getX(), tab.getY(), tab.getWidth(), tab.getHeight(), panelCorner, panelCorner, ! right, right, right, ! right);
        g.setColour (ZRKPalette::get().grey10);
        g.fillPath (shape);
        // The 24 trimmed off at the outer end leaves room for the power button the view places
        // there.
        caption (g, text, tab.withTrimmedLeft (right ? 0.0f : 24.0f).withTrimmedRight (right ? 24.0f : 0.0f));
    }
}

void ZRKVrexEngineViewArtwork::paint (juce::Graphics& g)
{
    const auto& p = ZRKPalette::get();
    // Covers the whole picture, so no gap between panels stays transparent.
    g.fillAll (p.grey10);
    g.setFont (ZRKFonts::get().ui12);

    for (const auto& panel : topPanels)
    {
        fillPanel (g, panel.area, juce::Colour (topPanelTop), juce::Colour (topPanelBottom), headerHeight);
        caption (g, panel.caption, panel.area.withHeight (headerHeight));
        cornerDots (g, panel.area);
    }

    // The second line mirrors the first: 1100 - 180 = 920. Each runs between the two knobs of its
    // panel.
    dottedLine (g, 180.0f, 80.0f, 184.0f);
    dottedLine (g, 920.0f, 80.0f, 184.0f);

    // The smaller font holds for the bay captions too, until ui12 is set again for the header
    // tabs.
    g.setFont (ZRKFonts::get().ui10);
    caption (g, "Stages", stagesCaption);
    caption (g, "Mode", modeCaption);

    for (const auto& bay : bays)
    {
        fillPanel (g, bay.area, juce::Colour (panelTop), juce::Colour (panelBottom));
        caption (g, bay.caption, { bay.area.getX(), bayCaptionY, bay.area.getWidth(), bayCaptionHeight });
        cornerDots (g, bay.area);
    }

    for (const auto& area : polarityAreas)
    {
        fillPanel (g, area, juce::Colour (panelTop), juce::Colour (panelBottom));
        // The line starts 60 below the top edge, under the mode label and dropdown: from 198 + 60
        // = 258 to 404 - 12 = 392.
        dottedLine (g, area.getCentreX(), area.getY() + 60.0f, area.getBottom() - 12.0f);
    }

    g.setColour (p.grey10);
    g.fillRoundedRectangle (displayWell, wellCorner);

    for (const auto& panel : { feedbackPanel, modulationArea, macroArea, filterPanel })
        fillPanel (g, panel, juce::Colour (panelTop), juce::Colour (panelBottom));

    g.setFont (ZRKFonts::get().ui12);
    headerTab (g, feedbackPanel, "Feedback", false);
    headerTab (g, filterPanel, "Filter", true);

    // Comes after the panels because the well lies inside the filter panel, whose fill would cover
    // it.
    g.setColour (p.grey10);
    g.fillRoundedRectangle (responseWell, wellCorner);
    // Centred on the macro panel's top edge, the notch spans 510 to 590 and 570 to 586, leaving 5
    // on either side of the 70-wide matrix button.
    g.fillRoundedRectangle (juce::Rectangle<float> (matrixNotchWidth, matrixNotchHeight).withCentre ({ macroArea.getCentreX(), macroArea.getY() }), 4.0f);

    g.setColour (p.grey5.withAlpha (outlineAlpha));
    g.drawHorizontalLine (static_cast<int> (feedbackPanel.getBottom() - feedbackLineInset), feedbackPanel.getX() + 12.0f,
                          feedbackPanel.getRight() - 12.0f);

    // The top bar of the main view lies over the top rows.
    g.setColour (p.grey10);
    g.fillRect (0.0f, 0.0f, designWidth, topBarHeight);
}
