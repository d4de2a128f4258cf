/*
 * Compiles a node graph into a linear list of slot operations, entirely within the constructor.
 * Nodes are put in dependency order first, because the decision whether a slot can be reused looks
 * ahead through that order. For each node the builder then picks a slot per input, appending the
 * clears, copies, delays and mixes this takes, and appends the process op last. Two owner tables,
 * one for audio and one for MIDI, record which output currently sits in which slot. The delays map
 * carries each node's accumulated latency forward to the nodes it feeds.
 */
#include "graph/SequenceBuilder.h"

#include <algorithm>

namespace HalvornAudio
{
    SequenceBuilder::SequenceBuilder (GraphRenderSequence& sequenceToFill, const std::vector<GraphNode::Ptr>& graphNodes)
        : sequence (sequenceToFill)
    {
        _orderNodes (graphNodes);

        for (int position = 0; position < static_cast<int> (orderedNodes.size()); ++position)
        {
            _addOpsForNode (*orderedNodes[static_cast<size_t> (position)], position);
            // Freeing waits until the node's process op is in the list, so no slot is handed out
            // again while this node still uses it.
            _freeIdleSlots (audioOwners, position);
            _freeIdleSlots (midiOwners, position);
        }

        // The owner tables only grow, so their final size is the largest number of slots in use at
        // once, slot 0 included.
        sequence.numBuffersNeeded = static_cast<int> (audioOwners.size());
        sequence.numMidiBuffersNeeded = static_cast<int> (midiOwners.size());
    }

    //==============================================================================
    void SequenceBuilder::_orderNodes (const std::vector<GraphNode::Ptr>& graphNodes)
    {
        // Each node goes just before the first placed node that depends on it, else at the end.
        for (const auto& node : graphNodes)
        {
            auto* raw = node.get();
            const auto dependent = std::find_if (orderedNodes.begin(), orderedNodes.end(), [this, raw] (const GraphNode* placed)
            {
                // The sets hold indirect sources too. Take A feeding X feeding B, given in the
                // order B, A, X: A already counts as a source of B and goes before it, then X goes
                // between them. With direct sources alone, A would land after B.
                const auto& sources = sourceSets[placed];
                return sources.find (raw) != sources.end();
            });

            orderedNodes.insert (dependent, raw);
            _collectSources (*raw, sourceSets[raw]);
        }
    }

    void SequenceBuilder::_collectSources (const GraphNode& child, std::unordered_set<const GraphNode*>& sources)
    {
        for (const auto& input : child.inputs)
        {
            const auto* parent = input.otherNode;

            // A node already in the set is not walked again, which also ends the recursion when
            // connections form a loop.
            if (parent == &child || ! sources.insert (parent).second)
                continue;

            // A node placed earlier has its full set stored, so that set is merged instead of
            // walking the same connections again.
            const auto known = sourceSets.find (parent);

            if (known != sourceSets.end())
                sources.insert (known->second.begin(), known->second.end());
            else
                _collectSources (*parent, sources);
        }
    }

