/*
 * Replaces the base style's painting with two equal pill segments over the background path it is
 * given. The constructor's corner radius acts indirectly: the owning button reads it to build that
 * path before calling paint. The toggle state picks the selected segment, and each text is drawn
 * after its pill so that it stays on top.
 */
#include "ui/controls/ZRKTORB_HorizontalPresetPopup.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKTwoOptionRadioButton.h"

namespace
{
    constexpr float popupCornerRadius = 26.0f;

    /** Margin of the segments inside the track, and the gap half between them. */
    constexpr float segmentMargin = 4.0f;
    constexpr float segmentGapHalf = 2.0f;
}

ZRKTORB_HorizontalPresetPopup::ZRKTORB_HorizontalPresetPopup (ZRKTwoOptionRadioButton* ownerButton)
    : ZRKTwoOptionRadioButtonStyleBase (ownerButton)
{
    cornerRadius = popupCornerRadius;
}

void ZRKTORB_HorizontalPresetPopup::paint (juce::Graphics& g, juce::Rectangle<int> intBounds, const juce::Path& background,
                                           const juce::String& firstText, const juce::String& secondText)
{
    const auto& p = ZRKPalette::get();
    const auto bounds = intBounds.toFloat();
    const auto half = bounds.getWidth() / 2.0f;
    // The widths leave a 4-pixel margin outside and a 4-pixel gap between. For a width of 100,
    // half is 50 and each segment is 42 + 2 = 44 wide, so they cover 4 to 48 and 52 to 96.
    const auto segmentWidth = juce::jmax (half - 2.0f * segmentMargin, 0.0f) + segmentGapHalf;
    const auto segmentHeight = juce::jmax (bounds.getHeight() - 2.0f * segmentMargin, 0.0f);
    const juce::Rectangle<float> segments[] {
        { bounds.getX() + segmentMargin, bounds.getY() + segmentMargin, segmentWidth, segmentHeight },
        { bounds.getX() + half + segmentGapHalf, bounds.getY() + segmentMargin, segmentWidth, segmentHeight },
    };
    const juce::String* texts[] { &firstText, &secondText };
    const int selectedSegment = owner->getToggleState() ? 1 : 0;
    // Hover is tested for the whole button, so pointing at either segment highlights the
    // unselected one.
    const bool hovered = owner->isMouseOver (false);

    g.setColour (p.grey10);
    g.fillPath (background);

    for (int i = 0; i < 2; ++i)
    {
        const auto& s = segments[i];
        const bool selected = i == selectedSegment;

        if (selected || hovered)
        {
            // The half-pixel inset keeps the 1-pixel outline inside the segment, and a corner of
            // half the inset height makes the ends semicircular.
            juce::Path pill;
            const auto corner = s.getHeight() / 2.0f - 0.5f;
            pill.addRoundedRectangle (s.getX() + 0.5f, s.getY() + 0.5f, juce::jmax (s.getWidth() - 1.0f, 0.0f), juce::jmax (s.getHeight() - 1.0f, 0.0f),
                                      corner, corner, true, true, true, true);

            if (selected)
                g.setGradientFill (juce::ColourGradient (p.purple2, s.getX(), s.getY(), p.blue3, s.getX(), s.getBottom(), false));
            else
                g.setColour (p.grey9);

            g.fillPath (pill);

            // The selected outline runs its gradient opposite to the fill, which keeps the edge
            // distinct from the pill at both ends.
            if (selected)
                g.setGradientFill (juce::ColourGradient (p.purple2, s.getX(), s.getBottom(), p.blue3, s.getX(), s.getY(), false));
            else
                g.setGradientFill (juce::ColourGradient (p.grey5, s.getX(), s.getY(), p.grey7, s.getX(), s.getBottom(), false));

            g.strokePath (pill, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }

        g.setColour (p.grey2);
        g.setFont (ZRKFonts::get().ui12);
        g.drawText (*texts[i], s, juce::Justification::centred, true);
    }
}
