#pragma once

#include "core/ZRKProcessorAccess.h"
#include "core/ZRKSafeListenerList.h"

/**
    Which modulator the editor's views emphasise: one highlighted for the moment (under the
    pointer), the last one shown, one selected by the user and a default. Lives in the processor,
    so it survives the editor; listeners hear every change on the message thread.
*/
class ZRKModulationHighlightState : private ZRKProcessorAccess
{
public:
    /** Hears changes of the highlight; registers itself with the instance's highlight state. */
    class Listener
    {
    public:
        explicit Listener (ZRKProcessorInterface* processorInterface);
        virtual ~Listener();

        virtual void modulationHighlightStateChanged() = 0;

    private:
        ZRKProcessorInterface* processor;

        JUCE_DECLARE_NON_COPYABLE (Listener)
    };

    explicit ZRKModulationHighlightState (ZRKProcessorInterface* processorInterface);

    /** Highlights a modulator that has connections (and shows it); anything else is ignored. */
    void setHighlightedModulator (int slot);

    /** Ends the highlight of that slot; the shown slot stays. */
    void unhighlightModulator (int slot);

    /** The slot to fall back to; always notifies. */
    void setDefaultModToHighlight (int slot);

    /** No highlight, the default slot shown: the state after a preset load. */
    void resetToDefaultHighlight();

    /** Selects (and highlights) a slot, as after a connection to it was made. */
    void setSelectedModulator (int slot);

    void resetSelectedModulator();

    /** After a connection of the slot went: forgets the slot as highlighted or shown once it has no connections left. */
    void sanitizeModulationHighlightState (int slot);

    /**
        The slot whose connections are drawn emphasised: the highlighted one while it has
        connections, else the selected one, else the shown one while it has connections, else the default.
    */
    int getEffectiveHighlightedModulator() const;

    /** Whether the modulator's node sends its output anywhere. */
    bool modulatorHasConnections (int slot) const;

    int getHighlightedModulator() const noexcept { return highlightedModulator; }
    int getShownModulator() const noexcept { return shownModulator; }
    int getSelectedModulator() const noexcept { return selectedModulator; }
    int getDefaultModToHighlight() const noexcept { return defaultModToHighlight; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    void _notify();

    int highlightedModulator = -1;
    int shownModulator = -1;
    int selectedModulator = -1;
    int defaultModToHighlight = -1;
    ZRKSafeListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationHighlightState)
};
