/*
 * Records render steps as a flat list of operations and plays that list back once per block. The
 * add methods append in call order, and that order is the execution order, so whoever fills the
 * list must append a slot's writer before its reader. prepareBuffers runs after the list and both
 * slot counts are complete, because it sizes the slots and then binds each op to them. perform
 * cuts long host blocks into chunks, and _performBlock runs the ops between the host's buffers and
 * the collecting output buffers. The host's buffers are overwritten only after the last op, so
 * input nodes can read them during the whole pass.
 */
#include "graph/GraphRenderSequence.h"

#include "graph/DelayChannelOp.h"
#include "graph/DelayMidiOp.h"
#include "graph/LambdaOp.h"
#include "graph/ProcessOp.h"

namespace HalvornAudio
{
    GraphRenderSequence::~GraphRenderSequence()
    {
        ops.clear(); // process ops release their nodes before the buffers go
    }

    template <typename Function>
    void GraphRenderSequence::_createOp (Function function)
    {
        // The function captures slot numbers, not addresses; it looks the slots up in the context
        // of each block, so resizing the buffers does not invalidate it.
        ops.push_back (std::make_unique<LambdaOp<Function>> (std::move (function)));
    }

    void GraphRenderSequence::addClearChannelOp (int slot)
    {
        _createOp ([slot] (const Context& c) { juce::FloatVectorOperations::clear (c.audioSlots[slot], c.numSamples); });
    }

    void GraphRenderSequence::addCopyChannelOp (int sourceSlot, int destinationSlot)
    {
        _createOp ([sourceSlot, destinationSlot] (const Context& c)
        {
            juce::FloatVectorOperations::copy (c.audioSlots[destinationSlot], c.audioSlots[sourceSlot], c.numSamples);
        });
    }

    void GraphRenderSequence::addAddChannelOp (int sourceSlot, int destinationSlot)
    {
        // The destination must already hold valid samples, put there by an earlier clear, copy or
        // process op, because the sum keeps what it finds.
        _createOp ([sourceSlot, destinationSlot] (const Context& c)
        {
            juce::FloatVectorOperations::add (c.audioSlots[destinationSlot], c.audioSlots[sourceSlot], c.numSamples);
        });
    }

    void GraphRenderSequence::addClearMidiBufferOp (int slot)
    {
        _createOp ([slot] (const Context& c) { c.midiSlots[slot].clear(); });
    }

    void GraphRenderSequence::addCopyMidiBufferOp (int sourceSlot, int destinationSlot)
    {
        _createOp ([sourceSlot, destinationSlot] (const Context& c)
        {
            auto& destination = c.midiSlots[destinationSlot];
            destination.clear();
            // A length of -1 takes events without an upper limit, unlike the add below: in a block
            // of 256 samples an event at position 300 is copied here but left out there.
            destination.addEvents (c.midiSlots[sourceSlot], 0, -1, 0);
        });
    }

    void GraphRenderSequence::addAddMidiBufferOp (int sourceSlot, int destinationSlot)
    {
        _createOp ([sourceSlot, destinationSlot] (const Context& c)
        {
            c.midiSlots[destinationSlot].addEvents (c.midiSlots[sourceSlot], 0, c.numSamples, 0);
        });
    }

    void GraphRenderSequence::addProcessOp (const GraphNode::Ptr& node, const std::vector<int>& channels, int numChannels, int midiSlot)
    {
        // The op keeps a counted reference to the node, so the processor stays alive as long as
        // this sequence, even after the graph has dropped the node.
        ops.push_back (std::make_unique<ProcessOp> (node, channels, numChannels, midiSlot));
    }

    void GraphRenderSequence::addDelayChannelOp (int slot, int delaySamples)
    {
        ops.push_back (std::make_unique<DelayChannelOp> (slot, delaySamples));
    }

    void GraphRenderSequence::addDelayMidiOp (int slot, int delaySamples)
    {
        ops.push_back (std::make_unique<DelayMidiOp> (slot, delaySamples));
    }

