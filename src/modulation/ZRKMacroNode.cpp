/*
 * Publishes one knob value along two paths. readRows stores the row's value in an atomic;
 * processBlock passes it on once per block for the whole node, while the voice callbacks copy it
 * into per-voice lists when a note starts or its level event arrives. The name takes no part in
 * the sound: it lives in the node state, is cleaned after each state read and is joined to the
 * slot name for display.
 */
#include "modulation/ZRKMacroNode.h"

#include "core/ZRKUtf8Text.h"
#include "graph/ZRKNodeType.h"
#include "modulation/ZRKModulatorOutput.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKTextUtils.h"
#include "tables/ZRKVrexNodeNames.h"

namespace
{
    constexpr int macroRow = 0;
}

ZRKMacroNode::ZRKMacroNode (int id, ZRKProcessorInterface* processorInterface)
    : ZRKProcessorNodeBase (id, ZRKNodeType::macro, ZRKModulatorOutput::makeBuses<BusesProperties> (id), processorInterface)
{
    initialiseNodeState();
    _initVoicedModOut();
}

ZRKMacroNode::~ZRKMacroNode() = default;

void ZRKMacroNode::_initVoicedModOut()
{
    auto& voiced = getVoicedMods();

    // A voice takes the value the knob has when its event arrives.
    const auto takeMacroValue = [this] (int voice, std::vector<float>& values)
    {
        auto& lastValues = getVoicedMods().lastVoiceValues;

        // Both lists are checked before either is written, so a voice outside one of them changes
        // neither.
        if (voice >= 0 && static_cast<size_t> (voice) < values.size() && static_cast<size_t> (voice) < lastValues.size())
        {
            values[static_cast<size_t> (voice)] = macroValue.load();
            lastValues[static_cast<size_t> (voice)] = macroValue.load();
        }
    };

    // The callbacks this node has no use for get empty bodies, so calling one does nothing.
    voiced.voiceCallback = [] (int) {};
    voiced.onVoicesReset = [] {};
    // takeMacroValue is captured by copy because the local one ends with this function. The
    // captured node pointer means the callbacks must not run after the node is gone.
    voiced.onVoiceNoteOn = [this, takeMacroValue] (int voice, const juce::MPENote&, const ZRKVoiceNoteOnState&)
    {
        takeMacroValue (voice, getVoicedMods().voiceStartValues);
    };
    voiced.noteCallbackA = [] (int, const juce::MPENote&) {};
    voiced.noteCallbackB = [] (int, const juce::MPENote&) {};
    voiced.onVoiceNoteLevel = [this, takeMacroValue] (int voice, const ZRKNoteLevelModulationInfo&)
    {
        takeMacroValue (voice, getVoicedMods().noteLevelValues);
    };
    voiced.voicePairCallback = [] (int, int) {};
}

void ZRKMacroNode::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    ZRKProcessorNodeBase::prepareToPlay (sampleRate, maximumBlockSize);
    resetVoices();
}

void ZRKMacroNode::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedLock lock (getCallbackLock());

    // When beginBlock returns false, the block ends here and nothing is published for it.
    if (! beginBlock (buffer))
        return;

    ZRKModulatorOutput::publishBlockValue (*this, buffer, macroValue.load(), false);
}

void ZRKMacroNode::resetProcessingState()
{
    publishedOutput = macroValue.load();
}

void ZRKMacroNode::initialiseNodeState()
{
    const auto& names = ZRKMacroNodeNames::get();
    // The property is set before the cache is bound to it, so macroName reads the default name at
    // once.
    getNodeState().setProperty (names.macroName, ZRKMacroNodeNames::defaultMacroName, nullptr);
    macroName.referTo (getNodeState(), names.macroName, nullptr, ZRKMacroNodeNames::defaultMacroName);
    refreshHook();
}

void ZRKMacroNode::readNodeState (bool restoringHostState)
{
    ZRKProcessorNodeBase::readNodeState (restoringHostState);

    const auto stored = macroName.get();

    // Assigning to the cached value also writes the node state, so it is done just when the
    // cleaning changed the name.
    if (const auto valid = ZRKUtf8Text::toValidCharacters (stored, ZRKMacroNodeNames::maxMacroNameLength); valid != stored)
        macroName = valid;
}

void ZRKMacroNode::readRows (const ZRKRowReader& read)
{
    macroValue = read (macroRow);
}

juce::String ZRKMacroNode::getDisplayName()
{
    const auto slotName = ZRKVrexNodeNames::displayNameFor (getNodeId());
    // A missing name falls back to the slot name, which the comparison below can then return alone
    // instead of showing it twice.
    const auto stored = getNodeState().getProperty (ZRKMacroNodeNames::get().macroName, slotName).toString();
    const auto name = ZRKTextUtils::toTitleCase (stored, true, true).trim();

    if (name.equalsIgnoreCase (slotName))
        return slotName;

    return slotName + " - " + name;
}
