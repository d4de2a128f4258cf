/*
 * Edits one modulation depth between -1 and 1 through a slider, a painted layer and an editable
 * label. The slider keeps the plain depth; the display range and the two converters only change
 * how the label shows and reads it. A drag arrives in sliderValueChanged, which hands a bound
 * depth to the value tree base and posts a preview, while tree changes arrive in updateFromTree,
 * which moves the slider silently. Hovering begins and ends the preview and highlights the
 * modulator.
 */
#include "ui/modulation/ZRKModMatrixPropertySlider.h"

#include "core/ZRKMessageManager.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKTextToValue.h"
#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"

namespace
{
    /** The knobs show a previewed depth in the modulation-depth display mode. */
    constexpr int depthPreviewMode = 2;

    /** Shadow preset of the thumb. */
    constexpr int thumbShadowPreset = 18;

    /** The label's place: a quarter in from the left, half the width, below the track. */
    constexpr int labelTop = 18, labelHeight = 12;

    constexpr float thumbWidth = 6.0f, thumbHeight = 14.0f, thumbCorner = 1.0f;
    constexpr float gripX = 2.5f, gripDotSize = 1.0f;
    constexpr float gripDotYs[] { 2.0f, 4.25f, 6.5f, 8.75f, 11.0f };

    /** A converter called as both functions of the display. */
    template <typename Converter>
    void useConverter (const Converter& converter, std::function<float (const juce::String&)>& toValue,
                       std::function<juce::String (float, bool)>& toText)
    {
        // Each function holds its own copy of the converter, so the temporary passed in may go
        // away after the call.
        toValue = [converter] (const juce::String& text) { return converter (text); };
        toText = [converter] (float value, bool withUnit) { return converter (value, withUnit); };
    }
}

//==============================================================================
ZRKModMatrixPropertySlider::SliderLayer::SliderLayer (ZRKProcessorInterface* processorInterface, ZRKModMatrixPropertySlider& ownerSlider)
    : ZRKComponent (processorInterface), owner (ownerSlider)
{
    thumbShadow.setPreset (thumbShadowPreset);
    // The layer covers the whole slider, so it must let the mouse through for the slider to be
    // hovered and dragged.
    setInterceptsMouseClicks (false, false);
}

void ZRKModMatrixPropertySlider::SliderLayer::paint (juce::Graphics& g)
{
    const auto& palette = ZRKPalette::get();
    const auto value = static_cast<float> (owner.getValue());
    const auto corner = track.getHeight() / 2.0f;

    g.setColour (palette.grey10);
    g.fillRoundedRectangle (track, corner);

    float barWidth, barX;

    // Example on a track 100 wide at value 0.5: the bipolar bar runs from 25 to 75 around the
    // centre, the other from 50 to 75. Both put the thumb at 75, and at -0.5 both put it at 25.
    if (bipolar)
    {
        barWidth = std::abs (track.getWidth() * value);
        barX = track.getCentreX() - barWidth / 2.0f;
    }
    else
    {
        const auto half = track.getWidth() / 2.0f;
        barWidth = std::abs (half * value);
        barX = value >= 0.0f ? track.getX() + half : track.getX() + half - barWidth;
    }

    const bool enabled = owner.isEnabled();
    g.setColour (enabled ? palette.purple2 : palette.grey5);
    g.fillRoundedRectangle ({ barX, track.getY(), barWidth, track.getHeight() }, corner);

    const juce::Rectangle<float> thumb ((value < 0.0f ? barX : barX + barWidth) - thumbWidth / 2.0f,
                                        track.getCentreY() - thumbHeight / 2.0f, thumbWidth, thumbHeight);

    if (enabled)
    {
        juce::Path outline;
        outline.addRoundedRectangle (thumb, thumbCorner);
        thumbShadow.drawForPath (g, getLocalBounds(), outline);
    }

    g.setColour (palette.grey5);
    g.fillRoundedRectangle (thumb, thumbCorner);
    g.setColour (palette.grey8);
    g.fillRect (thumb.getX() + 1.0f, thumb.getY(), thumbWidth - 2.0f, thumbHeight);
    g.setColour (palette.grey5);

    for (const auto y : gripDotYs)
        g.fillRect (thumb.getX() + gripX, thumb.getY() + y, gripDotSize, gripDotSize);
}

