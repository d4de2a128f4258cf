#pragma once

#include "graph/ZRKNodeHandler_Parameters.h"

/**
    Reads the modulated value of a node's parameter rows from one source: the refresh read of
    the parameters and their modulators, a block's modulation inputs, or a voice slot. A node's
    read hook gets one and calls it for each row it keeps, whatever the source.
*/
class ZRKRowReader
{
public:
    /** Where the values come from. */
    enum class Source
    {
        sources,        ///< the parameters and their modulators, on a refresh
        block,          ///< the modulation inputs of the block being processed
        voice,          ///< a voice slot
        voiceNoteLevel  ///< a voice slot's note-level value
    };

    ZRKRowReader (ZRKNodeHandler_Parameters& rowsToRead, Source sourceToRead,
                  const juce::AudioBuffer<float>* blockToRead = nullptr, int voiceToRead = 0) noexcept
        : rows (rowsToRead), source (sourceToRead), block (blockToRead), voice (voiceToRead) {}

    Source getSource() const noexcept { return source; }

    /** The row's modulated value from this reader's source. */
    float operator() (int row) const noexcept
    {
        switch (source)
        {
            case Source::block:          return rows.getModulatedValueFromBuffer (row, *block);
            case Source::voice:          return rows.getModulatedValueForVoiceSlot (row, voice);
            case Source::voiceNoteLevel: return rows.getModulatedValueForVoiceSlot2 (row, voice);
            case Source::sources:
            default:                     return rows.getModulatedValue (row);
        }
    }

private:
    ZRKNodeHandler_Parameters& rows;
    Source source;
    const juce::AudioBuffer<float>* block;
    int voice;
};
