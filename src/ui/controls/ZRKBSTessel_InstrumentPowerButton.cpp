/*
 * Draws icon and label in one state colour at fixed positions, over a background that exists only
 * during hover. The public corner flag is read at each paint, so a change shows at the next one.
 */
#include "ui/controls/ZRKBSTessel_InstrumentPowerButton.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    constexpr float hoverCornerRadius = 7.0f;
    // The text's vertical middle, 6 + 9 / 2 = 10.5, equals the icon centre's y, which keeps both
    // on one line; move them together.
    const juce::Rectangle<int> textArea (22, 6, 60, 9);
    const juce::Point<float> iconCentre (11.0f, 10.5f);
}

ZRKBSTessel_InstrumentPowerButton::ZRKBSTessel_InstrumentPowerButton (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey5, p.grey5, p.purple2, p.purple1);
}

void ZRKBSTessel_InstrumentPowerButton::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const auto w = static_cast<float> (_width());
    const auto h = static_cast<float> (_height());

    if (isHighlighted)
    {
        // The gradient runs from grey8 at the bottom right to grey9 at the top left.
        g.setGradientFill (juce::ColourGradient (p.grey8, w, h, p.grey9, 0.0f, 0.0f, false));
        g.fillPath (ZRKButtonStyleGeometry::roundedCorners ({ w, h }, roundTopLeft ? hoverCornerRadius : 0.0f, roundTopLeft, false, false, false));
    }

    const auto content = getStateColour (isHighlighted);
    icon.setColour (content);
    g.setColour (content);
    g.setFont (ZRKFonts::get().ui10);
    g.drawText (owner->getButtonText(), textArea, juce::Justification::centredLeft, true);
    _drawIconCentredOn (g, icon, iconCentre);
}
