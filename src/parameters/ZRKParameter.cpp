/*
 * Keeps one setting both as a host position 0..1 and as a plain value in the selected mapping's
 * units. setValue, restoreHostValue and setPlainValueNotifyingHost all end in
 * setValueIgnoringListener, which writes both numbers, runs the callback and then notifies.
 * Listeners are called directly on the message thread, while changes from other threads share one
 * asynchronous update. A mapping switch uses mappingSwitchMemory to learn the units it is leaving,
 * since a value can be converted only when both types are known. The smoother picks up the stored
 * position when it is read, not when a value is set.
 */
#include "parameters/ZRKParameter.h"

#include <cmath>

#include "core/ZRKApproximatelyEqual.h"
#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKTempoSync.h"
#include "tables/ZRKTextUtils.h"

namespace
{
    /** The step count of a continuous mapping. */
    constexpr int continuousSteps = 0x7fffffff;

    /** A4 = MIDI note 69 = 440 Hz. */
    constexpr float concertPitch = 440.0f;
    constexpr float concertPitchNote = 69.0f;

    // The result is not rounded: 880 Hz gives 81, and 500 Hz about 71.2. The mapping switch snaps
    // it afterwards.
    float midiNoteOfFrequency (float hertz) noexcept
    {
        return concertPitchNote + 12.0f * std::log2 (hertz / concertPitch);
    }

    bool isSyncRateType (const juce::String& typeName)
    {
        return typeName.startsWith ("SyncRate");
    }
}

// Looks the definition up once, because the base class needs its id and name before any member
// exists.
ZRKParameter::ZRKParameter (int parameterKind, ZRKProcessorInterface* processorInterface)
    : ZRKParameter (ZRKParameterDefinition::forKind (parameterKind), parameterKind, processorInterface)
{
}

// The base class and selectedMappingIndex read kindDefinition before it is moved into definition.
// This holds because members are initialised in the order of their declaration, where the index
// stands ahead of the definition.
ZRKParameter::ZRKParameter (ZRKParameterDefinition kindDefinition, int parameterKind, ZRKProcessorInterface* processorInterface)
    : juce::AudioProcessorParameterWithID (juce::ParameterID (kindDefinition.parameterId, kindDefinition.versionHint),
                                           kindDefinition.displayName,
                                           juce::AudioProcessorParameterWithIDAttributes()),
      ZRKProcessorAccess (processorInterface),
      kind (parameterKind),
      selectedMappingIndex (kindDefinition.defaultMappingIndex),
      definition (std::move (kindDefinition)),
      mappingSwitchMemory (std::make_unique<MappingSwitchMemory> (MappingSwitchMemory { *this, {}, 0.0f }))
{
    jassert (! definition.mappings.isEmpty());
    const auto& mapping = getSelectedMapping();
    plainValue = mapping.defaultValue;
    normalisedValue = mapping.toNormalised (mapping.defaultValue);
}

ZRKParameter::~ZRKParameter()
{
    // A pending update is cancelled first, as it would call into this object; the posted listener
    // calls, which capture this, are cancelled before the list itself goes away.
    cancelPendingUpdate();
    mappingSwitchMemory.reset();
    listeners.cancelPostedCalls();
}

//==============================================================================
float ZRKParameter::getValue() const
{
    return normalisedValue.load (std::memory_order_relaxed);
}

void ZRKParameter::setValue (float newValue)
{
    setValueIgnoringListener (newValue, nullptr);
}

float ZRKParameter::getDefaultValue() const
{
    const auto& mapping = getSelectedMapping();
    return mapping.toNormalised (mapping.defaultValue);
}

int ZRKParameter::getNumSteps() const
{
    const auto& mapping = getSelectedMapping();

    // Both ends count: a range 0..27 in steps of 1 gives 28.
    if (mapping.interval > 0.0f)
        return static_cast<int> ((mapping.end - mapping.start) / mapping.interval) + 1;

    return continuousSteps;
}

juce::String ZRKParameter::getText (float normalised, int) const
{
    const auto& mapping = getSelectedMapping();
    const auto value = static_cast<float> (mapping.range.convertFrom0to1 (normalised));
    return ZRKTextUtils::replaceAccidentalSymbols (mapping.valueToText (value, true));
}

float ZRKParameter::getValueForText (const juce::String& text) const
{
    // A text the mapping cannot read, or one that reads as no finite value, changes nothing.
    const auto& mapping = getSelectedMapping();

    if (! mapping.canReadText (text))
        return getValue();

    const auto normalised = mapping.toNormalised (mapping.snap (mapping.textToValue (text)));
    return std::isfinite (normalised) ? normalised : getValue();
}

