#pragma once

#include <memory>
#include <vector>

#include "core/ZRKMessageListener.h"
#include "core/ZRKMessageManager.h"
#include "modulation/ZRKModulationManager.h"
#include "services/ZRKAnalyticsManagerInterface.h"
#include "support/NodeFixtures.h"

namespace vrex::test
{
    /** Usage reporting that only records the events, edits and actions it is told of. */
    struct RecordingAnalytics : public ZRKAnalyticsManagerInterface
    {
        void postEvent (std::string_view name, nlohmann::json json) override { events.emplace_back (name, std::move (json)); }
        nlohmann::json& getEventContext() override { return context; }
        void endSessionFunnel (ZRKFunnelExitPoint) override {}
        void reportUsageAction (int action) override { actions.push_back (action); }
        void trackViewEvent (std::string_view, nlohmann::json) override {}
        void reportAudioGenerated (float) noexcept override {}
        void countEdit (int editKind) override { edits.push_back (editKind); }

        nlohmann::json context;
        std::vector<int> edits, actions;
        std::vector<std::pair<std::string, nlohmann::json>> events;
    };

    /** Records the messages of the names it subscribes to. */
    struct MessageRecorder : public ZRKMessageListener
    {
        explicit MessageRecorder (ZRKProcessorInterface* processorInterface) : ZRKMessageListener (processorInterface)
        {
            handler = [this] (const ZRKMessage* message) { messages.push_back (*message); };
        }

        using ZRKMessageListener::subscribe;

        std::vector<ZRKMessage> messages;
    };

    /**
        The node test graph with a message bus, recorded usage reports and a modulation manager
        built after the bus, as the managers object builds it.
    */
    struct ModulationServices : public NodeTestServices
    {
        ModulationServices()
        {
            messageManager = &bus;
            manager = std::make_unique<ZRKModulationManager> (this);
            recorder.subscribe ("CLOSE_MOD_MATRIX");
            recorder.subscribe ("SHOW_MODULATOR_QUICK_VIEW");
        }

        ~ModulationServices() override
        {
            manager.reset();
            messageManager = nullptr;
        }

        ZRKModulationManager* getModulationManager() override { return manager.get(); }
        ZRKModulationRoutingInterface* getModulationRouting() override { return manager.get(); }
        ZRKAnalyticsManagerInterface* getAnalyticsManager() override { return &analytics; }

        ZRKMessageManager bus { this };
        RecordingAnalytics analytics;
        MessageRecorder recorder { this };
        std::unique_ptr<ZRKModulationManager> manager;
    };

    /** Parameter kinds the modulation tests use. */
    namespace Kind
    {
        inline constexpr int stageCount = 15;
        inline constexpr int lfoRate = 1;
        inline constexpr int curve1Rate = 5;
        inline constexpr int curve2Rate = 7;
        inline constexpr int inputGain = 13;
        inline constexpr int cutoff = 33;
    }
}
