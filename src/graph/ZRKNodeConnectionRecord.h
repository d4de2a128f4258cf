#pragma once

#include <atomic>
#include <vector>

#include "graph/GraphConnection.h"

/**
    The graph connections at one input or output channel of a node: the other ends in the order
    they were made. The editing thread changes the ends; the audio thread reads only the two
    atomics, so it never walks a list that is being changed.
*/
struct ZRKNodeConnectionRecord
{
    /** Appends an end, or removes the first equal one; then refreshes the atomics. */
    void update (bool remove, HalvornAudio::GraphNodeAndChannel otherEnd)
    {
        if (remove)
        {
            for (auto it = ends.begin(); it != ends.end(); ++it)
            {
                if (*it == otherEnd)
                {
                    ends.erase (it);
                    break;
                }
            }
        }
        else
        {
            ends.push_back (otherEnd);
        }

        firstNodeId.store (ends.empty() ? -1 : static_cast<int> (ends.front().nodeID.uid), std::memory_order_relaxed);
        connected.store (! ends.empty(), std::memory_order_release);
    }

    /** True exactly while ends is not empty. */
    std::atomic<bool> connected { false };

    /** The node id of the first end, -1 without one. */
    std::atomic<int> firstNodeId { -1 };

    /** The other ends (node id and channel); written only by the thread that edits connections. */
    std::vector<HalvornAudio::GraphNodeAndChannel> ends;
};
