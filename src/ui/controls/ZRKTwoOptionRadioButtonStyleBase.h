#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/foundation/ZRKShadowPainter.h"

class ZRKTwoOptionRadioButton;

/**
    The look of a ZRKTwoOptionRadioButton: a dark track, a raised thumb behind the selected option
    and the two option texts, side by side or one above the other.
*/
class ZRKTwoOptionRadioButtonStyleBase
{
public:
    /** Builds a gradient from p1 to p2 with an opacity at each end. */
    using GradientBuilder = juce::ColourGradient (*) (juce::Point<int> p1, juce::Point<int> p2, float opacity1, float opacity2, bool radial);

    /** The blue-to-purple thumb fill and the purple thumb outline. */
    static juce::ColourGradient thumbGradientBuilder (juce::Point<int>, juce::Point<int>, float, float, bool);
    static juce::ColourGradient outlineGradientBuilder (juce::Point<int>, juce::Point<int>, float, float, bool);

    explicit ZRKTwoOptionRadioButtonStyleBase (ZRKTwoOptionRadioButton* owner);
    virtual ~ZRKTwoOptionRadioButtonStyleBase();

    /** Paints the track, the thumb behind the selected option and both texts. */
    virtual void paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::Path& background,
                        const juce::String& firstText, const juce::String& secondText);

    ZRKTwoOptionRadioButton* const owner;
    juce::Colour backgroundColour;
    GradientBuilder outlineGradient = nullptr;
    GradientBuilder thumbGradient = nullptr;
    juce::Colour outlineColour, thumbColour, textColour, selectedTextColour;
    juce::Font font;
    int justification = juce::Justification::centred;
    bool vertical = false;
    bool stackedLetters = false;

    /** Share of the first option in the length. */
    float split = 0.5f;
    float cornerRadius = 10.0f;

    /** Gap between track and option rectangles, and again between option rectangle and thumb. */
    float inset = 1.0f;
    float outlineThickness = 0.5f;
    int thumbShadowPreset = 18;
    int backgroundShadowPreset = 2;
    ZRKShadowPainter thumbShadow, backgroundShadow;

protected:
    /** Sets the thumb's gradients and text colours of the gradient styles. */
    void _useGradients (bool isVertical, juce::Colour unselectedText);

private:
    void _drawText (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, bool selected) const;

    JUCE_DECLARE_NON_COPYABLE (ZRKTwoOptionRadioButtonStyleBase)
};
