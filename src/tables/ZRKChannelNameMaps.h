#pragma once

#include <map>

#include <juce_core/juce_core.h>

/**
    The input and output channel names of one node class, in both directions.

    Inputs are numbered from 0 without gaps: the audio inputs, then a block of twelve channels
    for each modulatable parameter P in node index order (P + "ModIn0" ... "ModIn5" for the
    modulator of each slot, then P + "ModDepthIn0" ... "ModDepthIn5" for the modulator of each
    connection's depth). Every map also names the graph's MIDI channel. Saved graph connections
    write channels by these names and read them back through them.
*/
class ZRKChannelNameMaps
{
public:
    /** The graph's channel index of a node's MIDI stream, and its name in every map. */
    static constexpr int midiChannelIndex = 4096;
    static constexpr const char* midiChannelName = "MidiChannelIndex";

    /** Modulator slots, and so the ModIn and ModDepthIn channels, of one parameter block. */
    static constexpr int numModulatorSlots = 6;
    static constexpr int channelsPerParameter = 2 * numModulatorSlots;

    /** Builds the maps from the node's audio inputs, modulatable parameters and outputs, in order. */
    ZRKChannelNameMaps (const juce::StringArray& audioInputNames,
                        const juce::StringArray& modulatableParameterNames,
                        const juce::StringArray& outputNames);

    /** The input channel of a name, or -1 when the name is not a key (exact, case-sensitive). */
    int inputChannelIndex (const juce::String& name) const;

    /** The name of an input channel, or "ERROR" when the index is not in the map. */
    juce::String inputChannelName (int index) const;

    /** The output channel of a name, or -1 when the name is not a key. */
    int outputChannelIndex (const juce::String& name) const;

    /** The name of an output channel, or "ERROR" when the index is not in the map. */
    juce::String outputChannelName (int index) const;

    /** Input channels below the MIDI channel: the size of the node's input bus. */
    int getNumInputChannels() const noexcept { return static_cast<int> (inputChannelNameByIndex.size()) - 1; }

    /** Output channels below the MIDI channel: the size of the node's output bus. */
    int getNumOutputChannels() const noexcept { return static_cast<int> (outputChannelNameByIndex.size()) - 1; }

    /** The maps themselves; each direction's two maps hold the same pairs. */
    std::map<juce::String, int> inputChannelIndexByName;
    std::map<int, juce::String> inputChannelNameByIndex;
    std::map<juce::String, int> outputChannelIndexByName;
    std::map<int, juce::String> outputChannelNameByIndex;

private:
    static void _insert (std::map<juce::String, int>& indexByName,
                         std::map<int, juce::String>& nameByIndex,
                         const juce::String& name,
                         int index);
};
