/*
 * Paints the still artwork behind the Play view: panels, wells, macro plates, the ring and the
 * captions. The constructor hands the painter and the design size to an image member; setBounds()
 * passes on the target area and draw() the graphics context. The painter uses no instance data,
 * only the palette, the fonts and the constants here, and works from back to front. Its
 * coordinates must stay in step with the view's layout, because the controls sit on these shapes.
 */
#include "ui/views/ZRKVrexPlayViewBackground.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"

namespace
{
    /** The design size the artwork is drawn in. */
    constexpr float designWidth = 1100.0f, designHeight = 720.0f;

    constexpr float playViewBackgroundPanelCorner = 12.0f, playViewBackgroundWellCorner = 15.0f, plateCorner = 8.0f;
    constexpr float playViewBackgroundOutlineWidth = 1.0f;
    constexpr float playViewBackgroundOutlineAlpha = 0.45f;

    const juce::Rectangle<float> topPanel { 28.0f, 69.0f, 1044.0f, 96.0f };
    const juce::Rectangle<float> mainPanel { 28.0f, 171.0f, 1044.0f, 394.0f };
    const juce::Rectangle<float> middleWell { 282.0f, 180.0f, 536.0f, 316.0f };
    // The right wells mirror the left ones: 1100 - 64 - 190 = 846. The upper pair leaves a
    // one-pixel rim around the type previews.
    const juce::Rectangle<float> sideWells[] { { 64.0f, 180.0f, 190.0f, 80.0f }, { 846.0f, 180.0f, 190.0f, 80.0f },
                                               { 64.0f, 270.0f, 190.0f, 186.0f }, { 846.0f, 270.0f, 190.0f, 186.0f } };
    const juce::Rectangle<float> macroPlates[] { { 303.0f, 521.0f, 180.0f, 30.0f }, { 617.0f, 521.0f, 180.0f, 30.0f } };

    /** The ring around the product mark. */
    const juce::Point<float> ringCentre { 87.0f, 119.0f };
    constexpr float ringRadius = 26.0f, ringWidth = 2.0f;

    struct Caption
    {
        const char* text;
        juce::Rectangle<float> area;
    };

    // The meter captions are 181 wide, the length of the turned meters, and end at y 511, two
    // pixels above them.
    const Caption captions[] { { "Stages", { 510.0f, 80.0f, 80.0f, 16.0f } },
                               { "Mode", { 622.0f, 128.0f, 72.0f, 16.0f } },
                               { "Input", { 65.0f, 497.0f, 181.0f, 14.0f } },
                               { "Output", { 854.0f, 497.0f, 181.0f, 14.0f } } };

    void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill, float corner)
    {
        g.setColour (fill);
        g.fillRoundedRectangle (area, corner);
        g.setColour (ZRKPalette::get().grey5.withAlpha (playViewBackgroundOutlineAlpha));
        // JUCE centres a stroke on its path, so the outline is inset by half its width to stay
        // inside the fill: a left edge at 28 is stroked along 28.5.
        g.drawRoundedRectangle (area.reduced (playViewBackgroundOutlineWidth / 2.0f), corner, playViewBackgroundOutlineWidth);
    }
}

ZRKVrexPlayViewBackground::ZRKVrexPlayViewBackground()
    : image ({ designWidth, designHeight }, paintArtwork)
{
}

void ZRKVrexPlayViewBackground::setBounds (juce::Rectangle<float> newBounds)
{
    image.setArea (newBounds);
}

void ZRKVrexPlayViewBackground::draw (juce::Graphics& g)
{
    image.draw (g);
}

void ZRKVrexPlayViewBackground::paintArtwork (juce::Graphics& g)
{
    const auto& p = ZRKPalette::get();
    // Must come first, as it covers everything drawn before it.
    g.fillAll (p.grey10);

    paintPanel (g, topPanel, p.grey9, playViewBackgroundPanelCorner);
    paintPanel (g, mainPanel, p.grey9, playViewBackgroundPanelCorner);
    paintPanel (g, middleWell, p.grey11, playViewBackgroundWellCorner);

    for (const auto& well : sideWells)
        paintPanel (g, well, p.grey10, playViewBackgroundWellCorner);

    for (const auto& plate : macroPlates)
        paintPanel (g, plate, p.grey10, plateCorner);

    g.setColour (p.grey5);
    // The ellipse spans 52 x 52 around the centre, x 61 to 113 and y 93 to 145.
    g.drawEllipse (juce::Rectangle<float> (2.0f * ringRadius, 2.0f * ringRadius).withCentre (ringCentre), ringWidth);

    // Changing the font leaves the colour alone, so the captions share the ring's grey.
    g.setFont (ZRKFonts::get().ui10);

    for (const auto& caption : captions)
        g.drawText (caption.text, caption.area, juce::Justification::centred, true);
}