    void GraphRenderSequence::prepareBuffers (int blockSize, int minimumOutputChannels)
    {
        renderingBuffer.setSize (numBuffersNeeded + 1, blockSize);
        // Slot 0 has to start out silent: process ops zero it again after touching it, but nothing
        // clears it before its first reader.
        renderingBuffer.clear();
        outputBuffer.setSize (juce::jmax (numBuffersNeeded + 1, minimumOutputChannels), blockSize);
        outputBuffer.clear();

        inputBuffer = nullptr;
        midiInput = nullptr;
        midiOutput.clear();

        midiSlots.clear();
        midiSlots.shrink_to_fit();
        midiSlots.resize (static_cast<size_t> (numMidiBuffersNeeded));

        midiOutput.ensureSize (reservedMidiBytes);
        blockSplitter.prepare (reservedMidiBytes);

        for (auto& slot : midiSlots)
            slot.ensureSize (reservedMidiBytes);

        // This comes after the last resize because process ops store the channel addresses.
        // Resizing renderingBuffer later without binding again would leave them pointing at freed
        // memory.
        for (auto& op : ops)
            op->bindSlots (renderingBuffer.getArrayOfWritePointers(), blockSize);
    }

    void GraphRenderSequence::releaseBuffers()
    {
        // The ops are not bound again here, so they must not run after this unless prepareBuffers
        // has run first.
        renderingBuffer.setSize (1, 1);
        outputBuffer.setSize (1, 1);
        inputBuffer = nullptr;
        midiInput = nullptr;
        midiOutput.clear();
        midiSlots.clear();
        midiSlots.shrink_to_fit();
    }

    void GraphRenderSequence::perform (juce::AudioBuffer<float>& hostBuffer, juce::MidiBuffer& hostMidi, juce::AudioPlayHead* playHead) noexcept
    {
        const auto chunkLength = renderingBuffer.getNumSamples();

        if (chunkLength <= 0)
        {
            // Sized for no samples (a graph rebuilt before it had a block size): nothing can run.
            hostBuffer.clear();
            hostMidi.clear();
            return;
        }

        // With 512 samples prepared, a host block of 1200 runs as 512, 512 and 176. Ops therefore
        // never see more samples than they were bound for.
        if (hostBuffer.getNumSamples() > chunkLength)
            blockSplitter.process (hostBuffer, hostMidi, chunkLength, ZRKBlockSplitter::MidiResult::replaceEventsInBlock,
                                   [this, playHead] (juce::AudioBuffer<float>& chunk, juce::MidiBuffer& chunkMidi, int)
                                   { _performBlock (chunk, chunkMidi, playHead); });
        else
            _performBlock (hostBuffer, hostMidi, playHead);
    }

    void GraphRenderSequence::_performBlock (juce::AudioBuffer<float>& hostBuffer, juce::MidiBuffer& hostMidi, juce::AudioPlayHead* playHead) noexcept
    {
        const auto numSamples = hostBuffer.getNumSamples();
        const auto numHostChannels = hostBuffer.getNumChannels();

        inputBuffer = &hostBuffer;

        // At least one channel is kept even when the host passes none.
        if (outputBuffer.getNumChannels() < juce::jmax (1, numHostChannels) || outputBuffer.getNumSamples() < numSamples)
            outputBuffer.setSize (juce::jmax (1, numHostChannels), numSamples); // a host block beyond what was prepared for

        // The output starts silent on each pass, so a channel that no output node writes reaches
        // the host as silence rather than as the previous block.
        for (int ch = 0; ch < outputBuffer.getNumChannels(); ++ch)
            juce::FloatVectorOperations::clear (outputBuffer.getWritePointer (ch), numSamples);

        midiInput = &hostMidi;
        midiOutput.clear();

        // Built after the buffers are settled and valid for this pass only; numSamples may be
        // smaller than the slot length.
        const Context context { renderingBuffer.getArrayOfWritePointers(), midiSlots.data(), playHead, numSamples };

        for (auto& op : ops)
            op->perform (context);

        for (int ch = 0; ch < numHostChannels; ++ch)
            hostBuffer.copyFrom (ch, 0, outputBuffer, ch, 0, numSamples);

        // midiInput points at this same buffer, so it can be emptied only now that the ops are
        // done. Output events at numSamples or beyond are dropped.
        hostMidi.clear();
        hostMidi.addEvents (midiOutput, 0, numSamples, 0);

        // The host's buffers are borrowed for one pass; clearing the pointers keeps a later reader
        // from following them.
        inputBuffer = nullptr;
        midiInput = nullptr;
    }
}