//==============================================================================
ZRKModMatrixPropertySlider::ZRKModMatrixPropertySlider (ZRKProcessorInterface* processorInterface)
    : ZRKValueTreeControlBase (processorInterface),
      valueLayer (processorInterface, *this),
      valueLabel (processorInterface)
{
    addAndMakeVisible (valueLayer);

    valueLabel.setFont (ZRKFonts::get().ui10);
    valueLabel.setColour (juce::Label::textColourId, ZRKPalette::get().grey2);
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setEditable (true, false, false);
    // The label's refreshes in this class pass dontSendNotification, so they don't come back
    // through here as typed text.
    valueLabel.onTextChange = [this] { _textEntered(); };
    valueLabel.onEditorShow = [this]
    {
        if (auto* editor = valueLabel.getCurrentTextEditor())
            editor->setJustification (valueLabel.getJustificationType());
    };
    addAndMakeVisible (valueLabel);

    defaultRange = juce::NormalisableRange<double> (-1.0, 1.0);
    defaultRange.symmetricSkew = true;

    addListener (this);
    setSize (defaultWidth, defaultHeight);

    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // With snapping off, a plain press leaves the value alone and a drag moves it relative to its
    // start, dragPixelsForFullRange pixels covering the whole range.
    setSliderSnapsToMousePosition (false);
    setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    setMouseDragSensitivity (dragPixelsForFullRange);
    setVelocityModeParameters (1.0, 1, 0.0, true, juce::ModifierKeys::shiftModifier);
    // With the wheel off, wheel moves go on to the parent, so scrolling over the slider doesn't
    // change a depth.
    setScrollWheelEnabled (false);
    setNormalisableRange (defaultRange);

    setDefaultDisplay();
}

ZRKModMatrixPropertySlider::~ZRKModMatrixPropertySlider()
{
    removeListener (this);
}

// A depth has one fixed size in the target's units only where a skew of 1 makes equal steps equal
// everywhere. Type names must match exactly, and an index outside the array, -1 included, is
// refused.
bool ZRKModMatrixPropertySlider::isMappingDisplayable (int mappingIndex, const juce::Array<ZRKParameterMapping>& mappings)
{
    if (! juce::isPositiveAndBelow (mappingIndex, mappings.size()))
        return false;

    const auto& mapping = mappings.getReference (mappingIndex);
    return mapping.skew == 1.0f
           && juce::StringArray { "Generic", "GenericSigned", "Decibel", "DecibelNoSilence", "Degrees" }.contains (mapping.typeName);
}

void ZRKModMatrixPropertySlider::setDisplayFromMapping (int mappingIndex, const juce::Array<ZRKParameterMapping>& mappings)
{
    if (! isMappingDisplayable (mappingIndex, mappings))
    {
        setDefaultDisplay();
        return;
    }

    const auto& mapping = mappings.getReference (mappingIndex);
    // A depth can push either way, so the range covers the span in both directions: a mapping from
    // -12 to 12 spans 24 and gives -24 to 24, where a depth of 0.5 stands for 12.
    const auto span = static_cast<double> (mapping.end - mapping.start);
    juce::NormalisableRange<double> range (-span, span);
    range.symmetricSkew = true;

    std::function<float (const juce::String&)> toValue;
    std::function<juce::String (float, bool)> toText;

    // isMappingDisplayable has let only its listed type names through, so the prefixes cover both
    // Generic and both Decibel kinds, and what is left is Degrees.
    if (mapping.typeName.startsWith ("Generic"))
        useConverter (ZRKTextToValue_GenericSigned (range), toValue, toText);
    else if (mapping.typeName.startsWith ("Decibel"))
        useConverter (ZRKTextToValue_DecibelNoSilence (range), toValue, toText);
    else
        useConverter (ZRKTextToValue_Degrees (range), toValue, toText);

    _applyDisplay (range, std::move (toValue), std::move (toText));
}

void ZRKModMatrixPropertySlider::setDefaultDisplay()
{
    std::function<float (const juce::String&)> toValue;
    std::function<juce::String (float, bool)> toText;
    useConverter (ZRKTextToValue_Percent (defaultRange), toValue, toText);
    _applyDisplay (defaultRange, std::move (toValue), std::move (toText));
}

juce::String ZRKModMatrixPropertySlider::getShownText() const
{
    return valueToText ? valueToText (static_cast<float> (getValue() * _displayScale()), true) : valueLabel.getText();
}

