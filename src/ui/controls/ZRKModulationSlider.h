#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "modulation/ZRKModulationHighlightState.h"
#include "ui/foundation/ZRKValueTreeControlBase.h"

class ZRKKnobContainer;

/**
    The small ring beside a knob that shows and edits one modulation connection (the container's
    parameter modulated from one slot): a relative drag edits the amount, or the depth range when
    a second modulator drives the connection's depth (Shift then edits the amount); Shift+Alt
    toggles the polarity; a double click zeroes amount and range; Alt-double-click removes the
    connection; the right-click menu edits polarity, bypass and depth modulation; dropping a
    modulation source adds depth modulation. The slider's own value rests at 0. Message thread only.
*/
class ZRKModulationSlider : public juce::Slider,
                            public ZRKValueTreeControlBase,
                            public juce::DragAndDropTarget,
                            private ZRKModulationHighlightState::Listener
{
public:
    /** Menu ids. */
    enum MenuItem
    {
        setBipolarItem = 1,
        setUnipolarItem = 2,
        setBypassedItem = 3,
        setActiveItem = 4,
        viewInMatrixItem = 5,
        removeItem = 6,
        removeDepthItem = 7,
        showModulatorPanelItem = 8,
        showDepthPanelItem = 9,
        firstAddDepthItem = 10
    };

    /** The text that opens a modulation source's drag description. */
    static constexpr const char* dragDescriptionTag = "modulation source";

    /** Thumb colour while its slot is the effective highlighted modulator, and otherwise. */
    static constexpr juce::uint32 highlightedThumbColour = 0xfff2f2f5;
    static constexpr juce::uint32 thumbColour = 0xffa6aec0;

    ZRKModulationSlider (ZRKProcessorInterface* processorInterface, ZRKKnobContainer* container);
    ~ZRKModulationSlider() override;

    /** The slot to highlight while the pointer is over the slider. */
    int getHighlightTarget();

    /** Whether a slot may become the depth source of the connection. */
    bool canAcceptDepthModulationFrom (int slot);

    /** Paints one ring: track arc, value arc from 12 o'clock (or centred when bipolar) and a thumb line. */
    static void drawModulationRing (juce::Graphics& g, juce::Rectangle<float> area, float proportion, float thickness, bool bipolar,
                                    juce::Colour track, juce::Colour value, juce::Colour thumb);

    /** Carries out a menu choice (0 does nothing); the menu's callback calls it. */
    void handleMenuResult (int result);

    /** The menu as it would show now. */
    juce::PopupMenu buildMenu();

    void updateFromTree (const juce::Identifier&) override {}

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void startedDragging() override;
    void valueChanged() override;
    void stoppedDragging() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    /** The connection's modulator slot, -1 while unbound. */
    int modulatorSlot = -1;

    /** The container's parameter, -1 while unbound. */
    int parameterIndex = -1;

    float dragStartValue = 0.0f, depthRangeAtDragStart = 0.0f, amountAtDragStart = 0.0f;
    bool dragging = false, menuOpen = false, shiftHeld = false, highlighted = false;

    ZRKKnobContainer* const ownerContainer;

private:
    void modulationHighlightStateChanged() override;

    bool _hasDepthModulation();
    int _depthSourceSlot();
    juce::var _getProperty (int kind);
    void _setProperty (int kind, const juce::var& value);
    void _highlight (int slot);
    void _unhighlight (int slot);
    void _showMenu (juce::Point<int> screenPosition);

    int menuHighlightSlot = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationSlider)
};
