/*
 * Computes the value a node uses for each of its parameters, with modulation added. Attaching
 * fills the rows and creates their slots, prepare binds those slots to channels and node state,
 * and updateModulatedRows decides which rows take the modulated path, so reads come after all
 * three. The reads differ only in where they fetch modulator values: published outputs, the
 * block's buffer or per-voice arrays. They leave them in the slots, and _applyModulation turns the
 * slots into one sum. Connection records and the recorded results are atomics, which lets threads
 * share them without a lock.
 */
#include "graph/ZRKNodeHandler_Parameters.h"

#include <cmath>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "parameters/ZRKBipolarExponentialCurve.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"

namespace
{
    /** Below this shape factor the unipolar remap curve is taken as straight (2^-23). */
    constexpr float straightShape = 1.1920929e-7f;

    /** The unipolar remap of a modulator value: exponential by the skew's shape, the identity at skew 0. */
    float unipolarRemap (float x, float skew) noexcept
    {
        const auto clamped = juce::jlimit (0.0f, 1.0f, x);
        const auto shape = remapSkewShapeFactor (skew);

        // At shape 0 the quotient below would be 0 / 0, so a nearly straight curve returns its
        // input.
        if (std::abs (shape) <= straightShape)
            return clamped;

        // Dividing by the value at x = 1 pins the ends: 0 gives 0 and 1 gives 1 whatever the
        // shape, and only the path between them bends.
        return (std::exp (shape * clamped) - 1.0f) / (std::exp (shape) - 1.0f);
    }

    bool isConnectedInput (const ZRKProcessorNodeBase& node, int channel) noexcept
    {
        const auto* record = node.getConnectionRecord (false, channel);
        // The acquire pairs with the release store in ZRKNodeConnectionRecord::update, so a reader
        // that sees true also sees the firstNodeId stored before it.
        return record != nullptr && record->connected.load (std::memory_order_acquire);
    }

    /** The node base feeding an input channel first; null when none (or the source is no node base). */
    ZRKProcessorNodeBase* firstSourceNode (ZRKProcessorNodeBase& node, int channel) noexcept
    {
        const auto* record = node.getConnectionRecord (false, channel);
        auto* graph = node.getOwner() != nullptr ? node.getOwner()->getGraphManager() : nullptr;

        if (record == nullptr || graph == nullptr)
            return nullptr;

        // Only the first end made counts here; further sources on the same channel are not
        // consulted.
        return graph->getNodeForId (record->firstNodeId.load (std::memory_order_relaxed));
    }
}

// The row count is fixed here for the handler's lifetime: atomics cannot be moved, so the vectors
// holding them cannot grow later. Rows start with a null parameter and no slots.
ZRKNodeHandler_Parameters::ZRKNodeHandler_Parameters (ZRKProcessorNodeBase& owningNode, int numRows)
    : parameters (static_cast<size_t> (numRows), nullptr),
      modulatedNormalisedValues (static_cast<size_t> (numRows)),
      modulationSums (static_cast<size_t> (numRows)),
      modulatedRows (static_cast<size_t> (numRows)),
      effectiveSlotAmounts (static_cast<size_t> (numRows)),
      slots (static_cast<size_t> (numRows)),
      node (owningNode)
{
    node.getNodeState().addListener (this);
}

ZRKNodeHandler_Parameters::~ZRKNodeHandler_Parameters()
{
    // The node and its state must still exist at this point, since the handler keeps only a
    // reference to the node.
    node.getNodeState().removeListener (this);
}

ZRKModulationSlot* ZRKNodeHandler_Parameters::getSlot (int row, int slot) const noexcept
{
    const auto& rowSlots = slots[static_cast<size_t> (row)];
    // The row must be valid, but a slot out of range gives null. That includes every slot of a row
    // that is not modulatable, as its list stays empty.
    return juce::isPositiveAndBelow (slot, static_cast<int> (rowSlots.size())) ? rowSlots[static_cast<size_t> (slot)].get() : nullptr;
}

