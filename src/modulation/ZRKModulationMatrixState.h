#pragma once

#include <juce_graphics/juce_graphics.h>

#include "core/ZRKProcessorAccess.h"
#include "core/ZRKSafeListenerList.h"

/**
    What the modulation matrix has selected (a modulator, a parameter or the whole matrix) with
    the on-screen bounds and outline of the selection, and its two list filters, which exclude
    each other. Lives in the processor, so it survives the editor; listeners hear every change on
    the message thread.
*/
class ZRKModulationMatrixState : private ZRKProcessorAccess
{
public:
    /** Hears selection and filter changes; registers itself with the instance's matrix state. */
    class Listener
    {
    public:
        explicit Listener (ZRKProcessorInterface* processorInterface);
        virtual ~Listener();

        virtual void selectedModulatorChanged() = 0;
        virtual void selectedParameterChanged() = 0;
        virtual void modulatorIDFilterChanged() {}
        virtual void parameterIDFilterChanged() {}

    private:
        ZRKProcessorInterface* processor;

        JUCE_DECLARE_NON_COPYABLE (Listener)
    };

    explicit ZRKModulationMatrixState (ZRKProcessorInterface* processorInterface);

    /** Selects a modulator (clearing a parameter selection); re-selecting with stored bounds changes nothing. */
    void setSelectedModulator (int slot, juce::Rectangle<float> bounds, const juce::Path& outline);

    /**
        Selects a parameter (clearing a modulator selection); the parameter row takes the other
        bounds with the row's vertical extent. Re-selecting with stored bounds changes nothing.
    */
    void setSelectedParameter (int parameterIndex, juce::Rectangle<float> rowBounds, juce::Rectangle<float> otherBounds);

    /** Selects the whole matrix: neither a modulator nor a parameter. */
    void setGlobalMatrixSelected (juce::Rectangle<float> bounds, const juce::Path& outline);

    /** Shows only one modulator's connections (-1: all); clears the parameter filter. */
    void setModulatorIDFilter (int slot);

    /** Shows only one parameter's connections (-1: all); clears the modulator filter. */
    void setParameterIDFilter (int parameterIndex);

    /** Selects nothing: no modulator, no parameter, not the whole matrix, no bounds or outline. */
    void clearSelection();

    /** Lists every connection whatever the two filters say, or lets the filters narrow the list again. */
    void setFilterBypass (bool bypassed) noexcept { filterBypass = bypassed; }
    bool isFilterBypassed() const noexcept { return filterBypass; }

    /** Follows a modulator whose connections moved to another slot; a selection inside the old modulator closes the matrix. */
    void migrateModulator (int fromSlot, int toSlot);

    bool isGlobalMatrixSelected() const noexcept { return globalMatrixSelected; }
    int getSelectedModulator() const noexcept { return selectedModulator; }
    int getSelectedParameter() const noexcept { return selectedParameter; }
    int getModulatorIDFilter() const noexcept { return modulatorIDFilter; }
    int getParameterIDFilter() const noexcept { return parameterIDFilter; }
    juce::Rectangle<float> getSelectionBounds() const noexcept { return selectionBounds; }
    const juce::Path& getSelectionOutline() const noexcept { return selectionOutline; }
    juce::Rectangle<float> getParameterRowBounds() const noexcept { return parameterRowBounds; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    void _notify (void (Listener::*operation)());
    bool _belongsToNodeOf (int parameterIndex, int slot) const;

    bool globalMatrixSelected = false;
    bool filterBypass = false;
    int selectedModulator = -1;
    int selectedParameter = -1;
    int modulatorIDFilter = -1;
    int parameterIDFilter = -1;
    juce::Rectangle<float> selectionBounds;
    juce::Path selectionOutline;
    juce::Rectangle<float> parameterRowBounds;
    ZRKSafeListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKModulationMatrixState)
};
