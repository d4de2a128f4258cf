#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKProcessorAccess.h"

/**
    Which modulators have a quick view and whose quick view is showing. The main view fills the
    slot list when it is built; the modulation tab sets the showing slot.
*/
class ZRKModulatorQuickViewState : private ZRKProcessorAccess
{
public:
    explicit ZRKModulatorQuickViewState (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    /**
        Switches a quick view that is showing to the modulator of the connection (parameter, slot)
        by posting "SHOW_MODULATOR_QUICK_VIEW"; never opens one, and ignores a connection that does
        not exist, a modulator without a quick view, the one already showing and a parameter of
        the showing modulator itself.
    */
    void requestModulatorQuickView (int parameterIndex, int slot);

    /** Slots that have a quick view. */
    juce::Array<int> quickViewSlots;

    /** The slot whose quick view is showing; -1 none. */
    int shownQuickViewSlot = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulatorQuickViewState)
};