float ZRKNodeHandler_Parameters::getModulationSum (int row) const noexcept
{
    return modulationSums[static_cast<size_t> (row)].load (std::memory_order_relaxed);
}

float ZRKNodeHandler_Parameters::getModulatedNormalisedValue (int row) const noexcept
{
    return modulatedNormalisedValues[static_cast<size_t> (row)].load (std::memory_order_relaxed);
}

float ZRKNodeHandler_Parameters::getEffectiveSlotAmount (int row, int slot) const noexcept
{
    return effectiveSlotAmounts[static_cast<size_t> (row)][static_cast<size_t> (slot)].load (std::memory_order_relaxed);
}

//==============================================================================
void ZRKNodeHandler_Parameters::attachAllParameters (ZRKAudioGraphManagerInterface& graph, ZRKParameterManagerInterface& parameterManager)
{
    NameCache cache;

    for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
    {
        auto* parameter = parameterManager.getParameter (kind);
        auto* node = parameter != nullptr ? graph.getNodeForId (parameter->getDefinition().nodeId) : nullptr;

        // A missing parameter or node is skipped, which leaves its row null; prepare and
        // updateModulatedRows allow for that, while the value reads assert against it.
        if (node != nullptr)
            node->getParameterHandler().attachParameter (parameter->getDefinition().indexInNode, parameter, cache);
    }
}

void ZRKNodeHandler_Parameters::attachParameter (int row, ZRKParameter* parameter, NameCache& cache)
{
    const auto index = static_cast<size_t> (row);
    // The row reads as unmodulated until updateModulatedRows has looked at its connections.
    modulatedRows[index] = false;
    parameters[index] = parameter;

    const auto& definition = parameter->getDefinition();

    // A choice is stored only when there are at least two mappings to choose from. The handler
    // already listens to this tree, so a changed value calls valueTreePropertyChanged at once,
    // which finds the parameter because its row was filled above.
    if (definition.mappings.size() >= 2)
        node.getNodeState().setProperty (juce::Identifier (definition.selectedMappingPropertyName),
                                         parameter->getSelectedMappingIndex(), nullptr);

    if (! definition.isModulatable)
        return;

    auto& rowSlots = slots[index];
    // Attaching again replaces the old slots instead of adding six more behind them.
    rowSlots.clear();

    const auto& stems = definition.modulationPropertyBases;
    // The amount stem alone is the key, so rows that share it must share their other four stems as
    // well, or they would get the wrong ids.
    auto entry = cache.find (stems[ZRKModulationPropertyKind::ModAmount]);

    if (entry == cache.end())
    {
        SlotIds ids;

        for (size_t kind = 0; kind < ids.size(); ++kind)
            for (size_t slot = 0; slot < static_cast<size_t> (numSlots); ++slot)
                ids[kind][slot] = juce::Identifier (stems[kind] + juce::String (static_cast<int> (slot)));

        entry = cache.emplace (stems[ZRKModulationPropertyKind::ModAmount], ids).first;
    }

    for (size_t slot = 0; slot < static_cast<size_t> (numSlots); ++slot)
    {
        // Each slot is allocated separately so that its address stays the same while the list
        // grows.
        auto newSlot = std::make_unique<ZRKModulationSlot>();

        for (size_t kind = 0; kind < newSlot->propertyIds.size(); ++kind)
            newSlot->propertyIds[kind] = entry->second[kind][slot];

        rowSlots.push_back (std::move (newSlot));
    }
}

