#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKProcessorAccess.h"
#include "core/ZRKSafeListenerList.h"
#include "parameters/ZRKParameterDefinition.h"

/**
    A host parameter, built from the definition of its kind 0..40 (also its host index). It holds
    its value as the host's normalised 0..1 and as a plain value in the units of its selected
    mapping, switches between its mappings (optionally carrying the held setting over into the
    new units), smooths the normalised value for the audio thread, turns values into text and
    back, and tells its listeners of value, mapping, modulation and lock changes, always on the
    message thread.

    Value changes from other threads (the host's audio thread among them) reach the listeners
    as one coalesced notification, posted without allocating.
*/
class ZRKParameter : public juce::AudioProcessorParameterWithID,
                     public ZRKProcessorAccess,
                     private juce::AsyncUpdater
{
public:
    /** Hears of changes to a parameter, on the message thread; the id is the parameter's. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void parameterValueChanged (juce::String) {}
        virtual void parameterSelectedMappingChanged (juce::String) {}
        virtual void parameterModulatorConnectionChanged (juce::String, int) {}
        virtual void parameterLockStateChanged (juce::String) {}
    };

    /** What the last mapping switch left behind: the mapping type it selected and the value in its units. */
    struct MappingSwitchMemory
    {
        ZRKParameter& owner;
        juce::String lastTypeName;
        float lastValue = 0.0f;
    };

    /** The parameter of a kind 0..40, at its default mapping's default value. */
    ZRKParameter (int kind, ZRKProcessorInterface* processorInterface);
    ~ZRKParameter() override;

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;
    bool isAutomatable() const override { return true; }

    /** Sets the normalised value and notifies every listener but the one to skip (null skips none). */
    void setValueIgnoringListener (float newNormalisedValue, Listener* listenerToSkip);

    /**
        From any thread: takes a value a host state restores, with the mapping that state selects
        (the index limited to the mappings), without informing the host; listeners hear of a new
        mapping on the message thread. What else a mapping switch does is left to the message
        thread's apply of the state, which finds the mapping selected already.
    */
    void restoreHostValue (int mappingIndex, float newNormalisedValue);

    /** Sets the value from a plain value of the selected mapping and informs the host. */
    void setPlainValueNotifyingHost (float newPlainValue);

    /** Advances the smoother by a number of samples and returns the smoothed plain value. */
    float getSmoothedPlainValue (int numSamples) noexcept;

    /**
        Takes up the latest value as the smoother's target, advances the smoother by a number of
        samples and returns the smoothed normalised value. The smoother belongs to the audio
        thread: setting a value only stores it, so a host's or editor's thread never touches it.
    */
    float skipSmoothedNormalisedValue (int numSamples) noexcept;

    /**
        Selects a mapping (the index limited to the mappings) without writing the node state;
        true when the selection changed.
    */
    bool setCurrentMappingSkipModel (int mappingIndex);

    /** Tells the listeners that a modulation connection of a modulator slot changed. */
    void sendModulatorConnectionChangedMessage (int modulatorSlot);

    /** Tells the listeners that the parameter's lock was toggled. */
    void sendLockStateChangedMessage();

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    int getKind() const noexcept { return kind; }
    float getPlainValue() const noexcept { return plainValue.load (std::memory_order_relaxed); }
    int getSelectedMappingIndex() const noexcept { return selectedMappingIndex.load (std::memory_order_relaxed); }
    const ZRKParameterMapping& getSelectedMapping() const noexcept { return definition.mappings.getReference (getSelectedMappingIndex()); }
    const ZRKParameterDefinition& getDefinition() const noexcept { return definition; }
    const MappingSwitchMemory& getMappingSwitchMemory() const noexcept { return *mappingSwitchMemory; }

    /** True for the value types whose settings carry over between one another on a mapping switch. */
    static bool isConvertibleValueType (const juce::String& typeName);

    /** onValueChange runs only while this is true. */
    bool valueCallbackEnabled = true;

    /** Set on every value and modulation-connection change; the node parameter handler clears it. */
    std::atomic<bool> changedSinceLastRead { true };

    /** When true, a mapping switch converts the held setting into the new mapping's units. */
    bool convertValueOnMappingChange = false;

    /**
        While true, a mapping switch keeps the normalised value and tells the host nothing: a host
        state being applied selects its mappings, and its values were set before (the host's, or
        automation since). Set and read where the message thread's state may be touched.
    */
    bool holdValueOnMappingChange = false;

    /** Linear smoother of the normalised value, read on the audio thread. */
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoothedNormalisedValue;

    /** Optional callback with each new plain value, on the thread that set it. */
    std::function<void (float)> onValueChange;

private:
    ZRKParameter (ZRKParameterDefinition kindDefinition, int kind, ZRKProcessorInterface* processorInterface);

    void handleAsyncUpdate() override;
    void _notifyValueChanged (Listener* listenerToSkip);
    void _takeUpSmootherTarget() noexcept;
    void _keepPosition (const ZRKParameterMapping& newMapping);
    void _remember (const juce::String& typeName, float value);
    float _convertedSetting (const juce::String& lastType, const juce::String& newType, float lastValue) const;

    const int kind;
    std::atomic<float> plainValue;
    std::atomic<float> normalisedValue;
    std::atomic<int> selectedMappingIndex;
    const ZRKParameterDefinition definition;
    ZRKSafeListenerList<Listener> listeners;
    std::unique_ptr<MappingSwitchMemory> mappingSwitchMemory;

    /** The listener to skip in the pending coalesced value notification. */
    std::atomic<Listener*> pendingSkippedListener { nullptr };
    std::atomic<bool> valueNotificationPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKParameter)
};
