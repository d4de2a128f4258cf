/*
 * Builds an XML copy of the plugin state and swaps it in for readers on other threads. Tree, graph
 * and message callbacks only trigger an async update, whose handler calls publish, while the timer
 * calls publish directly. Nothing is watched until start has run, and publish and read share one
 * pointer under a lock.
 */
#include "processor/ZRKPluginStatePublisher.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/ZRKProcessingSettings.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKSessionState.h"
#include "graph/ZRKProcessorNodeBase.h"

ZRKPluginStatePublisher::ZRKPluginStatePublisher (ZRKProcessorInterface* processorInterface)
    : ZRKMessageListener (processorInterface),
      instance (processorInterface),
      document (processorInterface)
{
    handler = [this] (const ZRKMessage*) { triggerAsyncUpdate(); };
}

ZRKPluginStatePublisher::~ZRKPluginStatePublisher()
{
    stopTimer();
    cancelPendingUpdate();

    for (auto& tree : watchedTrees)
        tree.removeListener (this);

    // This points into the session itself, so the session must still exist here.
    if (sessionTree != nullptr)
        sessionTree->removeListener (this);

    if (started)
        if (auto* graph = instance->getGraphManager())
            graph->removeGraphListener (this);
}

void ZRKPluginStatePublisher::start()
{
    jassert (! started);
    started = true;

    if (auto* session = instance->getSessionState())
    {
        sessionTree = &session->getTree();
        sessionTree->addListener (this);
    }

    if (auto* settings = instance->getProcessingSettings())
        watchedTrees.push_back (settings->getTree());

    if (auto* graph = instance->getGraphManager())
    {
        for (auto* node : graph->getNodes())
            watchedTrees.push_back (node->getNodeState());

        graph->addGraphListener (this);
    }

    // Listeners belong to the ValueTree object, not to the data it shares, so they are added by
    // reference and only once the vector has stopped growing.
    for (auto& tree : watchedTrees)
        tree.addListener (this);

    // The record of the preset in use is no tree: its changes come with these messages.
    for (const auto* name : { "PRESET_LOAD_FINISHED", "PRESET_SAVED" })
        subscribe (name);

    startTimer (editorRepublishIntervalMs);
    publish();
}

ZRKPluginStatePublisher::Document ZRKPluginStatePublisher::publish()
{
    // A change met while building is published again.
    cancelPendingUpdate();
    Document fresh = document.build();
    Document previous;

    {
        const std::lock_guard<std::mutex> guard (publishedLock);
        previous = std::exchange (published, fresh);
    }

    // The previous document is released here, outside the lock, if no reader holds it.
    return fresh;
}

ZRKPluginStatePublisher::Document ZRKPluginStatePublisher::read() const
{
    // The returned copy shares ownership, so a later publish cannot free a document still being
    // read.
    const std::lock_guard<std::mutex> guard (publishedLock);
    return published;
}

void ZRKPluginStatePublisher::timerCallback()
{
    const auto* plugin = instance->getProcessor();
    const auto editorOpen = plugin != nullptr && plugin->getActiveEditor() != nullptr;

    // If the editor closes between two ticks, the next tick finds false and true and publishes
    // once more; the one after finds both false and does nothing.
    if (editorOpen || editorWasOpen)
        publish();

    editorWasOpen = editorOpen;
}