    //==============================================================================
    void SequenceBuilder::_addOpsForNode (GraphNode& node, int position)
    {
        auto& processor = *node.getProcessor();
        const auto numIns = processor.getTotalNumInputChannels();
        const auto numOuts = processor.getTotalNumOutputChannels();
        const auto id = node.nodeID.uid;

        int inputLatency = 0;
        // Audio and MIDI inputs count together, so both arrive aligned. With sources at 0 and 64
        // samples the result is 64, and the path from the first gets a delay of 64.
        for (const auto& input : node.inputs)
            inputLatency = juce::jmax (inputLatency, _delayOf (input.otherNode->nodeID.uid));

        std::vector<int> channels;
        SharedCopies sharedCopies;

        for (int channel = 0; channel < numIns; ++channel)
        {
            std::vector<SlotOwner> sources;
            for (const auto& input : node.inputs)
                if (input.thisChannel == channel)
                    sources.push_back ({ input.otherNode->nodeID.uid, input.otherChannel });

            bool madeSharedCopy = false;
            const auto slot = _findSlotForInput (position, channel, numOuts, inputLatency, sources, sharedCopies, madeSharedCopy);
            channels.push_back (slot);

            // The processor works in place, so an input slot below the output count now holds this
            // node's output and the former owner is replaced. A shared copy is claimed as well, or
            // the next _getFreeSlot would hand it out again for this same node.
            if (channel < numOuts || madeSharedCopy)
            {
                jassert (slot != 0); // the silent slot never holds an output
                audioOwners[static_cast<size_t> (slot)] = { id, channel };
            }
        }

        for (int channel = numIns; channel < numOuts; ++channel)
        {
            // No clear op is added for these channels: the processor finds whatever the slot held
            // before and is expected to write it.
            const auto slot = _getFreeSlot (audioOwners);
            channels.push_back (slot);
            audioOwners[static_cast<size_t> (slot)] = { id, channel };
        }

        std::vector<SlotOwner> midiSources;
        for (const auto& input : node.inputs)
            if (input.thisChannel == midiChannel)
                midiSources.push_back ({ input.otherNode->nodeID.uid, midiChannel });

        const auto midiSlot = _findMidiSlot (node, position, inputLatency, midiSources);

        // Without MIDI output the slot keeps its previous mark, so one that was free remains
        // available to the next node.
        if (processor.producesMidi())
            midiOwners[static_cast<size_t> (midiSlot)] = { id, midiChannel };

        // For example, inputs at 64 samples and a processor latency of 32 give 96, which the nodes
        // fed by this one read through _delayOf.
        const auto nodeLatency = inputLatency + processor.getLatencySamples();
        delays[id] = nodeLatency;

        if (numOuts == 0)
            totalLatency = juce::jmax (totalLatency, nodeLatency);

        // Added last, since the ops preparing its input slots were appended while those slots were
        // chosen and have to run first.
        sequence.addProcessOp (&node, channels, juce::jmax (numIns, numOuts), midiSlot);
    }

    int SequenceBuilder::_freshSlotFor (int channel, int numOuts)
    {
        if (channel >= numOuts)
            return 0; // the silent slot: read-only, every process op leaves it zeroed

        // A free slot still holds its last user's samples, hence the clear. The caller must claim
        // the slot before asking for another.
        const auto slot = _getFreeSlot (audioOwners);
        sequence.addClearChannelOp (slot);
        return slot;
    }

    int SequenceBuilder::_findSlotForInput (int position, int channel, int numOuts, int inputLatency,
                                            const std::vector<SlotOwner>& sources, SharedCopies& sharedCopies, bool& madeSharedCopy)
    {
        const SlotKind audioKind { audioOwners, channel,
                                   &GraphRenderSequence::addClearChannelOp, &GraphRenderSequence::addCopyChannelOp,
                                   &GraphRenderSequence::addAddChannelOp, &GraphRenderSequence::addDelayChannelOp, false };

        if (sources.empty())
            return _freshSlotFor (channel, numOuts);

        if (sources.size() == 1)
        {
            const auto& source = sources.front();
            const auto found = _getSlotOf (source);

            // A source not rendered yet (a feedback path) reads as silence, and its channel must not
            // take over the silent slot.
            if (found < 0 && ! _slotNeededLater (position, channel, source))
                return _freshSlotFor (channel, numOuts);

            // Slot 0 serves only as a copy source here. A missing source reaches this line only
            // when it has another reader, so the branch below always gives it a copy and the delay
            // never touches the silent slot.
            const auto sourceSlot = juce::jmax (0, found);
            int slot = sourceSlot;

            // Processing and delaying both overwrite the slot, so an output with another reader,
            // in this node or a later one, is copied first.
            if (_slotNeededLater (position, channel, source))
            {
                if (channel < numOuts)
                {
                    slot = _getFreeSlot (audioOwners);
                    sequence.addCopyChannelOp (sourceSlot, slot);
                }
                else
                {
                    // Input channels beyond the outputs can share one copy. If a source feeds
                    // channels 2 and 3 of a node with two outputs, channel 2 makes the copy and
                    // channel 3 finds it here, already delayed, so returning early avoids a second
                    // delay.
                    const auto shared = std::find_if (sharedCopies.begin(), sharedCopies.end(),
                                                      [&source] (const auto& entry) { return entry.first == source; });

                    if (shared != sharedCopies.end())
                        return shared->second;

                    slot = _getFreeSlot (audioOwners);
                    sequence.addCopyChannelOp (sourceSlot, slot);
                    sharedCopies.push_back ({ source, slot });
                    madeSharedCopy = true;
                }
            }

            // By now the slot is either a private copy or a source with no other reader, so
            // delaying it in place disturbs nobody.
            _alignToInputLatency (slot, source, inputLatency, audioKind);
            return slot;
        }

        return _mixSources (position, inputLatency, sources, audioKind);
    }

