#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "modulation/ZRKModulationHighlightState.h"
#include "ui/foundation/ZRKComponent.h"

/**
    The round handle of one modulator: dragged onto a knob or slider it connects the modulator to
    that control's parameter (the knob decides whether it accepts). It shows a left-right arrow at
    rest and an up-down arrow under the mouse and while a drag runs; its dot takes the
    modulator's connection colour, emphasised while the modulator is the highlighted one.
*/
class ZRKModulationDragSource : public ZRKComponent,
                                public ZRKModulationHighlightState::Listener,
                                public juce::SettableTooltipClient
{
public:
    explicit ZRKModulationDragSource (ZRKProcessorInterface* processorInterface);
    ~ZRKModulationDragSource() override;

    /** Sets the dragged modulator; the drag description becomes ["modulation source", slot]. */
    void setModulatorSlot (int slot);

    int getModulatorSlot() const noexcept { return slot; }
    const juce::var& getDragDescription() const noexcept { return dragDescription; }
    bool isDragging() const noexcept { return dragging; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void modulationHighlightStateChanged() override;

    /** Colour of the arrow glyph. */
    juce::Colour glyphColour;

    /** Side of a centred square dot when positive; otherwise the dot fills the handle. */
    float dotSize = -1.0f;

    /** The handle's looks: a plain coloured dot, or a dot set in a grey ring. */
    enum Look
    {
        plainLook = 0,
        ringedLook = 1
    };

    /** The handle's look; plain unless a view asks for the ring. */
    int look = plainLook;

    /** Switches the handle's drop shadow (on from the start, also while disabled) on or off. */
    void setDropShadowShown (bool shown);

    /**
        The drag image: its pixels per on-screen pixel of the handle (the snapshot is taken at this
        times the window scale, so it shows at the handle's on-screen size), and the opacity it keeps.
    */
    static constexpr float dragImageScale = 2.0f, dragImageOpacity = 0.667f;

    /** The drag image for a window scale: the handle's snapshot, with a clear margin below scale 1 (see mouseDown). */
    juce::Image createDragImage (double windowScale);

private:
    juce::Rectangle<float> _dotArea() const;
    void _paintRing (juce::Graphics& g, juce::Colour dotColour);
    bool _isEffectiveHighlight();
    void _handleMessage (const ZRKMessage& message);

    int slot = -1;
    juce::Path dotPath;
    juce::var dragDescription;
    bool dragging = false;
    bool highlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationDragSource)
};
