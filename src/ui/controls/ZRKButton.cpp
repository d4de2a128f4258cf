/*
 * Connects a JUCE button to a bound value and to an exchangeable paint style. A press flips the
 * toggle state, clicked writes it to the parameter or tree, and updates from either come back
 * through the two update methods without causing another click. Painting and resizing go to the
 * style, so one must be installed before either can run.
 */
#include "ui/controls/ZRKButton.h"

#include <cmath>

#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButtonStyleFactory.h"
#include "ui/controls/ZRKRingIcon.h"
#include "ui/foundation/ZRKDisabledOpacity.h"

ZRKButton::ZRKButton (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKParameterControlBase (processorInterfaceToUse),
      ZRKValueTreeControlBase (processorInterfaceToUse)
{
    setClickingTogglesState (true);
    setTriggeredOnMouseDown (true);
    setWantsKeyboardFocus (false);
    // Must precede resized, which dereferences the style.
    style = ZRKButtonStyleFactory::create (ZRKButtonStyle::neumorphicText, this);
    resized();
    repaint();
    // The drawing is cached as an image, so changes to the style's fields need a repaint to show.
    setBufferedToImage (true);
}

ZRKButton::~ZRKButton()
{
    // Destroys the style while the button it points to still has all its members.
    style.reset();
}

void ZRKButton::setStyle (int index)
{
    if (index == styleIndex)
        return;

    styleIndex = index;

    // The replacement starts with its own defaults; colours, icon or label set on the old style
    // are lost.
    if (auto newStyle = ZRKButtonStyleFactory::create (index, this))
        style = std::move (newStyle);

    resized();
    repaint();
}

void ZRKButton::applyRingIconStyle()
{
    setStyle (ZRKButtonStyle::flatSVG);
    auto& icon = style->icon;

    if (icon.svgData != ZRKRingIcon::svg || icon.svgSize != ZRKRingIcon::size)
    {
        icon.svgData = ZRKRingIcon::svg;
        icon.svgSize = ZRKRingIcon::size;
        icon.pending = true;
    }

    if (iconRotationOn != juce::MathConstants<float>::halfPi)
    {
        iconRotationOn = juce::MathConstants<float>::halfPi;
        // Passes the new angle to the icon now instead of at the next state change.
        buttonStateChanged();
    }

    const auto& p = ZRKPalette::get();
    style->offColour = p.purple2;
    style->offOverColour = p.purple1;
    style->onColour = p.yellow2;
    style->onOverColour = ZRKPalette::shade (p.yellow2, -1).withAlpha (p.yellow2.getAlpha());
}

void ZRKButton::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() && onRightClick)
    {
        onRightClick (event);
        return;
    }

    if (event.mods.isCtrlDown() && onCtrlClick)
    {
        onCtrlClick (event);
        return;
    }

    std::function<void()> setAside;

    // The click runs inside the base mouseDown, so onClick is emptied for that call. The second
    // press of a double click still toggles and writes the value.
    if (suppressOnClickOnMultiClick && event.getNumberOfClicks() >= 2)
        std::swap (setAside, onClick);

    // A click callback may delete the button, so onClick is restored only if it still exists.
    const juce::Component::SafePointer<ZRKButton> self (this);
    juce::TextButton::mouseDown (event);

    if (self != nullptr && setAside)
        onClick = std::move (setAside);
}

void ZRKButton::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (onDoubleClick)
        onDoubleClick (event);
}

void ZRKButton::enablementChanged()
{
    ZRKDisabledOpacity::apply (*this);
}

void ZRKButton::resized()
{
    if (style->hasFixedSize())
    {
        const auto previous = getBounds();
        const auto size = style->getFixedSize();
        // Keeps the centre: 40 by 40 at (0, 0) with a fixed 20 by 20 moves to (10, 10). setBounds
        // re-enters resized, where the bounds already match and the recursion ends.
        setBounds (previous.withSize (size.getWidth(), size.getHeight())
                           .withCentre ({ previous.getX() + previous.getWidth() / 2, previous.getY() + previous.getHeight() / 2 }));
    }

    style->resized();
}

void ZRKButton::clicked()
{
    // The write and onFadedClick both run between the two fade calls; fadeOnClick needs a
    // processor interface.
    if (fadeOnClick)
        ZRKParameterControlBase::processorInterface->startFadeOut();

    _writeToggleState();

    if (fadeOnClick)
    {
        if (onFadedClick)
            onFadedClick();

        ZRKParameterControlBase::processorInterface->startFadeIn();
    }
}

void ZRKButton::_writeToggleState()
{
    const bool value = getToggleState() != invertToggle;

    // A parameter takes precedence over a tree property; with neither, nothing is written.
    if (parameter != nullptr)
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value ? 1.0f : 0.0f);
        parameter->endChangeGesture();
    }
    else if (! property.isNull())
    {
        setValue (value);
    }
}

void ZRKButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    style->paint (g, isHighlighted, isDown);
}

void ZRKButton::buttonStateChanged()
{
    style->icon.rotation = getToggleState() ? iconRotationOn : iconRotationOff;
}

void ZRKButton::updateFromParameter (float, float plainValue)
{
    // NaN and any non-zero value, such as 0.5, count as on.
    const bool on = std::isnan (plainValue) || plainValue != 0.0f;
    setToggleState (on != invertToggle, juce::dontSendNotification);

    if (onToggleSynced)
        onToggleSynced();
}

void ZRKButton::parameterAttached()
{
    const auto& shortName = parameter->getDefinition().shortName;

    if (getButtonText() != shortName)
    {
        setButtonText (shortName);
        repaint();
    }
}

void ZRKButton::updateFromTree (const juce::Identifier&)
{
    // Here 1 alone means on, so 2 reads as off, unlike in updateFromParameter.
    const bool on = static_cast<int> (getBoundValue()) == 1;
    setToggleState (on != invertToggle, juce::dontSendNotification);

    if (onToggleSynced)
        onToggleSynced();
}
