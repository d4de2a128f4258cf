#include "graph/ProcessOp.h"

#include <algorithm>

#include "graph/AudioBufferLength.h"

namespace HalvornAudio
{
    ProcessOp::ProcessOp (const GraphNode::Ptr& nodeToProcess, const std::vector<int>& channels, int numChannels, int midiSlotToUse)
        : node (nodeToProcess),
          processor (*nodeToProcess->getProcessor()),
          channelSlots (channels),
          midiSlot (midiSlotToUse)
    {
        channelSlots.resize (static_cast<size_t> (juce::jmax (1, numChannels, static_cast<int> (channels.size()))), 0);
        channelPointers.resize (channelSlots.size(), nullptr);
        touchesSilentSlot = std::find (channelSlots.begin(), channelSlots.end(), 0) != channelSlots.end();
    }

    void ProcessOp::bindSlots (float* const* audioSlots, int maximumBlockSize)
    {
        for (size_t i = 0; i < channelSlots.size(); ++i)
            channelPointers[i] = audioSlots[channelSlots[i]];

        maximumLength = maximumBlockSize;
        buffer.setDataToReferTo (channelPointers.data(), static_cast<int> (channelPointers.size()), maximumBlockSize);
    }

    void ProcessOp::perform (const GraphRenderContext& context) noexcept
    {
        jassert (context.numSamples <= maximumLength);
        processor.setPlayHead (context.playHead);
        AudioBufferLength::set (buffer, context.numSamples);

        // The suspension is read under the processor's callback lock, as the framework's wrappers do:
        // once suspendProcessing returned, no block of this processor starts until it is resumed.
        const juce::ScopedLock callback (processor.getCallbackLock());

        if (processor.isSuspended())
        {
            buffer.clear();
        }
        else
        {
            auto& midi = context.midiSlots[midiSlot];

            // A bypassed node may be in the middle of a prepare for its return, off the audio
            // thread: its bypassed processing leaves that state alone, so it does not wait for it.
            if (node->isBypassed())
            {
                processor.processBlockBypassed (buffer, midi);
            }
            else
            {
                const juce::ScopedLock sl (node->processorLock);
                processor.processBlock (buffer, midi);
            }
        }

        // Unconnected inputs share the silent slot; whatever this processor left there must not
        // reach the next reader.
        if (touchesSilentSlot)
            juce::FloatVectorOperations::clear (context.audioSlots[0], context.numSamples);
    }
}
