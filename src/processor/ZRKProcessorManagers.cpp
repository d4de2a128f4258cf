#include "processor/ZRKProcessorManagers.h"

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKLogger.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKMessageManager.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessingSettings.h"
#include "core/ZRKReplacedFile.h"
#include "core/ZRKSessionState.h"
#include "core/ZRKThreadPoolManager.h"
#include "engine/samples/ZRKHalvornMP3Format.h"
#include "engine/samples/ZRKHalvornWavFormat.h"
#include "graph/ZRKAudioGraphManager.h"
#include "modulation/ZRKModulationManager.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManager.h"
#include "presets/ZRKPresetManager.h"
#include "services/ZRKActionableIssueManager.h"
#include "services/ZRKAnalyticsManager.h"
#include "services/ZRKNoDiskAccessIssue.h"
#include "services/ZRKPingTestRequest.h"
#include "services/ZRKRequestManager.h"
#include "services/ZRKServiceOrigins.h"

ZRKProcessorManagers::BusesProperties ZRKProcessorManagers::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

std::unique_ptr<juce::AudioFormatManager> ZRKProcessorManagers::makeAudioFormatManager()
{
    auto manager = std::make_unique<juce::AudioFormatManager>();
    manager->registerFormat (new juce::WavAudioFormat(), true);
    manager->registerFormat (new juce::AiffAudioFormat(), false);
    manager->registerFormat (new juce::FlacAudioFormat(), false);
    manager->registerFormat (new juce::OggVorbisAudioFormat(), false);
    manager->registerFormat (new juce::MP3AudioFormat(), false);
    manager->registerFormat (new ZRKHalvornWavFormat(), false);
    manager->registerFormat (new ZRKHalvornMP3Format(), false);
    return manager;
}

ZRKProcessorManagers::ZRKProcessorManagers()
    : ZRKProcessorOverrides (makeBuses())
{
    // Straight to the log file: files are replaced before this instance's logger exists.
    ZRKReplacedFile::reportUnsyncedFolders ([] (const juce::String& problem) { ZRKLogger::writeUnfiltered (problem, ZRKLogger::warn); });

    // No logger exists yet, so a support folder we cannot write is reported straight to the file.
    const auto productFolder = ZRKPaths::getProductFolder();

    if (! ZRKPaths::ensureWritableParent (productFolder))
        ZRKLogger::writeUnfiltered ("App support folder is not accessible: " + productFolder.getFullPathName(), ZRKLogger::error);

    processingSettings = std::make_unique<ZRKProcessingSettings> (this);

    globalInfo = std::make_unique<ZRKGlobalInfo> (this);

    sessionState = std::make_unique<ZRKSessionState> (this);
    sessionState->applySessionDefaults();

    issueManager = std::make_unique<ZRKActionableIssueManager> (this);

    // A service created earlier may already have made a logger through getLogStream(): the
    // new one takes over first, then the old one goes (writing its end banner).
    auto previousLogger = std::exchange (logger, std::make_unique<ZRKLogger> (this));
    previousLogger.reset();

    threadPoolManager = std::make_unique<ZRKThreadPoolManager> (this);

    // A job running now would call into a processor still being built (a data race on its
    // virtual table): jobs wait until the whole processor exists.
    threadPoolManager->holdJobs();
    messageManager = std::make_unique<ZRKMessageManager> (this);
    requestManager = std::make_unique<ZRKRequestManager> (this);
    graphManager = std::make_unique<ZRKAudioGraphManager> (this);
    parameterManager = std::make_unique<ZRKParameterManager> (this);

    // The processor owns the parameters; kind order makes the host index equal the kind.
    for (int kind = 0; kind < ZRKParameterDefinition::numKinds; ++kind)
    {
        auto* parameter = new ZRKParameter (kind, this);
        addParameter (parameter);
        parameterManager->addParameter (parameter);
    }

    presetManager = std::make_unique<ZRKPresetManager> (this);
    modulationManager = std::make_unique<ZRKModulationManager> (this);
    audioFormatManager = makeAudioFormatManager();
    analyticsManager = std::make_unique<ZRKAnalyticsManager> (this);

    // A build without service origins sends nothing; its requests end silently, and this says why.
    if (ZRKServiceOrigins::areAllServicesOff (this))
        getLogStream().beginEntry (ZRKLogger::info).appendString ("Online services are off: no service origin is configured");

    requestManager->addRequest (std::make_shared<ZRKPingTestRequest> (this));

    if (! ZRKPaths::getCompanyFolder().isDirectory())
        issueManager->addIssue (std::make_shared<ZRKIssues::NoDiskAccess> (this), true, true);
}

ZRKProcessorManagers::~ZRKProcessorManagers()
{
    stopJobsBeforeDestruction();
    // The members now go in reverse declaration order.
}

void ZRKProcessorManagers::startJobsHeldDuringConstruction()
{
    threadPoolManager->startHeldJobs();
}

void ZRKProcessorManagers::stopJobsBeforeDestruction()
{
    if (std::exchange (jobsStopped, true))
        return;

    // Ends the usage session (ProductExit) and lets its last events leave before the pools stop.
    analyticsManager->shutDown();
    threadPoolManager->shutDown();
}

ZRKProcessingSettings* ZRKProcessorManagers::getProcessingSettings() { return processingSettings.get(); }
ZRKActionableIssueManagerInterface* ZRKProcessorManagers::getIssueManager() { return issueManager.get(); }
ZRKAudioGraphManagerInterface* ZRKProcessorManagers::getGraphManager() { return graphManager.get(); }
ZRKGlobalInfoInterface* ZRKProcessorManagers::getGlobalInfo() { return globalInfo.get(); }
ZRKMessageManagerInterface* ZRKProcessorManagers::getMessageManager() { return messageManager.get(); }
ZRKModulationManager* ZRKProcessorManagers::getModulationManager() { return modulationManager.get(); }
ZRKModulationRoutingInterface* ZRKProcessorManagers::getModulationRouting() { return modulationManager.get(); }
ZRKParameterManagerInterface* ZRKProcessorManagers::getParameterManager() { return parameterManager.get(); }
ZRKPresetManagerInterface* ZRKProcessorManagers::getPresetManager() { return presetManager.get(); }
ZRKRequestManagerInterface* ZRKProcessorManagers::getRequestManager() { return requestManager.get(); }
ZRKAnalyticsManagerInterface* ZRKProcessorManagers::getAnalyticsManager() { return analyticsManager.get(); }
ZRKSessionState* ZRKProcessorManagers::getSessionState() { return sessionState.get(); }
ZRKThreadPoolManagerInterface* ZRKProcessorManagers::getThreadPoolManager() { return threadPoolManager.get(); }
juce::AudioFormatManager* ZRKProcessorManagers::getAudioFormatManager() { return audioFormatManager.get(); }
ZRKLogger* ZRKProcessorManagers::getLogger() { return logger.get(); }

ZRKLogStream ZRKProcessorManagers::getLogStream()
{
    if (logger == nullptr)
        logger = std::make_unique<ZRKLogger> (this);

    return ZRKLogStream (logger.get());
}