//==============================================================================
void ZRKParameter::setValueIgnoringListener (float newNormalisedValue, Listener* listenerToSkip)
{
    // Both values are stored before anyone is told, so the callback and the listeners read the new
    // pair.
    normalisedValue.store (newNormalisedValue, std::memory_order_relaxed);
    plainValue.store (getSelectedMapping().toPlain (newNormalisedValue), std::memory_order_relaxed);

    if (onValueChange != nullptr && valueCallbackEnabled)
        onValueChange (getPlainValue());

    _notifyValueChanged (listenerToSkip);
    changedSinceLastRead = true;
}

void ZRKParameter::restoreHostValue (int mappingIndex, float newNormalisedValue)
{
    const auto index = juce::jlimit (0, definition.mappings.size() - 1, mappingIndex);
    // The mapping is selected before the value is set, because setValue works out the plain value
    // in the units of the selected mapping.
    const auto mappingChanged = selectedMappingIndex.exchange (index) != index;
    setValue (newNormalisedValue);

    if (mappingChanged)
        listeners.callExcludingOnMessageThread (nullptr, [this] (Listener& l) { l.parameterSelectedMappingChanged (getParameterID()); });
}

void ZRKParameter::setPlainValueNotifyingHost (float newPlainValue)
{
    const auto normalised = getSelectedMapping().toNormalised (newPlainValue);
    setValueIgnoringListener (normalised, nullptr);
    sendValueChangedMessageToListeners (normalised);
}

float ZRKParameter::getSmoothedPlainValue (int numSamples) noexcept
{
    return getSelectedMapping().toPlain (skipSmoothedNormalisedValue (numSamples));
}

float ZRKParameter::skipSmoothedNormalisedValue (int numSamples) noexcept
{
    _takeUpSmootherTarget();
    return smoothedNormalisedValue.skip (numSamples);
}

//==============================================================================
bool ZRKParameter::setCurrentMappingSkipModel (int mappingIndex)
{
    const auto index = juce::jlimit (0, definition.mappings.size() - 1, mappingIndex);
    const auto& newMapping = definition.mappings.getReference (index);
    auto& memory = *mappingSwitchMemory;

    if (index == getSelectedMappingIndex())
    {
        // restoreHostValue may have selected this mapping without touching the memory; noting its
        // type here lets the next switch convert from the right units.
        memory.lastTypeName = newMapping.typeName;
        return false;
    }

    const auto oldPlainValue = getPlainValue();
    selectedMappingIndex = index;
    listeners.callExcludingOnMessageThread (nullptr, [this] (Listener& l) { l.parameterSelectedMappingChanged (getParameterID()); });

    if (holdValueOnMappingChange)
    {
        plainValue = newMapping.toPlain (getValue());
        _remember (newMapping.typeName, getPlainValue());
    }
    else if (! convertValueOnMappingChange)
    {
        _keepPosition (newMapping);
    }
    else
    {
        // The memory supplies the old type, but its value may be stale, so the current setting
        // replaces it.
        memory.lastValue = oldPlainValue;

        // Equal types, such as two decibel ranges, and a first switch with no remembered type both
        // leave the host position alone, so the host is not informed.
        if (newMapping.typeName == memory.lastTypeName || memory.lastTypeName.isEmpty())
        {
            if (memory.lastTypeName.isEmpty())
                _remember (newMapping.typeName, newMapping.snap (memory.lastValue));

            // The normalised value stays; the plain value follows it into the new mapping's units.
            plainValue = newMapping.toPlain (getValue());
        }
        else if (isConvertibleValueType (memory.lastTypeName) && isConvertibleValueType (newMapping.typeName))
        {
            const auto converted = _convertedSetting (memory.lastTypeName, newMapping.typeName, memory.lastValue);

            // NaN marks a pair of types without a conversion, such as a note name to a sync rate.
            if (std::isnan (converted))
            {
                _keepPosition (newMapping);
            }
            else
            {
                // Snapped before it is sent, so that the host and the memory receive the same
                // legal value.
                const auto legal = newMapping.snap (converted);
                setPlainValueNotifyingHost (legal);
                _remember (newMapping.typeName, legal);
            }
        }
        else
        {
            _keepPosition (newMapping);
        }
    }

    // Jumps rather than ramps, since a position may mean something else in the new mapping.
    smoothedNormalisedValue.setCurrentAndTargetValue (getValue());
    return true;
}