void ZRKNodeHandler_Parameters::prepare()
{
    auto& tree = node.getNodeState();

    for (size_t row = 0; row < parameters.size(); ++row)
    {
        if (parameters[row] == nullptr || ! parameters[row]->getDefinition().isModulatable)
            continue;

        const auto firstChannel = parameters[row]->getDefinition().firstModulationChannel;

        for (size_t n = 0; n < slots[row].size(); ++n)
        {
            auto& slot = *slots[row][n];
            const auto& ids = slot.propertyIds;
            // Modulator inputs come first and depth inputs follow as a second run of numSlots.
            // With a firstModulationChannel of 2 and six slots, slot 3 reads its modulator from
            // channel 5 and its depth from channel 11.
            slot.inputChannel = firstChannel + static_cast<int> (n);
            slot.depthInputChannel = slot.inputChannel + numSlots;

            const auto bind = [&tree] (auto& value, const juce::Identifier& id, auto defaultValue)
            {
                // A value already bound to this tree and property is left alone, so prepare can
                // run repeatedly without binding anew.
                if (! value.refersTo (tree, id))
                    value.referTo (tree, id, defaultValue);
            };

            bind (slot.amount, ids[ZRKModulationPropertyKind::ModAmount], 0.0f);
            bind (slot.bypass, ids[ZRKModulationPropertyKind::ModBypass], false);
            bind (slot.bipolar, ids[ZRKModulationPropertyKind::ModBiPolar], false);
            bind (slot.remapSkew, ids[ZRKModulationPropertyKind::ModRemapSkew], 0.0f);
            bind (slot.depthRange, ids[ZRKModulationPropertyKind::DepthModRange], 0.0f);
        }
    }

    // One host block at the node's rate; before the host's first prepare there is no ramp.
    auto* processor = node.getOwner() != nullptr ? node.getOwner()->getProcessor() : nullptr;
    const auto hostBlockSeconds = processor != nullptr ? static_cast<float> (processor->getBlockSize()) / static_cast<float> (processor->getSampleRate())
                                                       : 0.0f;
    // The single-precision ramp length times the node's rate, floored: 512 samples at 44100 Hz give 1023 steps at 88200 Hz.
    const auto steps = static_cast<double> (hostBlockSeconds) * node.getSampleRate();
    // A zero host rate makes the quotient infinite or NaN; both fail the finite test and give 0
    // steps, as does a ramp shorter than one step.
    const auto rampSteps = std::isfinite (steps) && steps >= 1.0 ? static_cast<int> (std::floor (steps)) : 0;

    for (auto* parameter : parameters)
    {
        if (parameter == nullptr)
            continue;

        parameter->smoothedNormalisedValue.reset (rampSteps);
        // Setting current and target together makes the row start at its present value rather than
        // glide from an old one.
        parameter->smoothedNormalisedValue.setCurrentAndTargetValue (parameter->getValue());
    }
}

void ZRKNodeHandler_Parameters::updateModulatedRows() noexcept
{
    for (size_t row = 0; row < parameters.size(); ++row)
    {
        auto modulated = false;

        if (parameters[row] != nullptr && parameters[row]->getDefinition().isModulatable)
        {
            const auto first = parameters[row]->getDefinition().firstModulationChannel;

            // Stops at the first connected modulator input. Depth inputs are not looked at,
            // because depth only scales a modulator and has no effect by itself.
            for (int n = 0; n < numSlots && ! modulated; ++n)
                modulated = isConnectedInput (node, first + n);
        }

        modulatedRows[row].store (modulated, std::memory_order_relaxed);
    }
}

void ZRKNodeHandler_Parameters::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    for (auto* parameter : parameters)
    {
        if (parameter == nullptr || parameter->getDefinition().selectedMappingPropertyName != property.toString())
            continue;

        // The pointer is null when the property was removed; the parameter then keeps its present
        // mapping.
        if (const auto* stored = node.getNodeState().getPropertyPointer (property))
        {
            // Holding the node's callback lock keeps the mapping from changing in the middle of a
            // block processed under that lock.
            const juce::ScopedLock lock (node.getCallbackLock());
            parameter->setCurrentMappingSkipModel (static_cast<int> (*stored));
        }
    }
}