    int SequenceBuilder::_findMidiSlot (const GraphNode& node, int position, int inputLatency, const std::vector<SlotOwner>& sources)
    {
        const auto& processor = *node.getProcessor();
        const SlotKind midiKind { midiOwners, midiChannel,
                                  &GraphRenderSequence::addClearMidiBufferOp, &GraphRenderSequence::addCopyMidiBufferOp,
                                  &GraphRenderSequence::addAddMidiBufferOp, &GraphRenderSequence::addDelayMidiOp, true };

        if (sources.empty())
        {
            const auto slot = _getFreeSlot (midiOwners);

            // A free slot may hold an earlier node's events; they are cleared only if the
            // processor deals with MIDI at all.
            if (processor.acceptsMidi() || processor.producesMidi())
                sequence.addClearMidiBufferOp (slot);

            return slot;
        }

        if (sources.size() == 1)
        {
            const auto& source = sources.front();
            const auto found = _getSlotOf (source);
            int slot = found;

            if (found < 0)
            {
                // A source not rendered yet: a free slot still holds some earlier node's events.
                slot = _getFreeSlot (midiOwners);
                sequence.addClearMidiBufferOp (slot);
            }
            else if (_slotNeededLater (position, midiChannel, source))
            {
                // The processor may change the events in its buffer, so other readers keep the
                // original.
                slot = _getFreeSlot (midiOwners);
                sequence.addCopyMidiBufferOp (found, slot);
            }

            _alignToInputLatency (slot, source, inputLatency, midiKind);
            return slot;
        }

        return _mixSources (position, inputLatency, sources, midiKind);
    }

    int SequenceBuilder::_mixSources (int position, int inputLatency, const std::vector<SlotOwner>& sources, const SlotKind& kind)
    {
        // Mix into the first source's slot that nothing later needs, else into a new one.
        size_t used = 0;
        int slot = -1;

        for (size_t i = 0; i < sources.size() && slot < 0; ++i)
        {
            const auto found = _getSlotOf (sources[i]);

            if (found >= 0 && ! _slotNeededLater (position, kind.channel, sources[i]))
            {
                slot = found;
                used = i;
            }
        }

        if (slot < 0)
        {
            slot = _getFreeSlot (kind.owners);
            // Claimed under a placeholder id because the loop below may ask for scratch slots and
            // would otherwise be given this one. No connection carries that id, so the next
            // freeing pass releases the slot unless the node's output takes it over.
            kind.owners[static_cast<size_t> (slot)] = { anonymousId, 0 };
            // The index used is still 0 here, matching the first source, so the loop below skips
            // the one already copied.
            const auto firstSlot = _getSlotOf (sources.front());

            if (firstSlot >= 0)
                (sequence.*kind.copy) (firstSlot, slot);
            else
                (sequence.*kind.clear) (slot);
        }

        // The delay has to come before any other source is added, or it would shift those as well.
        _alignToInputLatency (slot, sources[used], inputLatency, kind);

        for (size_t i = 0; i < sources.size(); ++i)
        {
            if (i == used)
                continue;

            auto sourceSlot = _getSlotOf (sources[i]);

            // A source not rendered yet counts as silence and adds nothing to the mix.
            if (sourceSlot < 0)
                continue;

            const auto sourceDelay = _delayOf (sources[i].nodeId);

            if (sourceDelay < inputLatency)
            {
                if (kind.copyBeforeEveryDelay || _slotNeededLater (position, kind.channel, sources[i]))
                {
                    // The scratch slot is left unclaimed on purpose: its content is added to the
                    // mix before the next source is handled, so that source can use the same slot.
                    const auto copy = _getFreeSlot (kind.owners);
                    (sequence.*kind.copy) (sourceSlot, copy);
                    sourceSlot = copy;
                }

                (sequence.*kind.delay) (sourceSlot, inputLatency - sourceDelay);
            }

            (sequence.*kind.add) (sourceSlot, slot);
        }

        return slot;
    }

