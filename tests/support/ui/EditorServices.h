#pragma once

#include "core/ZRKGlobalInfo.h"
#include "core/ZRKMessageManager.h"
#include "core/ZRKSessionState.h"
#include "support/FakeProcessorInterface.h"
#include "support/ui/FakeParameterManager.h"

namespace vrex::test::ui
{
    /**
        What an editor component reaches through the processor interface, without a processor:
        the real message bus, machine-wide settings (in the test's own support folder), session
        state and host parameters. Build it on the message thread, before the components.
    */
    struct EditorServices : public FakeProcessorInterface
    {
        EditorServices()
        {
            messageManager = &bus;
        }

        ZRKGlobalInfoInterface* getGlobalInfo() override { return &settings; }
        ZRKParameterManagerInterface* getParameterManager() override { return &parameters; }
        ZRKSessionState* getSessionState() override { return &session; }
        void startFadeIn() override { ++fadeIns; }
        void startFadeOut() override { ++fadeOuts; }

        /** Chooses the frame rate: 0, 1 or 2 for 15, 30 or 60 per second. */
        void setFrameRateIndex (int index) { settings.setProperty (ZRKGlobalInfo::frameRateIndexId, index); }

        ZRKMessageManager bus { this };
        ZRKGlobalInfo settings { this };
        ZRKSessionState session { this };
        FakeParameterManager parameters { this };

        /** How often the output fades were started. */
        int fadeOuts = 0, fadeIns = 0;
    };
}