//==============================================================================
bool ZRKNodeHandler_Parameters::_isModulated (int row, const ZRKParameter& parameter) const noexcept
{
    return parameter.getDefinition().isModulatable && isRowModulated (row);
}

float ZRKNodeHandler_Parameters::_readUnmodulated (int row, ZRKParameter& parameter, int numSamples) noexcept
{
    // The exchange reads and clears the flag in one step, so a change arriving from another thread
    // meanwhile stays marked for the next read.
    if (parameter.changedSinceLastRead.exchange (false))
    {
        modulationSums[static_cast<size_t> (row)].store (0.0f, std::memory_order_relaxed);
        modulatedNormalisedValues[static_cast<size_t> (row)].store (parameter.getValue(), std::memory_order_relaxed);
    }

    return parameter.getSmoothedPlainValue (numSamples);
}

float ZRKNodeHandler_Parameters::getModulatedValue (int row) noexcept
{
    jassert (parameters[static_cast<size_t> (row)] != nullptr); // every row is attached before the first read
    auto& parameter = *parameters[static_cast<size_t> (row)];
    // Drops any ramp in progress, so the reads below, which advance by 0 samples, return the
    // parameter's present value.
    parameter.smoothedNormalisedValue.setCurrentAndTargetValue (parameter.getValue());

    if (! _isModulated (row, parameter))
        return _readUnmodulated (row, parameter, 0);

    for (auto& slot : slots[static_cast<size_t> (row)])
    {
        if (! isConnectedInput (node, slot->inputChannel))
            continue;

        // A source that is no node base (a preset may name any node) publishes nothing: keep the old value.
        if (auto* source = firstSourceNode (node, slot->inputChannel))
            slot->modulatorValue = source->publishedOutput.load (std::memory_order_relaxed);

        if (isConnectedInput (node, slot->depthInputChannel))
            if (auto* depthSource = firstSourceNode (node, slot->depthInputChannel))
                slot->depthModulatorValue = depthSource->publishedOutput.load (std::memory_order_relaxed);
    }

    return _applyModulation (row, parameter, true, 0);
}

float ZRKNodeHandler_Parameters::getModulatedValueFromBuffer (int row, const juce::AudioBuffer<float>& buffer) noexcept
{
    jassert (parameters[static_cast<size_t> (row)] != nullptr); // every row is attached before the first read
    auto& parameter = *parameters[static_cast<size_t> (row)];
    const auto numSamples = buffer.getNumSamples();

    if (! _isModulated (row, parameter))
        return _readUnmodulated (row, parameter, numSamples);

    const auto firstSampleOf = [&buffer, numSamples] (int channel, float& value) noexcept
    {
        // An empty block or a channel beyond the buffer leaves the slot's last value in place.
        if (numSamples > 0 && juce::isPositiveAndBelow (channel, buffer.getNumChannels()))
            value = buffer.getSample (channel, 0);
    };

    for (auto& slot : slots[static_cast<size_t> (row)])
    {
        if (! isConnectedInput (node, slot->inputChannel))
            continue;

        // One sample stands for the whole block, so modulation moves in steps of a block.
        firstSampleOf (slot->inputChannel, slot->modulatorValue);

        if (isConnectedInput (node, slot->depthInputChannel))
            firstSampleOf (slot->depthInputChannel, slot->depthModulatorValue);
    }

    return _applyModulation (row, parameter, true, numSamples);
}

