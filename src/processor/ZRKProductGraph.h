#pragma once

#include <memory>

class ZRKAudioGraphManager;
class ZRKProcessorInterface;

namespace juce
{
    class AudioProcessor;
}

/**
    The product's fixed audio graph: fourteen nodes with fixed ids, thirteen fixed connections and
    the 41 host parameters bound to the parameter rows of their nodes. Presets, the modulation
    matrix and automation later change node states, values and modulation connections, never the
    node set.
*/
namespace ZRKProductGraph
{
    /** A new node of the product's kind for a fixed id (1 to 14), or null for any other id. */
    std::unique_ptr<juce::AudioProcessor> createNode (int id, ZRKProcessorInterface* owner);

    /**
        Replaces whatever the graph holds by the product graph: nodes 1 to 14, the parameters
        bound, the fixed connections, the filter node and the feedback delay bypassed, the macros
        named "Macro 1" and "Macro 2", and the drive at +3 dB without telling the host. Runs once,
        from the processor's constructor, before the graph is prepared; message thread.
    */
    void buildProductGraph (ZRKAudioGraphManager& graph);
}
