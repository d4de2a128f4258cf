#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/foundation/ZRKSvgIcon.h"

class ZRKProcessorInterface;

/**
    The look of a ZRKDropdown: metrics of its bar, colours, text font and placement, the arrow
    buttons' style and icons, the popup's placement and the shadow, and the painting of the bar.
    A changed field takes effect when the dropdown applies the style again.
*/
class ZRKDropdownStyleBase
{
public:
    ZRKDropdownStyleBase();
    virtual ~ZRKDropdownStyleBase();

    /** Paints the bar: the pill body and edge, the dividers and the down arrow. */
    virtual void paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::Path& outline, bool hovered,
                        const juce::String& text, ZRKProcessorInterface* processorInterface);

    /** The icon drawn at the right of the bar. */
    ZRKSvgIcon downArrowIcon;

    /** x of the previous button and distance of the next button from the right edge; width of each. */
    int arrowInset = 5;
    int arrowWidth = 15;
    bool arrowsVisible = true;

    /** The popup's target area is moved by this much; its preferred direction (0 up, 1 down). */
    int popupOffsetX = 0;
    int popupOffsetY = 0;
    int popupDirection = 1;

    /** Arrow buttons' colours while off, off and hovered, on, on and hovered; off also tints the down arrow. */
    juce::Colour offColour, offOverColour, onColour, onOverColour;
    juce::Colour dividerColour;

    /** Text drawn in front of the selected item's text, and its colour. */
    juce::String prefixText;
    juce::Colour prefixColour;

    /** Extra inset of the combo box from the arrow buttons. */
    int textInset = 0;

    juce::Font font;
    int justification = juce::Justification::centred;
    juce::Colour textColour;

    bool dividersVisible = true;
    bool downArrowVisible = true;
    int downArrowWidth = 9;

    /** ZRKButton style of both arrow buttons. */
    int arrowButtonStyle;

    /** The chevron documents of the previous and next buttons and of the down arrow. */
    const char* previousIconSvg;
    size_t previousIconSize;
    const char* nextIconSvg;
    size_t nextIconSize;
    const char* downArrowSvg;
    size_t downArrowSize;

    /** The dropdown's component shadow and its preset. */
    bool shadowEnabled = true;
    int shadowPreset = 10;

    JUCE_DECLARE_NON_COPYABLE (ZRKDropdownStyleBase)
};
