/*
 * Draws and drives a round knob for a 0 to 1 value kept in a property of a value tree. Tree
 * changes move the slider without notification, so they are not written back, while user changes
 * go to the tree through the slider callback. Painting reads the bound property and not the
 * slider, and fills the outline that the last resize built and shared with the shadow.
 */
#include "ui/controls/ZRKPropertyKnob.h"

#include "ui/controls/ZRKParameterKnob.h"
#include "ui/foundation/ZRKDisabledOpacity.h"

namespace
{
    constexpr juce::uint32 bodyTop = 0xff6f788a, bodyBottom = 0xff434c5a;
    constexpr juce::uint32 fillColour = 0xff8d7aff;
    constexpr juce::uint32 ringTop = 0xff434c5a, ringBottom = 0xff353d47;
    constexpr juce::uint32 iconColour = 0xfff2f2f5;

    /** The outline ring is inset this much from the edge. */
    constexpr float ringInset = 2.0f;

    /** The icon keeps its natural size inside this large a square around the centre. */
    constexpr float iconArea = 20000.0f;
}

ZRKPropertyKnob::ZRKPropertyKnob (ZRKProcessorInterface* processorInterface)
    : ZRKValueTreeControlBase (processorInterface),
      shadow (std::make_unique<ZRKComponentShadow> (processorInterface))
{
    addListener (this);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setSliderSnapsToMousePosition (false);
    // Sensitivity and rotary limits come from ZRKParameterKnob and the velocity values equal its
    // fine-drag settings, so both kinds of knob respond alike; a change there has to be repeated
    // in the next line.
    setMouseDragSensitivity (ZRKParameterKnob::dragSensitivity);
    setVelocityModeParameters (1.0, 1, 0.0, true, juce::ModifierKeys::shiftModifier);
    setRotaryParameters (ZRKParameterKnob::rotaryStart, ZRKParameterKnob::rotaryEnd, true);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    // An interval of 0 makes the range continuous, with no snapping to steps.
    setRange (0.0, 1.0, 0.0);
    // The drawing is cached as an image, so a new value shows only after a repaint; both value
    // handlers therefore call it.
    setBufferedToImage (true);
    shadow->setShadowPreset (shadowPreset);
    shadow->setTargetComponent (this);
    shadow->setShadowEnabled (true, false);
}

ZRKPropertyKnob::~ZRKPropertyKnob()
{
    removeListener (this);
}

void ZRKPropertyKnob::updateFromTree (const juce::Identifier&)
{
    const auto value = getBoundValue();
    // Both base classes have a setValue, so the calls are qualified: this one moves the slider,
    // the one in sliderValueChanged writes the property. A property without a value counts as 0.
    juce::Slider::setValue (value.isVoid() ? 0.0 : static_cast<double> (static_cast<float> (value)), juce::dontSendNotification);
    repaint();
}

void ZRKPropertyKnob::sliderValueChanged (juce::Slider*)
{
    if (! property.isNull())
        ZRKValueTreeControlBase::setValue (getValue());

    repaint();
}

void ZRKPropertyKnob::enablementChanged()
{
    juce::Slider::enablementChanged();
    ZRKDisabledOpacity::apply (*this);
}

void ZRKPropertyKnob::resized()
{
    outline.clear();
    outline.addEllipse (getLocalBounds().toFloat());
    // The shadow gets the same ellipse that paint fills, so it has to be handed over again after
    // each size change.
    shadow->setShadowPath (outline);
}

void ZRKPropertyKnob::mouseEnter (const juce::MouseEvent& event)
{
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    juce::Slider::mouseEnter (event);
}

void ZRKPropertyKnob::mouseExit (const juce::MouseEvent& event)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
    juce::Slider::mouseExit (event);
}

void ZRKPropertyKnob::paint (juce::Graphics& g)
{
    if (property.isNull())
        return;

    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    g.setGradientFill (juce::ColourGradient (juce::Colour (bodyTop), 0.0f, 0.0f, juce::Colour (bodyBottom), w, h, false));
    g.fillPath (outline);

    const auto value = getBoundValue();
    const auto v = value.isVoid() ? 0.0f : static_cast<float> (value);
    // The fill rises from the bottom edge: with h 40 and v 0.25, y is 30 and the lowest 10 pixels
    // are filled. At v 0 the clip is empty, at v 1 it covers the whole knob.
    const auto y = juce::roundToInt (h - v * h);

    {
        // Restores the clip at the end of the block; without it the ring and icon would be cut off
        // at the fill level.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (0, y, getWidth(), getHeight() - y);
        g.setColour (juce::Colour (fillColour));
        g.fillPath (outline);
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (ringTop), 0.0f, 0.0f, juce::Colour (ringBottom), w, h, false));
    // The inset applies on both sides, so a knob 40 pixels wide gets a ring 36 wide.
    g.drawEllipse (ringInset, ringInset, w - 2.0f * ringInset, h - 2.0f * ringInset, 1.0f);

    icon.setColour (juce::Colour (iconColour));
    icon.drawAt (g, juce::Rectangle<float> (iconArea, iconArea).withCentre ({ w / 2.0f, h / 2.0f }), juce::Justification::centred);
}