// Time and Hz are reached through seconds whatever the source type: 0.25 s becomes 4 Hz. Note
// names and sync rates are reached only from Time or Hz, so a switch between those two groups, or
// from one sync type to another, gives NaN.
float ZRKParameter::_convertedSetting (const juce::String& lastType, const juce::String& newType, float lastValue) const
{
    const auto tempo = owner != nullptr ? owner->getHostBpm() : 120.0f;
    const auto secondsOfLast = [&] { return ZRKTempoSync::valueTypeToSeconds (lastValue, juce::Identifier (lastType), tempo); };

    if (newType == "Time")
        return static_cast<float> (secondsOfLast());

    if (newType == "Hz")
        return static_cast<float> (1.0 / secondsOfLast());

    if (lastType == "Time" && newType == "NoteNameToMidiNote")
        return midiNoteOfFrequency (1.0f / lastValue);

    if (lastType == "Time" && isSyncRateType (newType))
        return static_cast<float> (ZRKTempoSync::secondsToSyncIndex (lastValue, newType, tempo));

    if (lastType == "Hz" && newType == "NoteNameToMidiNote")
        return midiNoteOfFrequency (lastValue);

    if (lastType == "Hz" && isSyncRateType (newType))
        return static_cast<float> (ZRKTempoSync::secondsToSyncIndex (1.0f / lastValue, newType, tempo));

    return std::numeric_limits<float>::quiet_NaN(); // no conversion: keep the position
}

// Unlike the branch for equal types, this sends the position through the new mapping and back and
// informs the host, then remembers the result for the next switch.
void ZRKParameter::_keepPosition (const ZRKParameterMapping& newMapping)
{
    const auto kept = newMapping.toPlain (getValue());
    setPlainValueNotifyingHost (kept);
    _remember (newMapping.typeName, kept);
}

void ZRKParameter::_remember (const juce::String& typeName, float value)
{
    mappingSwitchMemory->lastTypeName = typeName;
    mappingSwitchMemory->lastValue = value;
}

bool ZRKParameter::isConvertibleValueType (const juce::String& typeName)
{
    // Generic, Percent, Decibel and NoteToMS are absent, so a converting switch between one of
    // them and a different type keeps the position.
    static const juce::StringArray convertible { "Hz", "Time", "NoteNameToMidiNote", "SyncRate", "SyncRateWhole",
                                                 "SyncRateTriplet", "SyncRateDotted", "SyncRateInverted",
                                                 "SyncRateZeroStart", "SyncRateWholeInverted",
                                                 "SyncRateTripletInverted", "SyncRateDottedInverted" };
    return convertible.contains (typeName);
}

//==============================================================================
void ZRKParameter::sendModulatorConnectionChangedMessage (int modulatorSlot)
{
    listeners.callExcludingOnMessageThread (nullptr, [this, modulatorSlot] (Listener& l)
                                            { l.parameterModulatorConnectionChanged (getParameterID(), modulatorSlot); });
    changedSinceLastRead = true;
}

void ZRKParameter::sendLockStateChangedMessage()
{
    listeners.callExcludingOnMessageThread (nullptr, [this] (Listener& l) { l.parameterLockStateChanged (getParameterID()); });
}

void ZRKParameter::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ZRKParameter::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
void ZRKParameter::_takeUpSmootherTarget() noexcept
{
    const auto target = getValue();

    // An unchanged target is left alone so that a ramp in progress keeps running instead of being
    // started afresh.
    if (zrkApproximatelyEqual (target, smoothedNormalisedValue.getTargetValue()))
        return;

    smoothedNormalisedValue.setTargetValue (target);
}

void ZRKParameter::_notifyValueChanged (Listener* listenerToSkip)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        listeners.callExcluding (listenerToSkip, [this] (Listener& l) { l.parameterValueChanged (getParameterID()); });
        return;
    }

    if (listeners.size() == 0)
        return;

    // One pending notification for any number of changes: nothing is allocated here.
    if (! valueNotificationPending.exchange (true))
    {
        pendingSkippedListener = listenerToSkip;
        triggerAsyncUpdate();
    }
    else if (pendingSkippedListener.load() != listenerToSkip)
    {
        // Two changes with different listeners to skip share one notification; each of those
        // listeners must hear of the other's change, so nobody is skipped.
        pendingSkippedListener = nullptr;
    }
}

void ZRKParameter::handleAsyncUpdate()
{
    // The skipped listener is taken before the flag is cleared; the other way round, a new change
    // could store its listener in between and have it taken here. The flag is cleared before the
    // calls, so a change made during them posts another notification.
    auto* listenerToSkip = pendingSkippedListener.exchange (nullptr);
    valueNotificationPending = false;
    listeners.callExcluding (listenerToSkip, [this] (Listener& l) { l.parameterValueChanged (getParameterID()); });
}
