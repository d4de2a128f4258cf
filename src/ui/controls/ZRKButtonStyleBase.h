#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/foundation/ZRKComponentShadow.h"
#include "ui/foundation/ZRKSvgIcon.h"

class ZRKButton;

/**
    The paint style of a ZRKButton: state colours, icons, font and shadow shared by every style,
    and the drawing that each subclass gives. A style lives exactly while its button has it
    installed. Message thread only.
*/
class ZRKButtonStyleBase
{
public:
    explicit ZRKButtonStyleBase (ZRKButton* owner);
    virtual ~ZRKButtonStyleBase();

    /** Draws the owning button in its present state. */
    virtual void paint (juce::Graphics& g, bool isHighlighted, bool isDown) = 0;

    /** The owner's size changed. */
    virtual void resized() {}

    /** True when the style forces the button's size to getFixedSize. */
    virtual bool hasFixedSize() { return false; }

    /** The size the style forces; empty when it forces none. */
    virtual juce::Rectangle<int> getFixedSize() { return {}; }

    /** A label drawn in front of the button text; styles without one ignore it. */
    virtual void setLabel (const juce::String& text, juce::Colour colour);

    /** The content colour of the owner's toggle state, read fresh, and the highlight. */
    juce::Colour getStateColour (bool isHighlighted) const;

    /** Content colour while off, off under the mouse, on, and on under the mouse. */
    juce::Colour offColour, offOverColour, onColour, onOverColour;

    /** The style's icon, and a second icon for styles that change it with the state. */
    ZRKSvgIcon icon, secondIcon;

    /** The button that owns the style. */
    ZRKButton* const owner;

    /** Font and placement of the text for the styles that draw it with these. */
    juce::Font font;
    juce::Justification justification { juce::Justification::centred };

    /** The button's drop shadow; off until a style switches it on. */
    std::unique_ptr<ZRKComponentShadow> shadow;

    /** Draw sharps and flats of the text with the accidental typeface. */
    bool useAccidentalGlyphs = false;

    /** Corner radius for styles that draw rounded rectangles. */
    float cornerRadius = 0.0f;

protected:
    /** Attaches the shadow to the owner and switches it on with a preset (hidden while disabled). */
    void _enableShadow (int preset);

    /** Attaches the shadow to the owner and switches it off. */
    void _attachDisabledShadow();

    /** Sets the four state colours: off, off-over, on, on-over. */
    void _setColours (juce::Colour off, juce::Colour offOver, juce::Colour on, juce::Colour onOver);

    /** The owner's size. */
    int _width() const;
    int _height() const;

    /** Draws the owner's text in a colour and font, centred in the owner with an ellipsis. */
    void _drawCentredText (juce::Graphics& g, juce::Colour colour, const juce::Font& textFont) const;

    /** Draws an icon at its natural size centred on a point. */
    static void _drawIconCentredOn (juce::Graphics& g, ZRKSvgIcon& iconToDraw, juce::Point<float> centre);

    /** The owner's centre, (w × 0.5, h × 0.5). */
    juce::Point<float> _centre() const;

    JUCE_DECLARE_NON_COPYABLE (ZRKButtonStyleBase)
};
