#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "modulation/ZRKModulationMatrixState.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The "Matrix" tab button: opens the global modulation matrix with itself as the anchor and
    closes it again. It forgets that it opened the matrix whenever anyone closes the matrix or
    another control takes the selection over.
*/
class ZRKModMatrixButton : public ZRKComponent,
                           public ZRKModulationMatrixState::Listener,
                           public juce::SettableTooltipClient
{
public:
    /** Which corners of the outline are rounded. */
    struct Corners
    {
        bool topLeft = true, topRight = true, bottomLeft = true, bottomRight = true;
    };

    explicit ZRKModMatrixButton (ZRKProcessorInterface* processorInterface);
    ~ZRKModMatrixButton() override;

    /** The outline of a rectangle with the button's corners: pixel-centred, clockwise from the top left. */
    juce::Path buildOutline (juce::Rectangle<float> area) const;

    bool isOpen() const noexcept { return open; }

    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void selectedModulatorChanged() override;
    void selectedParameterChanged() override;

    /** Outline colour used when customColour is set (and the button is neither hovered nor open). */
    juce::Colour outlineColour;
    bool customColour = false;

    /** The label is turned a quarter turn. */
    bool vertical = true;

    Corners corners;

    static constexpr int shadowPreset = 19;

private:
    void _followSelection();
    juce::Rectangle<float> _anchorInView();

    juce::Path outline;
    bool open = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModMatrixButton)
};
