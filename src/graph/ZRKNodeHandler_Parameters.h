#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include "graph/ZRKModulationSlot.h"
#include "tables/ZRKChannelNameMaps.h"

class ZRKAudioGraphManagerInterface;
class ZRKParameter;
class ZRKParameterManagerInterface;
class ZRKProcessorNodeBase;

/**
    The host parameters of one node as numbered rows. Each modulatable row has six modulation
    slots, slot n belonging to the modulator of node n + 3; the slots' settings live in the node
    state. A read returns a row's plain value: the parameter's smoothed normalised value plus the
    weighted values of the connected modulators, clamped to 0..1 and converted through the
    parameter's selected mapping.

    The reads run on the audio thread inside the node's block, allocate nothing and take no lock.
*/
class ZRKNodeHandler_Parameters : public juce::ValueTree::Listener
{
public:
    static constexpr int numSlots = ZRKChannelNameMaps::numModulatorSlots;

    /** Per kind, the six slots' property ids; shared by rows whose first stem is the same. */
    using SlotIds = std::array<std::array<juce::Identifier, numSlots>, ZRKModulationPropertyKind::numKinds>;

    /** First stem (the amount's) to the property ids of the six slots; one cache per graph build. */
    using NameCache = std::map<juce::String, SlotIds>;

    /** Rows for the node's type, unattached; listens to the node's state. */
    ZRKNodeHandler_Parameters (ZRKProcessorNodeBase& owningNode, int numRows);
    ~ZRKNodeHandler_Parameters() override;

    /**
        Attaches the 41 host parameters, in kind order, to the rows of their nodes (row = index in
        node), sharing one name cache. The graph builder calls it once every node exists and
        before any connection is made.
    */
    static void attachAllParameters (ZRKAudioGraphManagerInterface& graph, ZRKParameterManagerInterface& parameterManager);

    /** Attaches a parameter to a row and gives a modulatable row six new, unbound slots. Message thread. */
    void attachParameter (int row, ZRKParameter* parameter, NameCache& cache);

    /**
        Binds the slots to their channels and the node state, and resets every row's smoothing to
        a ramp of one host block at the node's rate, starting at the present value.
    */
    void prepare();

    /** Refresh read: jumps the smoother, takes modulator values from the sources' published outputs. */
    float getModulatedValue (int row) noexcept;

    /** Block read: modulator values are the first samples of the slots' input channels; advances the smoother. */
    float getModulatedValueFromBuffer (int row, const juce::AudioBuffer<float>& buffer) noexcept;

    /** Per-voice read from the sources' voice-start values; records nothing. */
    float getModulatedValueForVoiceSlot (int row, int voice) noexcept;

    /** Per-voice read from the sources' note-level values; records nothing. */
    float getModulatedValueForVoiceSlot2 (int row, int voice) noexcept;

    /** Sets each row's modulated flag: a modulatable parameter with any slot input connected. */
    void updateModulatedRows() noexcept;

    int getNumRows() const noexcept { return static_cast<int> (parameters.size()); }
    ZRKParameter* getParameter (int row) const noexcept { return parameters[static_cast<size_t> (row)]; }
    bool isRowModulated (int row) const noexcept { return modulatedRows[static_cast<size_t> (row)].load (std::memory_order_relaxed); }
    ZRKModulationSlot* getSlot (int row, int slot) const noexcept;

    /** Row results of the last recording read; any thread may read them. */
    float getModulationSum (int row) const noexcept;
    float getModulatedNormalisedValue (int row) const noexcept;
    float getEffectiveSlotAmount (int row, int slot) const noexcept;

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;

private:
    using SlotAmounts = std::array<std::atomic<float>, numSlots>;

    bool _isModulated (int row, const ZRKParameter& parameter) const noexcept;
    float _readUnmodulated (int row, ZRKParameter& parameter, int numSamples) noexcept;
    float _applyModulation (int row, ZRKParameter& parameter, bool record, int numSamples) noexcept;
    template <typename ReadSource> float _readVoice (int row, ReadSource&& read) noexcept;

    std::vector<ZRKParameter*> parameters;
    std::vector<std::atomic<float>> modulatedNormalisedValues;
    std::vector<std::atomic<float>> modulationSums;
    std::vector<std::atomic<bool>> modulatedRows;
    std::vector<SlotAmounts> effectiveSlotAmounts;
    std::vector<std::vector<std::unique_ptr<ZRKModulationSlot>>> slots;
    ZRKProcessorNodeBase& node;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKNodeHandler_Parameters)
};
