#pragma once

#include <memory>

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKMessageListener.h"
#include "core/ZRKThreadPoolManager.h"
#include "services/ZRKRequestBase.h"
#include "services/ZRKRequestManager.h"
#include "support/IssueFixtures.h"
#include "support/LoopbackHttpServer.h"

namespace vrex::test
{
    /** Records the names of the messages the online services post, in order. */
    struct NetworkMessageLog : public ZRKMessageListener
    {
        explicit NetworkMessageLog (ZRKProcessorInterface* processorInterface) : ZRKMessageListener (processorInterface)
        {
            handler = [this] (const ZRKMessage* message) { names.add (message->name); };

            for (const auto* name : { "NETWORKING_REQUESTS_STARTED", "REQUEST_FINISHED", "ALL_NETWORKING_REQUESTS_COMPLETED",
                                      "NETWORK_CONNECTION_GAINED", "NETWORK_CONNECTION_LOST", "INSTALLER_DOWNLOAD_STARTED",
                                      "INSTALLER_DOWNLOAD_FINISHED", "HIDE_ACTIONABLE_ISSUE_POPUP" })
                subscribe (name);
        }

        int count (const juce::String& name) const
        {
            int n = 0;

            for (const auto& recorded : names)
                n += recorded == name ? 1 : 0;

            return n;
        }

        juce::StringArray names;
    };

    /**
        The services the online code uses (bus, issues, global settings, thread pools, request
        manager) on a fake processor interface, with every service origin pointed at a loopback
        server of this fixture. The pools go first, so no request outlives the manager.
    */
    struct RequestServices : public IssueServices
    {
        RequestServices() : origin (server.getOrigin())
        {
            network = std::make_unique<NetworkMessageLog> (this);
        }

        ~RequestServices() override
        {
            pools.reset();
            network.reset();
        }

        ZRKGlobalInfoInterface* getGlobalInfo() override { return &settings; }
        ZRKRequestManagerInterface* getRequestManager() override { return &requests; }
        ZRKThreadPoolManagerInterface* getThreadPoolManager() override { return pools.get(); }

        /** A standard GET of a path of the server. */
        std::shared_ptr<ZRKRequestBase> makeRequest (const juce::String& path)
        {
            auto request = std::make_shared<ZRKRequestBase> ("Test Request", this);
            request->url = server.getOrigin() + path;
            request->onSuccess = [this] (const ZRKRequestResponse&) { ++successes; };
            request->onFailure = [this] (const ZRKRequestResponse&) { ++failures; };
            return request;
        }

        LoopbackHttpServer server;
        ScopedServiceOrigin origin;
        ZRKGlobalInfo settings { this };
        ZRKRequestManager requests { this };
        std::unique_ptr<ZRKThreadPoolManager> pools = std::make_unique<ZRKThreadPoolManager> (this);
        std::unique_ptr<NetworkMessageLog> network;
        std::atomic<int> successes { 0 }, failures { 0 };
    };

    /** An origin on the loopback address where nothing listens: connections are refused. */
    inline juce::String makeRefusingOrigin()
    {
        LoopbackHttpServer closedSoon;
        return closedSoon.getOrigin();
    }
}
