#pragma once

#include <memory>

#include "core/ZRKProcessorInterface.h"
#include "processor/ZRKProcessorOverrides.h"

class ZRKGlobalInfo;
class ZRKMessageManager;
class ZRKPresetManager;
class ZRKAudioGraphManager;
class ZRKActionableIssueManager;
class ZRKParameterManager;
class ZRKRequestManager;
class ZRKAnalyticsManager;
class ZRKThreadPoolManager;

/**
    The processor layer that creates, owns and destroys every shared service of one instance.
    Services are created in dependency order and deleted in reverse declaration order, so the
    message bus and the global settings outlive everything else and the session log outlives
    every service that may log while it goes.
*/
class ZRKProcessorManagers : public ZRKProcessorOverrides,
                             public ZRKProcessorInterface
{
public:
    ZRKProcessorManagers();
    ~ZRKProcessorManagers() override;

    juce::AudioProcessor* getProcessor() override { return this; }
    ZRKProcessingSettings* getProcessingSettings() override;
    ZRKActionableIssueManagerInterface* getIssueManager() override;
    ZRKAudioGraphManagerInterface* getGraphManager() override;
    ZRKGlobalInfoInterface* getGlobalInfo() override;
    ZRKMessageManagerInterface* getMessageManager() override;
    ZRKModulationManager* getModulationManager() override;
    ZRKModulationRoutingInterface* getModulationRouting() override;
    ZRKParameterManagerInterface* getParameterManager() override;
    ZRKPresetManagerInterface* getPresetManager() override;
    ZRKRequestManagerInterface* getRequestManager() override;
    ZRKAnalyticsManagerInterface* getAnalyticsManager() override;
    ZRKSessionState* getSessionState() override;
    ZRKThreadPoolManagerInterface* getThreadPoolManager() override;
    juce::AudioFormatManager* getAudioFormatManager() override;
    ZRKLogger* getLogger() override;
    ZRKLogStream getLogStream() override;

protected:
    /** The graph's concrete manager, for the audio path of the layer above. */
    ZRKAudioGraphManager& getGraph() noexcept { return *graphManager; }

    /**
        The jobs the services add while the processor is being built wait until the most derived
        processor's constructor has finished and calls this; then they start in order.
    */
    void startJobsHeldDuringConstruction();

    /**
        Ends the usage session, lets its last events leave and stops every job. The most derived
        processor calls it first in its destructor, while the whole processor still exists for the
        jobs that call into it; later calls do nothing.
    */
    void stopJobsBeforeDestruction();

private:
    static BusesProperties makeBuses();

    bool jobsStopped = false;
    static std::unique_ptr<juce::AudioFormatManager> makeAudioFormatManager();

    // Declaration order is deletion order, reversed.
    std::unique_ptr<ZRKGlobalInfo> globalInfo;
    std::unique_ptr<ZRKMessageManager> messageManager;
    std::unique_ptr<ZRKProcessingSettings> processingSettings;
    std::unique_ptr<ZRKLogger> logger;
    std::unique_ptr<ZRKPresetManager> presetManager;
    std::unique_ptr<ZRKAudioGraphManager> graphManager;
    std::unique_ptr<ZRKActionableIssueManager> issueManager;
    std::unique_ptr<ZRKParameterManager> parameterManager;
    std::unique_ptr<ZRKModulationManager> modulationManager;
    std::unique_ptr<ZRKSessionState> sessionState;
    std::unique_ptr<ZRKRequestManager> requestManager;
    std::unique_ptr<ZRKAnalyticsManager> analyticsManager;
    std::unique_ptr<ZRKThreadPoolManager> threadPoolManager;
    std::unique_ptr<juce::AudioFormatManager> audioFormatManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKProcessorManagers)
};
