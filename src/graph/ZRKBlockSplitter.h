#pragma once

#include <limits>

#include <juce_audio_basics/juce_audio_basics.h>

/**
    Runs a block longer than a part length as consecutive parts, each with its own stretch of the
    block's MIDI at positions relative to the part. The graph and the processor both run blocks
    longer than they were prepared for this way.

    Allocates nothing while the block's MIDI fits the room reserved by prepare.
*/
class ZRKBlockSplitter
{
public:
    /** What becomes of the block's MIDI buffer. */
    enum class MidiResult
    {
        keepBlockEvents,        // the block's events stay; what the parts produce is dropped
        replaceEventsInBlock,   // the parts' events replace those inside the block; events outside it stay
        replaceAllEvents        // the parts' events replace every event of the buffer
    };

    void prepare (int reservedMidiBytes)
    {
        blockMidi.ensureSize (static_cast<size_t> (reservedMidiBytes));
        partMidi.ensureSize (static_cast<size_t> (reservedMidiBytes));
        outsideMidi.ensureSize (static_cast<size_t> (reservedMidiBytes));
    }

    /** Calls processPart (audio, midi, numSamples) for each part of at most partLength samples, in order. */
    template <typename ProcessPart>
    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int partLength,
                  MidiResult result, ProcessPart&& processPart) noexcept
    {
        jassert (partLength > 0);
        const auto numSamples = buffer.getNumSamples();

        blockMidi.clear();
        blockMidi.addEvents (midi, 0, numSamples, 0);
        _removeReplacedEvents (midi, numSamples, result);

        for (int start = 0; start < numSamples; start += partLength)
        {
            const auto length = juce::jmin (partLength, numSamples - start);
            juce::AudioBuffer<float> part (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);

            partMidi.clear();
            partMidi.addEvents (blockMidi, start, length, -start);
            processPart (part, partMidi, length);

            if (result != MidiResult::keepBlockEvents)
                midi.addEvents (partMidi, 0, length, start);
        }
    }

private:
    void _removeReplacedEvents (juce::MidiBuffer& midi, int numSamples, MidiResult result) noexcept
    {
        if (result == MidiResult::replaceAllEvents)
        {
            midi.clear();
        }
        else if (result == MidiResult::replaceEventsInBlock)
        {
            // MidiBuffer::clear of a range may shrink its storage, so the events outside the block
            // are put back from a copy instead.
            constexpr auto earliest = std::numeric_limits<int>::min() / 2; // halved: earliest + count cannot overflow
            outsideMidi.clear();
            outsideMidi.addEvents (midi, earliest, -earliest, 0);
            outsideMidi.addEvents (midi, numSamples, -1, 0);
            midi.clear();
            midi.addEvents (outsideMidi, earliest, -1, 0);
        }
    }

    juce::MidiBuffer blockMidi, partMidi, outsideMidi;
};
