/*
 * Connects a JUCE toggle button to a parameter or tree property and leaves its drawing to a
 * replaceable style object. A click flips the toggle state first, then the button, listening to
 * itself, writes that state out in buttonClicked. Changes from outside travel the other way
 * through the update callbacks, which set the toggle state without notification so that they are
 * not written back.
 */
#include "ui/controls/ZRKTwoOptionRadioButton.h"

#include "core/ZRKProcessorInterface.h"
#include "ui/controls/ZRKTORB_Horizontal.h"
#include "ui/controls/ZRKTORB_HorizontalGreyFill.h"
#include "ui/controls/ZRKTORB_HorizontalPresetPopup.h"
#include "ui/controls/ZRKTORB_VerticalText.h"
#include "ui/foundation/ZRKDisabledOpacity.h"

namespace
{
    // Index 0 has no entry here: it and any unknown index select the plain vertical style through
    // the default case.
    enum StyleIndex
    {
        verticalText = 1,
        horizontal = 2,
        horizontalGreyFill = 3,
        horizontalPresetPopup = 4
    };
}

ZRKTwoOptionRadioButton::ZRKTwoOptionRadioButton (ZRKProcessorInterface* processorInterfaceToUse)
    : juce::Button ("Button"),
      ZRKParameterControlBase (processorInterfaceToUse),
      ZRKValueTreeControlBase (processorInterfaceToUse),
      style (std::make_unique<ZRKTORB_Vertical> (this))
{
    setBufferedToImage (true);
    addListener (this);
    // JUCE flips the state before it tells listeners, so buttonClicked can read the new choice
    // from getToggleState.
    setClickingTogglesState (true);
    setWantsKeyboardFocus (false);
    repaint();
}

ZRKTwoOptionRadioButton::~ZRKTwoOptionRadioButton()
{
    removeListener (this);
}

// Each call builds a new style object, so colours, split or other fields changed on the previous
// one are lost and must be set again.
void ZRKTwoOptionRadioButton::setStyle (int index)
{
    styleIndex = index;

    switch (index)
    {
        case verticalText:          style = std::make_unique<ZRKTORB_VerticalText> (this); break;
        case horizontal:            style = std::make_unique<ZRKTORB_Horizontal> (this); break;
        case horizontalGreyFill:    style = std::make_unique<ZRKTORB_HorizontalGreyFill> (this); break;
        case horizontalPresetPopup: style = std::make_unique<ZRKTORB_HorizontalPresetPopup> (this); break;
        default:                    style = std::make_unique<ZRKTORB_Vertical> (this); break;
    }
}

void ZRKTwoOptionRadioButton::setOptionTexts (const juce::String& first, const juce::String& second)
{
    firstOptionText = first;
    secondOptionText = second;
}

void ZRKTwoOptionRadioButton::paintButton (juce::Graphics& g, bool, bool)
{
    // The outline is built here with the style's own radius, and the style then uses this one path
    // for its background.
    juce::Path background;
    const auto r = style->cornerRadius;
    background.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (getWidth()), static_cast<float> (getHeight()), r, r, true, true, true, true);
    style->paint (g, getLocalBounds(), background, firstOptionText, secondOptionText);
}

void ZRKTwoOptionRadioButton::enablementChanged()
{
    ZRKDisabledOpacity::apply (*this);
}

void ZRKTwoOptionRadioButton::updateFromParameter (float, float plainValue)
{
    // Any plain value other than zero selects the second option, so 0.5 counts as on.
    setToggleState (plainValue != 0.0f, juce::dontSendNotification);
}

void ZRKTwoOptionRadioButton::updateFromTree (const juce::Identifier&)
{
    setToggleState (static_cast<bool> (getBoundValue()), juce::dontSendNotification);
}

void ZRKTwoOptionRadioButton::buttonClicked (juce::Button*)
{
    auto* processor = ZRKParameterControlBase::processorInterface;

    if (fadeOnChange)
        processor->startFadeOut();

    if (parameter != nullptr)
    {
        // The host hears the change: the value is written with notification inside the gesture.
        parameter->beginChangeGesture();
        // The two options map to the ends of the normalised range, so no conversion through the
        // parameter's mapping is needed.
        parameter->setValueNotifyingHost (getToggleState() ? 1.0f : 0.0f);
        parameter->endChangeGesture();
    }
    else if (! property.isNull())
    {
        setValue (getToggleState());
    }

    if (fadeOnChange)
        processor->startFadeIn();
}
