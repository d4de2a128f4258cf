/*
 * Holds the state and drawing helpers that the concrete styles build on. Construction gives
 * default colours, font and a shadow object; subclasses then override what they need and, when
 * painting, read size, text and toggle state from the owner, so no copy of these can go stale.
 */
#include "ui/controls/ZRKButtonStyleBase.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    /** Height of the framework's default font that a style starts with. */
    constexpr float defaultFontHeight = 14.0f;
}

// The owner must not be null, and its parameter base must already be built, since the shadow takes
// the processor interface from it.
ZRKButtonStyleBase::ZRKButtonStyleBase (ZRKButton* ownerButton)
    : offColour (ZRKPalette::get().grey2),
      offOverColour (ZRKPalette::get().grey4),
      onColour (ZRKPalette::get().purple2),
      onOverColour (ZRKPalette::get().purple1),
      owner (ownerButton),
      font (defaultFontHeight),
      shadow (std::make_unique<ZRKComponentShadow> (ownerButton->getProcessorInterface()))
{
}

ZRKButtonStyleBase::~ZRKButtonStyleBase() = default;

// Does nothing, so a label can be set without knowing which style is installed.
void ZRKButtonStyleBase::setLabel (const juce::String&, juce::Colour) {}

juce::Colour ZRKButtonStyleBase::getStateColour (bool isHighlighted) const
{
    // A press is not considered here; styles that show one choose their colour themselves.
    if (owner->getToggleState())
        return isHighlighted ? onOverColour : onColour;

    return isHighlighted ? offOverColour : offColour;
}

void ZRKButtonStyleBase::_enableShadow (int preset)
{
    shadow->setTargetComponent (owner);
    shadow->setShadowEnabled (true, true);
    shadow->setShadowPreset (preset);
}

void ZRKButtonStyleBase::_attachDisabledShadow()
{
    shadow->setTargetComponent (owner);
    // No preset is chosen, unlike in _enableShadow.
    shadow->setShadowEnabled (false, true);
}

void ZRKButtonStyleBase::_setColours (juce::Colour off, juce::Colour offOver, juce::Colour on, juce::Colour onOver)
{
    offColour = off;
    offOverColour = offOver;
    onColour = on;
    onOverColour = onOver;
}

int ZRKButtonStyleBase::_width() const
{
    return owner->getWidth();
}

int ZRKButtonStyleBase::_height() const
{
    return owner->getHeight();
}

void ZRKButtonStyleBase::_drawCentredText (juce::Graphics& g, juce::Colour colour, const juce::Font& textFont) const
{
    g.setColour (colour);
    g.setFont (textFont);
    g.drawText (owner->getButtonText(), juce::Rectangle<int> (0, 0, _width(), _height()), juce::Justification::centred, true);
}

void ZRKButtonStyleBase::_drawIconCentredOn (juce::Graphics& g, ZRKSvgIcon& iconToDraw, juce::Point<float> centre)
{
    // The rectangle has no size, so centring in it puts the icon's middle on the point.
    iconToDraw.drawAt (g, juce::Rectangle<float> (centre.x, centre.y, 0.0f, 0.0f), juce::Justification::centred);
}

juce::Point<float> ZRKButtonStyleBase::_centre() const
{
    // Halves are kept: a width of 25 gives 12.5.
    return { static_cast<float> (_width()) * 0.5f, static_cast<float> (_height()) * 0.5f };
}