template <typename ReadSource>
float ZRKNodeHandler_Parameters::_readVoice (int row, ReadSource&& read) noexcept
{
    jassert (parameters[static_cast<size_t> (row)] != nullptr); // every row is attached before the first read
    auto& parameter = *parameters[static_cast<size_t> (row)];

    // Bypasses _readUnmodulated on purpose of the flag: changedSinceLastRead stays set for the
    // next recording read, and the smoother is not advanced.
    if (! _isModulated (row, parameter))
        return parameter.getSmoothedPlainValue (0);

    for (auto& slot : slots[static_cast<size_t> (row)])
    {
        if (! isConnectedInput (node, slot->inputChannel))
            continue;

        // The source can be null, so each reader passed in has to check it before use.
        read (firstSourceNode (node, slot->inputChannel), slot->modulatorValue);

        if (isConnectedInput (node, slot->depthInputChannel))
            read (firstSourceNode (node, slot->depthInputChannel), slot->depthModulatorValue);
    }

    // Recording is off because one voice's result would overwrite the row's shared values, and 0
    // samples keeps several voices in a block from each advancing the smoother.
    return _applyModulation (row, parameter, false, 0);
}

float ZRKNodeHandler_Parameters::getModulatedValueForVoiceSlot (int row, int voice) noexcept
{
    return _readVoice (row, [voice] (ZRKProcessorNodeBase* source, float& value) noexcept
    {
        // A voice the source does not have leaves the slot's value as the previous read set it;
        // with a voiceCount of 0 that holds for every voice.
        if (source != nullptr && juce::isPositiveAndBelow (voice, source->getVoicedMods().voiceCount))
            value = source->getVoicedMods().voiceStartValues[static_cast<size_t> (voice)];
    });
}

float ZRKNodeHandler_Parameters::getModulatedValueForVoiceSlot2 (int row, int voice) noexcept
{
    return _readVoice (row, [voice] (ZRKProcessorNodeBase* source, float& value) noexcept
    {
        if (source != nullptr && juce::isPositiveAndBelow (voice, source->getVoicedMods().voiceCount))
            value = source->getVoicedMods().noteLevelValues[static_cast<size_t> (voice)];
    });
}

float ZRKNodeHandler_Parameters::_applyModulation (int row, ZRKParameter& parameter, bool record, int numSamples) noexcept
{
    const auto index = static_cast<size_t> (row);
    auto sum = 0.0f;

    for (size_t i = 0; i < slots[index].size(); ++i)
    {
        const auto& slot = *slots[index][i];
        // Without a connected modulator this stored amount is what gets recorded, and the slot
        // adds nothing to the sum.
        auto amount = slot.amount.get();

        if (isConnectedInput (node, slot.inputChannel))
        {
            // The depth value maps 0..1 onto amount..amount + range.
            if (isConnectedInput (node, slot.depthInputChannel))
                amount = amount + ((slot.depthRange.get() + amount) - amount) * slot.depthModulatorValue;

            float curve;

            if (slot.bipolar.get())
            {
                // Subtracting 0.5 centres the curve on zero, and doubling the amount restores the
                // full swing. With amount 0.3, a curve value of 1 adds 0.5 * 0.6 = 0.3 and a value
                // of 0 adds -0.3.
                curve = bipolarExponentialCurve (slot.modulatorValue, slot.remapSkew.get()) - 0.5f;
                amount = amount + amount;
            }
            else
            {
                curve = unipolarRemap (slot.modulatorValue, slot.remapSkew.get());
            }

            // Bypass only keeps the slot out of the sum; its effective amount is still recorded
            // below.
            if (! slot.bypass.get())
                sum += curve * amount;
        }

        if (record)
            effectiveSlotAmounts[index][i].store (amount, std::memory_order_relaxed);
    }

    // The smoother moves on by the block's length here, so a second block read of the same row
    // would advance it twice.
    const auto base = parameter.skipSmoothedNormalisedValue (numSamples);
    // A base of 0.7 with a sum of 0.4 is held at 1.0, while the sum is recorded unclamped as 0.4.
    // Clamping comes before the mapping, which therefore gets a value from 0 to 1.
    const auto modulated = juce::jlimit (0.0f, 1.0f, base + sum);

    if (record)
    {
        modulationSums[index].store (sum, std::memory_order_relaxed);
        modulatedNormalisedValues[index].store (modulated, std::memory_order_relaxed);
    }

    return parameter.getSelectedMapping().toPlain (modulated);
}
