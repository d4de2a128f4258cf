/*
 * Translates channel names to indexes and back, with one pair of maps for inputs and another for
 * outputs, filled once in the constructor. Running indexes follow the order of the given lists, so
 * reordering a list renumbers its channels. The lookups change nothing and answer an unknown key
 * with the missing value from ZRKTableLookup.
 */
#include "tables/ZRKChannelNameMaps.h"

#include "tables/ZRKTableLookup.h"

namespace
{
    template <typename Map, typename Key>
    auto findOr (const Map& map, const Key& key, typename Map::mapped_type missing)
    {
        const auto found = map.find (key);
        return found != map.end() ? found->second : missing;
    }
}

ZRKChannelNameMaps::ZRKChannelNameMaps (const juce::StringArray& audioInputNames,
                                        const juce::StringArray& modulatableParameterNames,
                                        const juce::StringArray& outputNames)
{
    int next = 0;

    for (const auto& name : audioInputNames)
        _insert (inputChannelIndexByName, inputChannelNameByIndex, name, next++);

    // Each parameter takes 2 * numModulatorSlots indexes in a row, the "ModIn" block first. With
    // two audio inputs and, for example, four slots, the first parameter gets 2 to 5 and 6 to 9,
    // and the next starts at 10.
    for (const auto& parameter : modulatableParameterNames)
    {
        for (int slot = 0; slot < numModulatorSlots; ++slot)
            _insert (inputChannelIndexByName, inputChannelNameByIndex, parameter + "ModIn" + juce::String (slot), next++);

        for (int slot = 0; slot < numModulatorSlots; ++slot)
            _insert (inputChannelIndexByName, inputChannelNameByIndex, parameter + "ModDepthIn" + juce::String (slot), next++);
    }

    // This index is fixed and does not come from the running count, so it must differ from every
    // index given out above.
    _insert (inputChannelIndexByName, inputChannelNameByIndex, midiChannelName, midiChannelIndex);

    // Outputs have their own maps and count from 0 again, so one index can name both an input and
    // an output.
    next = 0;

    for (const auto& name : outputNames)
        _insert (outputChannelIndexByName, outputChannelNameByIndex, name, next++);

    _insert (outputChannelIndexByName, outputChannelNameByIndex, midiChannelName, midiChannelIndex);
}

int ZRKChannelNameMaps::inputChannelIndex (const juce::String& name) const
{
    return findOr (inputChannelIndexByName, name, ZRKTableLookup::missingIndex);
}

juce::String ZRKChannelNameMaps::inputChannelName (int index) const
{
    return findOr (inputChannelNameByIndex, index, ZRKTableLookup::missingName);
}

int ZRKChannelNameMaps::outputChannelIndex (const juce::String& name) const
{
    return findOr (outputChannelIndexByName, name, ZRKTableLookup::missingIndex);
}

juce::String ZRKChannelNameMaps::outputChannelName (int index) const
{
    return findOr (outputChannelNameByIndex, index, ZRKTableLookup::missingName);
}

void ZRKChannelNameMaps::_insert (std::map<juce::String, int>& indexByName,
                                  std::map<int, juce::String>& nameByIndex,
                                  const juce::String& name,
                                  int index)
{
    // emplace leaves an existing entry alone. Where jassert is compiled out, a repeated name keeps
    // its first index, while the new index still leads to that name.
    jassert (indexByName.count (name) == 0 && nameByIndex.count (index) == 0);

    indexByName.emplace (name, index);
    nameByIndex.emplace (index, name);
}
