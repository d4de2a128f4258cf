/*
 * Lays out the compact curve panel, whose editor and control bar exist only once buildForModulator
 * has run. Until then the rate controls are there but not bound to a curve, and the message
 * handler and the layout skip the missing parts. The bar holds a plain pointer to the editor, so
 * it is built after the editor and removed before it.
 */
#include "ui/modulation/ZRKClickableWavetableContainer_Small.h"

#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulatorSlot.h"
#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKCurveModelLookup.h"
#include "ui/modulation/ZRKCurveRateControls.h"

namespace
{
    /** Layout within the panel. */
    const juce::Point<int> clickableWavetableContainerSmallRatePosition { 10, 40 };
    const juce::Rectangle<int> clickableWavetableContainerSmallControlBarBounds { 115, 11, 259, 22 }, clickableWavetableContainerSmallEditorBounds { 115, 42, 259, 80 };
    constexpr int syncWidth = 82, syncHeight = 22, syncCentreY = 23;

    /** The corner sizes of the editor's plate and of its outline. */
    constexpr float plateCornerSize = 8.0f, outlineCornerSize = 7.0f;
}

ZRKClickableWavetableContainer_Small::ZRKClickableWavetableContainer_Small (ZRKProcessorInterface* processorInterface)
    : ZRKComponent (processorInterface),
      syncButton (processorInterface),
      rateKnob (processorInterface)
{
    ZRKCurveRateControls::setUp (syncButton, rateKnob);
    addAndMakeVisible (syncButton);
    addAndMakeVisible (rateKnob);

    // Just two messages are subscribed, so one comparison decides: closing the large window turns
    // the per-frame callback on, showing it turns it off.
    handler = [this] (const ZRKMessage* message)
    {
        if (editor != nullptr)
            editor->setCallVBlankCallback (message->name == "CLOSE_ENVELOPE_WINDOW");
    };
    subscribe ("SHOW_ENVELOPE_WINDOW");
    subscribe ("CLOSE_ENVELOPE_WINDOW");
}

ZRKClickableWavetableContainer_Small::~ZRKClickableWavetableContainer_Small()
{
    // The handler goes first, as it uses the editor; the bar goes before the editor it points to.
    handler = nullptr;
    controlBar.reset();
    editor.reset();
}

// Can be called again for another slot: the old bar is dropped before the assignment below
// destroys the editor it points to.
void ZRKClickableWavetableContainer_Small::buildForModulator (int slot)
{
    controlBar.reset();
    editor = std::make_unique<ZRKClickableWavetableComponent> (owner, ZRKCurveModelLookup::find (owner, slot), slot, false);
    addAndMakeVisible (*editor);

    ZRKCurveRateControls::bind (syncButton, rateKnob, slot);
    controlBar = std::make_unique<ZRKClickableWavetableControlBar_Small> (owner, editor.get());
    addAndMakeVisible (*controlBar);
    controlBar->setModulator (slot, ZRKModulatorSlot::toNodeId (slot));
    editor->gridVisible = false;
    // The new children have no bounds yet, and adding them does not trigger a layout.
    resized();
}

void ZRKClickableWavetableContainer_Small::paint (juce::Graphics& g)
{
    g.setColour (ZRKPalette::get().grey[9]);
    g.fillRoundedRectangle (clickableWavetableContainerSmallEditorBounds.toFloat(), plateCornerSize);
}

// Drawn after the children so that the editor can't cover the outline.
void ZRKClickableWavetableContainer_Small::paintOverChildren (juce::Graphics& g)
{
    g.setColour (ZRKPalette::get().grey[4]);
    g.drawRoundedRectangle (clickableWavetableContainerSmallEditorBounds.toFloat(), outlineCornerSize, 1.0f);
}

void ZRKClickableWavetableContainer_Small::resized()
{
    rateKnob.setTopLeftPosition (clickableWavetableContainerSmallRatePosition);
    // Uses the knob's bounds, so the knob is moved first. With a height of 22 around y = 23 the
    // button covers y 12 to 34 and ends above the knob at 40.
    syncButton.setBounds (juce::Rectangle<int> (syncWidth, syncHeight).withCentre ({ rateKnob.getBounds().getCentreX(), syncCentreY }));

    if (controlBar != nullptr)
        controlBar->setBounds (clickableWavetableContainerSmallControlBarBounds);

    if (editor != nullptr)
        editor->setBounds (clickableWavetableContainerSmallEditorBounds);
}
