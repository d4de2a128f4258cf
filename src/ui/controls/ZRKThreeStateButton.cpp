/*
 * Steps a value through three states and draws it as a coloured circle or a tinted icon. A press
 * reads getState, works out the next state and writes it to one place: the parameter if bound,
 * else the tree property, else the local field. Painting calls getState again instead of keeping a
 * copy, so the update callbacks need only ask for a repaint. That request matters because the
 * component is buffered to an image, which is reused until it is invalidated.
 */
#include "ui/controls/ZRKThreeStateButton.h"

#include "core/ZRKProcessorInterface.h"
#include "tables/ZRKPalette.h"

namespace
{
    constexpr int buttonSize = 24;
    constexpr int threeStateButtonShadowPreset = 20;

    /** How much the icon-only look darkens its tint while hovered. */
    constexpr float hoverDarkening = 0.4f;

    /** Half the side of the square the icon is centred in: far larger than any icon. */
    constexpr float iconAreaHalf = 10000.0f;

    // Divides each colour channel by 1.4 and drops the fraction, so 255 becomes 182; alpha is
    // kept.
    juce::Colour darkened (juce::Colour colour)
    {
        const auto factor = 1.0f / (1.0f + hoverDarkening);
        const auto scale = [factor] (juce::uint8 c) { return static_cast<juce::uint8> (static_cast<float> (c) * factor); };
        return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()), colour.getAlpha());
    }
}

ZRKThreeStateButton::ZRKThreeStateButton (ZRKProcessorInterface* processorInterfaceToUse)
    : ZRKComponent (processorInterfaceToUse),
      ZRKParameterControlBase (processorInterfaceToUse),
      ZRKValueTreeControlBase (processorInterfaceToUse)
{
    setBufferedToImage (true);
    shadow->setShadowEnabled (true, false);
    shadow->setShadowPreset (threeStateButtonShadowPreset);
    setSize (buttonSize, buttonSize);
    setOpaque (false);
    setRepaintsOnMouseActivity (true);
}

ZRKThreeStateButton::~ZRKThreeStateButton() = default;

// The parameter takes precedence over a tree property if both are bound, the same order mouseDown
// uses for writing. Plain values lose their fraction in the cast.
int ZRKThreeStateButton::getState()
{
    if (parameter != nullptr)
        return static_cast<int> (parameter->getPlainValue());

    if (! property.isNull())
        return static_cast<int> (getBoundValue());

    return state;
}

void ZRKThreeStateButton::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    // The fade calls below use this pointer unchecked, so fadeOnChange needs a processor interface
    // that is not null.
    auto* fader = ZRKParameterControlBase::processorInterface;

    if (fadeOnChange)
        fader->startFadeOut();

    const auto current = getState();
    // Steps 0, 1, 2 and back to 0; a current value above 2 also goes to 0.
    const auto next = current < numStates - 1 ? current + 1 : 0;

    if (parameter != nullptr)
    {
        // The host hears the change: the value is written with notification inside the gesture.
        parameter->beginChangeGesture();
        // The parameter takes a normalised value, so the state number goes through the mapping
        // first and is then clamped against a result just outside 0 to 1.
        parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, parameter->getSelectedMapping().toNormalised (next)));
        parameter->endChangeGesture();
    }
    else if (! property.isNull())
    {
        setValue (next);
    }
    else
    {
        // An unbound button has no update callback to redraw it, so it repaints here.
        state = next;
        repaint();
    }

    if (fadeOnChange)
        fader->startFadeIn();

    // Runs last, so a callback that calls getState on an unbound button sees the new state.
    if (onClick)
        onClick();
}

void ZRKThreeStateButton::resized()
{
    circlePath.clear();
    // Half a pixel of inset keeps the 1-pixel outline within the bounds: at 24 pixels the ellipse
    // spans 0.5 to 23.5 and its stroke 0 to 24.
    circlePath.addEllipse (0.5f, 0.5f, static_cast<float> (juce::jmax (getWidth() - 1, 0)), static_cast<float> (juce::jmax (getHeight() - 1, 0)));
    shadow->setShadowPath (circlePath);
}

void ZRKThreeStateButton::paint (juce::Graphics& g)
{
    const auto shownState = getState();
    const bool hovered = isMouseOver (false);

    // Both branches set the icon's colour, so they must run before the icon is drawn below.
    if (look == 0)
        _paintCircle (g, shownState, hovered);
    else
        _tintIcon (shownState, hovered);

    const auto centre = getLocalBounds().toFloat().getCentre();
    icon.drawAt (g, juce::Rectangle<float> (centre.x - iconAreaHalf, centre.y - iconAreaHalf, 2.0f * iconAreaHalf, 2.0f * iconAreaHalf),
                 juce::Justification::centred);
}

void ZRKThreeStateButton::_paintCircle (juce::Graphics& g, int shownState, bool hovered)
{
    // Guards the colour tables against a bound value outside 0 to 2; the circle is then left out
    // and the icon keeps its earlier colour.
    if (shownState < 0 || shownState >= numStates)
        return;

    const auto& p = ZRKPalette::get();
    const juce::Point<float> start (1.0f, 1.0f);
    const juce::Point<float> end (static_cast<float> (getWidth() - 2), static_cast<float> (getHeight() - 2));
    const juce::Colour fills[numStates][2] { { p.grey8, p.grey9 }, { p.blue3, p.purple2 }, { p.red1, p.orange1 } };
    const juce::Colour hoverOutlines[numStates] { p.purple2, p.purple1, p.red1 };

    g.setGradientFill (juce::ColourGradient (fills[shownState][0], start, fills[shownState][1], end, false));
    g.fillPath (circlePath);

    if (hovered)
        g.setColour (hoverOutlines[shownState]);
    else if (shownState == 0)
        g.setColour (p.grey10);
    else if (shownState == 1)
        g.setGradientFill (juce::ColourGradient (p.purple2, start, p.purple4, end, false));
    else
        g.setGradientFill (juce::ColourGradient (p.orange1, start, p.red1, end, false));

    g.strokePath (circlePath, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    icon.setColour (p.grey1);
}

void ZRKThreeStateButton::_tintIcon (int shownState, bool hovered)
{
    if (shownState < 0 || shownState >= numStates)
        return;

    const auto& p = ZRKPalette::get();
    const juce::Colour tints[numStates] { p.grey1, p.blue1, p.orange1 };
    const juce::Colour hoverTints[numStates] { p.grey3, darkened (p.blue1), darkened (p.orange1) };
    icon.setColour (hovered ? hoverTints[shownState] : tints[shownState]);
}

void ZRKThreeStateButton::updateFromParameter (float, float)
{
    repaint();
}

void ZRKThreeStateButton::updateFromTree (const juce::Identifier&)
{
    repaint();
}