void ZRKModMatrixPropertySlider::mouseEnter (const juce::MouseEvent& event)
{
    juce::Slider::mouseEnter (event);

    // Passing this check also means getOwner() isn't null, which the lines below rely on.
    if (! _announces())
        return;

    _postPreview ("BEGIN_CUSTOM_MOD_CHANGES", getValue());

    if (auto* manager = getOwner()->getModulationManager())
        manager->getHighlightState().setHighlightedModulator (connectionSlot);
}

void ZRKModMatrixPropertySlider::mouseExit (const juce::MouseEvent& event)
{
    juce::Slider::mouseExit (event);

    if (! _announces())
        return;

    if (auto* bus = getOwner()->getMessageManager())
        bus->postMessage ("END_CUSTOM_MOD_CHANGES", {}, {}, {}, {});

    if (auto* manager = getOwner()->getModulationManager())
        manager->getHighlightState().unhighlightModulator (connectionSlot);
}

void ZRKModMatrixPropertySlider::resized()
{
    valueLayer.setBounds (getLocalBounds());
    valueLabel.setBounds (getWidth() / 4, labelTop, getWidth() / 2, labelHeight);
}

void ZRKModMatrixPropertySlider::updateFromTree (const juce::Identifier& changedProperty)
{
    if (changedProperty != property)
        return;

    // Clamped to the slider's range, and silent so that sliderValueChanged isn't called and the
    // value isn't written straight back to the tree.
    juce::Slider::setValue (juce::jlimit (-1.0, 1.0, static_cast<double> (getBoundValue())), juce::dontSendNotification);
    valueLabel.setText (getShownText(), juce::dontSendNotification);
    valueLayer.repaint();
}

void ZRKModMatrixPropertySlider::sliderValueChanged (juce::Slider*)
{
    // An unbound slider only refreshes its drawing and label. A negative slot means there is no
    // connection to preview.
    if (_isBound())
    {
        ZRKValueTreeControlBase::setValue (juce::var (getValue()));

        if (connectionSlot >= 0)
            _postPreview ("CUSTOM_MOD_CHANGED", getValue());
    }

    valueLayer.repaint();
    valueLabel.setText (getShownText(), juce::dontSendNotification);
}

void ZRKModMatrixPropertySlider::_applyDisplay (juce::NormalisableRange<double> range, std::function<float (const juce::String&)> toValue,
                                                std::function<juce::String (float, bool)> toText)
{
    displayRange = range;
    textToValue = std::move (toValue);
    valueToText = std::move (toText);
    // The label comes last, since getShownText reads the range and converter just stored.
    valueLabel.setText (getShownText(), juce::dontSendNotification);
}

void ZRKModMatrixPropertySlider::_textEntered()
{
    if (! textToValue)
        return;

    // Turns the typed amount back into a depth: with a scale of 24, an amount of 6 becomes 0.25,
    // and 48 becomes 2, which is then clamped to 1.
    const auto typed = static_cast<double> (textToValue (valueLabel.getText())) / _displayScale();
    // Raising the upper limit to at least the minimum keeps the limits ordered, as jlimit
    // requires.
    const auto value = juce::jlimit (getMinimum(), juce::jmax (getMaximum(), getMinimum()), typed);

    if (_isBound())
        ZRKValueTreeControlBase::setValue (juce::var (value));
    else
        juce::Slider::setValue (value, juce::sendNotificationAsync);
}

double ZRKModMatrixPropertySlider::_displayScale() const noexcept
{
    // The larger end is the amount shown at full depth: 1 for the default range, 24 for -24 to 24.
    return juce::jmax (displayRange.end, displayRange.start);
}

bool ZRKModMatrixPropertySlider::_announces() const
{
    // isEnabled is false as well when a parent is disabled.
    return connectionSlot >= 0 && getOwner() != nullptr && isEnabled();
}

void ZRKModMatrixPropertySlider::_postPreview (const char* name, const juce::var& value)
{
    // The begin and change messages share this payload; without an owner or message manager
    // nothing is posted.
    if (auto* bus = getOwner() != nullptr ? getOwner()->getMessageManager() : nullptr)
        bus->postMessage (name, connectionSlot, value, depthPreviewMode, connectionParameter);
}
