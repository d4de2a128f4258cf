/*
 * Ties a rotary slider to a host parameter in both directions. The knob listens to its own slider
 * callbacks to pass user changes to the host, and takes host changes through the control base's
 * overrides without notification, so they are not sent back. The slider works in plain units of
 * the selected mapping and converts to 0..1 only when it writes to the parameter. The layer group
 * does the drawing and also dictates the slider style and, when it reports a width, the size.
 */
#include "ui/controls/ZRKParameterKnob.h"

#include "ui/controls/ZRKKnobContainer.h"
#include "ui/foundation/ZRKDisabledOpacity.h"

namespace
{
    /** Velocity (fine) dragging while Shift is held: sensitivity, threshold in pixels, offset. */
    constexpr double fineSensitivity = 1.0;
    constexpr int fineThreshold = 1;
    constexpr double fineOffset = 0.0;
}

float ZRKParameterKnob::angleForProportion (float proportion)
{
    // Proportion 0.5 gives 1.25π + 1.5π × 0.5 = 2π, which is 12 o'clock; proportions below 0 or
    // above 1 stop at the ends.
    return juce::jlimit (rotaryStart, rotaryEnd, rotaryStart + (rotaryEnd - rotaryStart) * proportion);
}

juce::Point<float> ZRKParameterKnob::pointOnCircle (juce::Point<float> centre, float radius, float angle)
{
    // Knob angles count from 12 o'clock but cos and sin from 3 o'clock, so a quarter turn is taken
    // off. Angle 0 becomes -π/2 and yields (centre.x, centre.y - radius), the top, since y grows
    // downwards.
    const auto a = angle - juce::MathConstants<float>::halfPi;
    return { centre.x + radius * std::cos (a), centre.y + radius * std::sin (a) };
}

ZRKParameterKnob::ZRKParameterKnob (ZRKProcessorInterface* processorInterfaceToUse, ZRKKnobContainer* owner)
    : ZRKParameterControlBase (processorInterfaceToUse),
      ownerContainer (owner)
{
    addListener (this);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setSliderSnapsToMousePosition (false);
    setMouseDragSensitivity (dragSensitivity);
    // This does not switch velocity mode on; the true and the modifier let Shift swap into it,
    // while a plain drag stays absolute.
    setVelocityModeParameters (fineSensitivity, fineThreshold, fineOffset, true, juce::ModifierKeys::shiftModifier);
    setRotaryParameters (rotaryStart, rotaryEnd, true);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
}

ZRKParameterKnob::~ZRKParameterKnob()
{
    removeListener (this);
    layerGroup.reset();
}

void ZRKParameterKnob::setLayerGroup (std::unique_ptr<ZRKKnobLayerGroupBase> group)
{
    // The assignment deletes the previous group, which thereby leaves the knob's children. Passing
    // null leaves the knob without a look.
    layerGroup = std::move (group);

    if (layerGroup == nullptr)
        return;

    addAndMakeVisible (layerGroup.get());

    if (layerGroup->getSliderStyle() != getSliderStyle())
        setSliderStyle (static_cast<juce::Slider::SliderStyle> (layerGroup->getSliderStyle()));

    _fitToGroup();
    // Needed when the fit changed nothing: without a size change resized is not called, and the
    // new group would keep empty bounds.
    layerGroup->setBounds (getLocalBounds());
}

int ZRKParameterKnob::getShownModulatorSlot() const
{
    return ownerContainer != nullptr ? ownerContainer->getModulationSlider().modulatorSlot : -1;
}

void ZRKParameterKnob::updateFromParameter (float, float plainValue)
{
    // The user's hand wins: while the knob is dragged, the parameter does not pull it away.
    if (isMouseButtonDown())
        return;

    setValue (plainValue, juce::dontSendNotification);
    _repaintLayers();
}

void ZRKParameterKnob::parameterAttached()
{
    mappingChanged();
}

void ZRKParameterKnob::mappingChanged()
{
    if (parameter == nullptr)
        return;

    const auto& mapping = parameter->getSelectedMapping();
    setName (parameter->getName (1024));
    // The range is set before the value, because the slider limits a value to its current range
    // and the old one could cut the new value off.
    setNormalisableRange (mapping.range);
    setDoubleClickReturnValue (true, mapping.defaultValue, juce::ModifierKeys::altModifier);
    setValue (parameter->getPlainValue(), juce::dontSendNotification);
}

void ZRKParameterKnob::modulationChanged()
{
    _repaintLayers();
}

void ZRKParameterKnob::enablementChanged()
{
    juce::Slider::enablementChanged();
    ZRKDisabledOpacity::apply (*this);
}

void ZRKParameterKnob::resized()
{
    _fitToGroup();

    if (layerGroup != nullptr)
        layerGroup->setBounds (getLocalBounds());
}

void ZRKParameterKnob::mouseDoubleClick (const juce::MouseEvent& event)
{
    const auto& mods = event.mods;

    if (! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isRightButtonDown()))
        juce::Slider::mouseDoubleClick (event);
}

void ZRKParameterKnob::mouseDown (const juce::MouseEvent& event)
{
    // The press, drag and release overrides apply the same test, so a right-button action is kept
    // from the slider as a whole.
    if (! event.mods.isRightButtonDown())
        juce::Slider::mouseDown (event);
}

void ZRKParameterKnob::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        juce::Slider::mouseDrag (event);
}

void ZRKParameterKnob::mouseUp (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        juce::Slider::mouseUp (event);
}

void ZRKParameterKnob::sliderValueChanged (juce::Slider*)
{
    if (isAttached && parameter != nullptr)
    {
        const auto& range = parameter->getSelectedMapping().range;
        // Converts the plain slider value to the host's scale: 70 in a linear range of 20 to 220
        // becomes 0.25. The clamp keeps rounding from leaving 0..1.
        parameter->setValueNotifyingHost (static_cast<float> (juce::jlimit (0.0, 1.0, range.convertTo0to1 (getValue()))));
    }

    _repaintLayers();
}

void ZRKParameterKnob::sliderDragStarted (juce::Slider*)
{
    if (isAttached && parameter != nullptr)
        parameter->beginChangeGesture();
}

void ZRKParameterKnob::sliderDragEnded (juce::Slider*)
{
    if (isAttached && parameter != nullptr)
    {
        parameter->endChangeGesture();
        // Host changes were ignored while the button was down, so the knob now takes up the value
        // the parameter really has.
        setValue (parameter->getPlainValue(), juce::dontSendNotification);
        _repaintLayers();
    }
}

void ZRKParameterKnob::_repaintLayers()
{
    if (layerGroup != nullptr)
        layerGroup->repaintAllLayers();
}

void ZRKParameterKnob::_fitToGroup()
{
    if (layerGroup == nullptr)
        return;

    const auto bounds = layerGroup->getKnobBounds();

    // A group that reports width 0 leaves the knob at the size it was given. The comparison also
    // ends the recursion: setSize calls resized, which comes back here and finds the sizes equal.
    if (bounds.getWidth() != 0 && (getWidth() != bounds.getWidth() || getHeight() != bounds.getHeight()))
        setSize (bounds.getWidth(), bounds.getHeight());
}
