/*
 * Paints the collaboration push button in layers: fill, outline, optional icon, then upper-case
 * label. The frame and the label drawing come from ZRKBS_QVCollabLabel, and the colours are fixed
 * constants here instead of the base's state colours.
 */
#include "ui/controls/ZRKBS_QVCollabPrimary.h"

#include "tables/ZRKFonts.h"
#include "ui/controls/ZRKBS_QVCollabLabel.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr float primaryCornerRadius = 5.0f;

    /** Beside a label the icon's centre lies this far right of half the height. */
    constexpr float iconBesideLabelShift = 2.0f;

    // The hover colours keep the same grey but lower the alpha to 0x4c, about 30 %, so what lies
    // behind shows through under the mouse.
    const juce::Colour fillOver (0x4c494949), fill (0xff494949), outlineOver (0x4cacacac), outline (0xffacacac);
    const juce::Colour content (0xffd9d9d9);
}

ZRKBS_QVCollabPrimary::ZRKBS_QVCollabPrimary (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    cornerRadius = primaryCornerRadius;
    font = ZRKFonts::get().mono12;
}

void ZRKBS_QVCollabPrimary::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto frame = ZRKBS_QVCollabLabel::frame (_width(), _height(), cornerRadius);
    g.setColour (isHighlighted ? fillOver : fill);
    g.fillPath (frame);
    g.setColour (isHighlighted ? outlineOver : outline);
    g.strokePath (frame, juce::PathStrokeType (1.0f));

    // A text of blanks counts as no label, so the icon is then centred in the button.
    const bool hasLabel = owner->getButtonText().trim().isNotEmpty();
    const auto h = static_cast<float> (_height());

    if (icon.svgData != nullptr)
    {
        icon.setColour (content);
        // With a label and a height of 30 the icon's centre is (17, 15).
        _drawIconCentredOn (g, icon, hasLabel ? juce::Point<float> (iconBesideLabelShift + h * 0.5f, h * 0.5f) : _centre());
    }

    if (hasLabel)
        ZRKBS_QVCollabLabel::draw (g, *owner, content, font, owner->getLocalBounds(), juce::Justification::centred);
}
