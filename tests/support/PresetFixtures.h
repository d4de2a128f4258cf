#pragma once

#include <memory>

#include "core/ZRKProcessingSettings.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "presets/ZRKCurrentPresetInfo.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManager.h"
#include "presets/ZRKPresetPackActions.h"
#include "presets/ZRKPresetTagCache.h"
#include "processor/ZRKProductGraph.h"
#include "services/ZRKActionableIssueManager.h"
#include "support/IssueFixtures.h"
#include "support/ModulationFixtures.h"
#include "support/NodeFixtures.h"

namespace vrex::test
{
    /** The product's own node of an id, as the processor builds it; null for the graph's I/O ids. */
    inline std::unique_ptr<ZRKProcessorNodeBase> makeProductNode (int id, ZRKProcessorInterface* owner)
    {
        auto node = ZRKProductGraph::createNode (id, owner);

        if (auto* nodeBase = dynamic_cast<ZRKProcessorNodeBase*> (node.get()))
        {
            node.release();
            return std::unique_ptr<ZRKProcessorNodeBase> (nodeBase);
        }

        return nullptr;
    }

    /** Appends the preset messages, with their first value when it is set, to a log of events. */
    struct PresetMessageLog : public ZRKMessageListener
    {
        PresetMessageLog (ZRKProcessorInterface* processorInterface, juce::StringArray& eventLog) : ZRKMessageListener (processorInterface)
        {
            handler = [&eventLog] (const ZRKMessage* message)
            {
                eventLog.add (message->value1.isVoid() ? message->name : message->name + "(" + message->value1.toString() + ")");
            };

            for (const auto* name : { "PRESET_LOAD_STARTED", "PERFORM_PRESET_LOAD_STATE_VALIDATIONS", "PRESET_LOAD_FINISHED", "PRESET_SAVED" })
                subscribe (name);
        }
    };

    /**
        The services a preset load or save reaches: the node graph (test nodes, or the product's
        nodes through makeProductNode) with its fixed paths connected, a message bus whose preset
        messages and fades are logged in order, the issue queue, the processing settings, usage
        reporting and the preset manager, built in the managers object's order.
    */
    struct PresetServices : public NodeTestServices
    {
        explicit PresetServices (const NodeFactory& makeNode = {}) : NodeTestServices (makeNode)
        {
            messageManager = &bus;
            recorder = std::make_unique<PresetMessageLog> (this, events);

            presets = std::make_unique<ZRKPresetManager> (this);
            modulationManager = std::make_unique<ZRKModulationManager> (this);
            connectProductPaths();
        }

        ~PresetServices() override
        {
            modulationManager.reset();
            presets.reset();
            recorder.reset();
            messageManager = nullptr;
        }

        ZRKActionableIssueManagerInterface* getIssueManager() override { return &issues; }
        ZRKProcessingSettings* getProcessingSettings() override { return &settings; }
        ZRKPresetManagerInterface* getPresetManager() override { return presets.get(); }
        ZRKAnalyticsManagerInterface* getAnalyticsManager() override { return &analytics; }
        ZRKModulationManager* getModulationManager() override { return modulationManager.get(); }
        ZRKModulationRoutingInterface* getModulationRouting() override { return modulationManager.get(); }
        void startFadeIn() override { events.add ("fadeIn"); }
        void startFadeOut() override { events.add ("fadeOut"); }

        ZRKPresetActions& actions() { return presets->getPresetActions(); }
        ZRKCurrentPresetInfo& record() { return presets->getCurrentPresetInfo(); }

        /** The titles of the queued issues, front to back. */
        juce::StringArray issueTitles()
        {
            juce::StringArray titles;

            for (const auto& issue : issues.getIssues())
                titles.add (issue->getTitle());

            return titles;
        }

        /** Saves the present state to a file with tags into a pack, as the browser's save does. */
        void save (const juce::File& file, const juce::StringArray& tags = {}, const juce::String& pack = "User")
        {
            actions().writePresetFile ({ &actions(), tags, file.getFullPathName(), pack });
        }

        ZRKMessageManager bus { this };
        ZRKActionableIssueManager issues { this };
        ZRKProcessingSettings settings { this };
        RecordingAnalytics analytics;
        std::unique_ptr<PresetMessageLog> recorder;
        std::unique_ptr<ZRKPresetManager> presets;
        std::unique_ptr<ZRKModulationManager> modulationManager;

        /** Preset messages (with their first value when set) and fades, in order. */
        juce::StringArray events;
    };

    /** Writes text to a file, creating its folders. */
    inline juce::File writeTextFile (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }
}
