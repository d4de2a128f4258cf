/*
 * Stands in for the processor in tests of code that asks it for services, with fixed answers and
 * setters that do nothing. A test assigns the one configurable service, messageManager, and the
 * accessor hands it on. Nothing a caller sets is remembered, so no call changes what a later one
 * returns.
 */
#pragma once

#include "core/ZRKLogStream.h"
#include "core/ZRKProcessorInterface.h"

namespace vrex::test
{
    /** A processor interface that hands out only the services a test gives it; every other accessor is null. */
    struct FakeProcessorInterface : public ZRKProcessorInterface
    {
        juce::AudioProcessor* getProcessor() override { return nullptr; }
        ZRKProcessingSettings* getProcessingSettings() override { return nullptr; }
        ZRKActionableIssueManagerInterface* getIssueManager() override { return nullptr; }
        ZRKAudioGraphManagerInterface* getGraphManager() override { return nullptr; }
        ZRKGlobalInfoInterface* getGlobalInfo() override { return nullptr; }
        ZRKMessageManagerInterface* getMessageManager() override { return messageManager; }
        ZRKModulationManager* getModulationManager() override { return nullptr; }
        ZRKModulationRoutingInterface* getModulationRouting() override { return nullptr; }
        ZRKParameterManagerInterface* getParameterManager() override { return nullptr; }
        ZRKPresetManagerInterface* getPresetManager() override { return nullptr; }
        ZRKRequestManagerInterface* getRequestManager() override { return nullptr; }
        ZRKAnalyticsManagerInterface* getAnalyticsManager() override { return nullptr; }
        ZRKSessionState* getSessionState() override { return nullptr; }
        ZRKThreadPoolManagerInterface* getThreadPoolManager() override { return nullptr; }
        juce::AudioFormatManager* getAudioFormatManager() override { return nullptr; }
        ZRKLogger* getLogger() override { return nullptr; }
        /* Returned by value, so callers get a stream object even here, built on a null pointer. */
        ZRKLogStream getLogStream() override { return ZRKLogStream (nullptr); }
        void startFadeIn() override {}
        void startFadeOut() override {}
        float getProcessingLoad() override { return 0.0f; }
        void setLoadMeterEnabled (bool) override {}
        /* A fixed tempo, so tempo-dependent results are repeatable: one beat lasts 0.5 s. */
        float getHostBpm() override { return 120.0f; }
        bool hasTransportJumped() override { return false; }
        void startUpdateCheck() override {}
        void setClipOversampledOutput (bool) override {}
        void setPassMidiOutput (bool) override {}

        /* Not owned: the test keeps the object alive for as long as the code under test may ask
           for it. It is read at each call, so a test can swap it midway. */
        ZRKMessageManagerInterface* messageManager = nullptr;
    };
}