    void SequenceBuilder::_alignToInputLatency (int slot, const SlotOwner& source, int inputLatency, const SlotKind& kind)
    {
        const auto sourceDelay = _delayOf (source.nodeId);

        if (sourceDelay < inputLatency)
            (sequence.*kind.delay) (slot, inputLatency - sourceDelay);
    }

    //==============================================================================
    int SequenceBuilder::_getFreeSlot (std::vector<SlotOwner>& owners)
    {
        // The search skips slot 0, which stays silent. The slot returned is still marked free, so
        // two calls without a claim in between return the same one.
        for (size_t i = 1; i < owners.size(); ++i)
            if (owners[i].nodeId == freeId)
                return static_cast<int> (i);

        owners.push_back ({ freeId, 0 });
        return static_cast<int> (owners.size()) - 1;
    }

    int SequenceBuilder::_getSlotOf (const SlotOwner& output) const
    {
        const auto& owners = output.channel == midiChannel ? midiOwners : audioOwners;
        const auto found = std::find (owners.begin(), owners.end(), output);
        // A result of -1 means that no slot holds this output at the moment, as with a feedback
        // source that comes later in the order.
        return found != owners.end() ? static_cast<int> (found - owners.begin()) : -1;
    }

    bool SequenceBuilder::_slotNeededLater (int position, int ignoredChannel, const SlotOwner& output) const
    {
        // The ignored channel applies only to the node at position, whose input is being resolved;
        // from the next node on, every reader counts. If channels 0 and 1 of that node read the
        // same output, resolving channel 0 still reports it as needed because of channel 1.
        for (auto i = static_cast<size_t> (position); i < orderedNodes.size(); ++i, ignoredChannel = noChannel)
        {
            const auto& inputs = orderedNodes[i]->inputs;

            if (output.channel == midiChannel)
            {
                // A node has a single MIDI input, so ignoring it leaves nothing else to check in
                // this node.
                if (ignoredChannel == midiChannel)
                    continue;

                if (std::any_of (inputs.begin(), inputs.end(), [&output] (const GraphNode::Link& input)
                    {
                        return input.otherNode->nodeID.uid == output.nodeId && input.otherChannel == midiChannel && input.thisChannel == midiChannel;
                    }))
                    return true;
            }
            else if (std::any_of (inputs.begin(), inputs.end(), [&output, ignoredChannel] (const GraphNode::Link& input)
                     {
                         return input.otherNode->nodeID.uid == output.nodeId && input.otherChannel == output.channel && input.thisChannel != ignoredChannel;
                     }))
            {
                return true;
            }
        }

        return false;
    }

    void SequenceBuilder::_freeIdleSlots (std::vector<SlotOwner>& owners, int position)
    {
        // Ids from silentId upwards are skipped, which keeps slot 0 reserved. The scan includes
        // the node just handled, so a slot last read by the node at position 3 is released in the
        // pass after position 4, while an output without readers is released at once.
        for (auto& owner : owners)
            if (owner.nodeId < silentId && ! _slotNeededLater (position, noChannel, owner))
                owner = { freeId, 0 };
    }

    int SequenceBuilder::_delayOf (juce::uint32 nodeId) const
    {
        const auto found = delays.find (nodeId);
        // Nodes not handled yet have no entry and count as zero delay, so a feedback source does
        // not raise the input latency.
        return found != delays.end() ? found->second : 0;
    }
}
