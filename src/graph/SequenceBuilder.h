#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "graph/GraphRenderSequence.h"

namespace HalvornAudio
{
    /**
        Turns the graph's nodes and their connections into the ops of a render sequence: orders the
        nodes so that each follows what feeds it, gives every channel a slot (reusing slots as soon as
        nothing later reads them), delays the paths of lower latency and mixes multiple sources.
        Lives for one rebuild, off the audio thread.
    */
    class SequenceBuilder
    {
    public:
        /** Fills the sequence's ops and slot counts from the nodes (in the graph's order). */
        SequenceBuilder (GraphRenderSequence& sequenceToFill, const std::vector<GraphNode::Ptr>& graphNodes);

        /** The longest latency into any node without audio outputs: the graph's latency. */
        int getTotalLatency() const noexcept { return totalLatency; }

    private:
        /** Who holds a slot: a node's output channel, or one of the reserved ids. */
        struct SlotOwner
        {
            juce::uint32 nodeId;
            int channel;

            bool operator== (const SlotOwner& other) const noexcept { return nodeId == other.nodeId && channel == other.channel; }
        };

        static constexpr juce::uint32 freeId = 0x7fffffff;
        static constexpr juce::uint32 silentId = 0x7ffffffe;
        static constexpr juce::uint32 anonymousId = 0x7ffffffd;
        static constexpr int noChannel = -1;
        static constexpr int midiChannel = GraphNodeAndChannel::midiChannelIndex;

        /** The per-node table of shared copies made for input channels beyond the output count. */
        using SharedCopies = std::vector<std::pair<SlotOwner, int>>;

        /** What differs between audio channels and MIDI buffers when an input's sources are combined. */
        struct SlotKind
        {
            std::vector<SlotOwner>& owners;
            int channel; // the input channel, for the needed-later test
            void (GraphRenderSequence::*clear) (int);
            void (GraphRenderSequence::*copy) (int, int);
            void (GraphRenderSequence::*add) (int, int);
            void (GraphRenderSequence::*delay) (int, int);
            bool copyBeforeEveryDelay; // a MIDI delay always works on a copy of its source
        };

        void _orderNodes (const std::vector<GraphNode::Ptr>& graphNodes);
        void _collectSources (const GraphNode& child, std::unordered_set<const GraphNode*>& sources);
        void _addOpsForNode (GraphNode& node, int position);
        int _findSlotForInput (int position, int channel, int numOuts, int inputLatency,
                               const std::vector<SlotOwner>& sources, SharedCopies& sharedCopies, bool& madeSharedCopy);
        int _findMidiSlot (const GraphNode& node, int position, int inputLatency, const std::vector<SlotOwner>& sources);
        int _freshSlotFor (int channel, int numOuts);
        int _mixSources (int position, int inputLatency, const std::vector<SlotOwner>& sources, const SlotKind& kind);
        void _alignToInputLatency (int slot, const SlotOwner& source, int inputLatency, const SlotKind& kind);

        static int _getFreeSlot (std::vector<SlotOwner>& owners);
        int _getSlotOf (const SlotOwner& output) const;
        bool _slotNeededLater (int position, int ignoredChannel, const SlotOwner& output) const;
        void _freeIdleSlots (std::vector<SlotOwner>& owners, int position);
        int _delayOf (juce::uint32 nodeId) const;

        GraphRenderSequence& sequence;
        std::vector<GraphNode*> orderedNodes;
        std::unordered_map<const GraphNode*, std::unordered_set<const GraphNode*>> sourceSets;
        std::vector<SlotOwner> audioOwners { { silentId, 0 } };
        std::vector<SlotOwner> midiOwners { { silentId, 0 } };
        std::unordered_map<juce::uint32, int> delays;
        int totalLatency = 0;

        JUCE_DECLARE_NON_COPYABLE (SequenceBuilder)
    };
}
