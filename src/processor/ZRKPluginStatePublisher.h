#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageListener.h"
#include "processor/ZRKPluginStateDocument.h"

/**
    The copy of an instance's state that a host's call made off the message thread is answered
    from. The message thread owns the state, so it builds the copy and publishes it whenever the
    state may have changed: a tree of a node, the session or the settings changed, the graph was
    rebuilt (its connections), a preset was loaded or saved (the record of the preset in use), a
    restored state was applied; and, for what the editor changes outside the trees (a drawn curve
    lives in its node until the state is written), every editorRepublishIntervalMs while an editor
    is open and once after it closed. Changes met within one turn of the loop are published once, at its end.

    A reader takes the published document under a short lock and reads it at leisure: nothing ever
    writes a published document.
*/
class ZRKPluginStatePublisher : private ZRKMessageListener,
                                private juce::ValueTree::Listener,
                                private ZRKAudioGraphManagerInterface::GraphListener,
                                private juce::AsyncUpdater,
                                private juce::Timer
{
public:
    using Document = std::shared_ptr<const juce::XmlElement>;

    /** How often the copy is built again while an editor is open. */
    static constexpr int editorRepublishIntervalMs = 250;

    explicit ZRKPluginStatePublisher (ZRKProcessorInterface* processorInterface);
    ~ZRKPluginStatePublisher() override;

    /** Watches the instance's state from now on and publishes the first copy; once, when the instance is built. */
    void start();

    /** Builds the present state, publishes it and returns it; where the message thread's state may be touched. */
    Document publish();

    /** The document published last; null before the first. Any thread. */
    Document read() const;

    const ZRKPluginStateDocument& getDocument() const noexcept { return document; }

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { triggerAsyncUpdate(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { triggerAsyncUpdate(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { triggerAsyncUpdate(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { triggerAsyncUpdate(); }
    void valueTreeRedirected (juce::ValueTree&) override { triggerAsyncUpdate(); }
    void graphRebuilt() override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override { publish(); }
    void timerCallback() override;

    ZRKProcessorInterface* const instance;
    const ZRKPluginStateDocument document;
    std::vector<juce::ValueTree> watchedTrees;

    /** The session's own handle: a restore gives it another tree, and the listeners move along. */
    juce::ValueTree* sessionTree = nullptr;
    bool started = false;
    bool editorWasOpen = false;

    mutable std::mutex publishedLock;
    Document published;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPluginStatePublisher)
};
