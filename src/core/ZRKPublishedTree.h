#pragma once

#include <memory>
#include <mutex>

#include <juce_data_structures/juce_data_structures.h>

/**
    An immutable copy of a state tree that the message thread owns, for readers on any thread.

    The owner publishes a deep copy after every change; a reader takes the current copy under a
    short lock and reads it at leisure, because nothing ever writes a published copy. A reader
    therefore never touches the live tree, which the message thread may change or replace at any
    moment (a juce::ValueTree may not be read while another thread writes it).
*/
class ZRKPublishedTree
{
public:
    using Snapshot = std::shared_ptr<const juce::ValueTree>;

    ZRKPublishedTree() = default;

    /** Replaces the published copy with a deep copy of the live tree. Called on the owner's thread. */
    void publish (const juce::ValueTree& liveTree)
    {
        auto copy = std::make_shared<const juce::ValueTree> (liveTree.createCopy());
        Snapshot previous;

        {
            const std::lock_guard<std::mutex> guard (mutex);
            previous = std::exchange (current, std::move (copy));
        }
        // The previous copy is released here, outside the lock, if no reader holds it.
    }

    /** The copy published last (an empty tree before the first publication). Any thread. */
    Snapshot read() const
    {
        const std::lock_guard<std::mutex> guard (mutex);
        return current;
    }

    /** A property of the published copy's root, or the default when it is missing. Any thread. */
    juce::var getProperty (const juce::Identifier& key, const juce::var& defaultValue) const
    {
        return read()->getProperty (key, defaultValue);
    }

private:
    mutable std::mutex mutex;
    Snapshot current = std::make_shared<const juce::ValueTree>();

    JUCE_DECLARE_NON_COPYABLE (ZRKPublishedTree)
};
