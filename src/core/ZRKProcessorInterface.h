#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_formats/juce_audio_formats.h>

class ZRKProcessingSettings;
class ZRKActionableIssueManagerInterface;
class ZRKAudioGraphManagerInterface;
class ZRKGlobalInfoInterface;
class ZRKMessageManagerInterface;
class ZRKModulationManager;
class ZRKModulationRoutingInterface;
class ZRKParameterManagerInterface;
class ZRKPresetManagerInterface;
class ZRKRequestManagerInterface;
class ZRKAnalyticsManagerInterface;
class ZRKSessionState;
class ZRKThreadPoolManagerInterface;
class ZRKLogger;
class ZRKLogStream;

/**
    The processor's service interface. Every manager, node, issue and view reaches the processor
    and the shared services of its instance through this interface alone.

    The accessors never create anything and may be called from any thread while the processor
    lives; during construction each returns null until its service exists.
*/
class ZRKProcessorInterface
{
public:
    virtual ~ZRKProcessorInterface() = default;

    virtual juce::AudioProcessor* getProcessor() = 0;
    virtual ZRKProcessingSettings* getProcessingSettings() = 0;
    virtual ZRKActionableIssueManagerInterface* getIssueManager() = 0;
    virtual ZRKAudioGraphManagerInterface* getGraphManager() = 0;
    virtual ZRKGlobalInfoInterface* getGlobalInfo() = 0;
    virtual ZRKMessageManagerInterface* getMessageManager() = 0;
    virtual ZRKModulationManager* getModulationManager() = 0;

    /** The modulation manager as the layers below the modulators reach it (the same object). */
    virtual ZRKModulationRoutingInterface* getModulationRouting() = 0;

    virtual ZRKParameterManagerInterface* getParameterManager() = 0;
    virtual ZRKPresetManagerInterface* getPresetManager() = 0;
    virtual ZRKRequestManagerInterface* getRequestManager() = 0;
    virtual ZRKAnalyticsManagerInterface* getAnalyticsManager() = 0;
    virtual ZRKSessionState* getSessionState() = 0;
    virtual ZRKThreadPoolManagerInterface* getThreadPoolManager() = 0;
    virtual juce::AudioFormatManager* getAudioFormatManager() = 0;
    virtual ZRKLogger* getLogger() = 0;

    /** A new log stream on the session logger; creates the logger first when there is none. */
    virtual ZRKLogStream getLogStream() = 0;

    /** Resumes processing and ramps the output up from silence (after the reported latency). */
    virtual void startFadeIn() = 0;

    /** Ramps the output down to silence; on the message thread waits up to 200 ms for the ramp. */
    virtual void startFadeOut() = 0;

    /** The processing load, 0 to 1, while the load meter is on; 0 otherwise. */
    virtual float getProcessingLoad() = 0;
    virtual void setLoadMeterEnabled (bool enabled) = 0;

    /** The host tempo in beats per minute; 120 until the host reports one. */
    virtual float getHostBpm() = 0;

    /** True during a block whose play position does not follow on from the previous block. */
    virtual bool hasTransportJumped() = 0;

    virtual void startUpdateCheck() = 0;
    virtual void setClipOversampledOutput (bool shouldClip) = 0;
    virtual void setPassMidiOutput (bool shouldPass) = 0;
};
