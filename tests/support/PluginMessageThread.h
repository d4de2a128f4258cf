#pragma once

#include "support/MessagePump.h"

namespace vrex::test
{
    /**
        The message thread JUCE's plug-in clients run inside the plug-in on Linux
        (juce_audio_plugin_client/utility/juce_LinuxMessageThread.h): a thread of its own that makes
        itself the message thread and serves the queue until it is stopped, while the host calls
        from its own threads. When it goes, the thread that made it is the message thread again, as
        the clients make the host's thread once the host drives the loop.
    */
    class PluginMessageThread : private juce::Thread
    {
    public:
        PluginMessageThread() : juce::Thread ("Plugin Message Thread")
        {
            startThread (Priority::high);
            running.wait (startTimeoutMs);
        }

        ~PluginMessageThread() override
        {
            signalThreadShouldExit();
            stopThread (stopTimeoutMs);
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        }

    private:
        static constexpr int startTimeoutMs = 10000;
        static constexpr int stopTimeoutMs = 10000;

        void run() override
        {
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
            running.signal();

            while (! threadShouldExit())
                if (! juce::dispatchNextMessageOnSystemQueue (true))
                    juce::Thread::sleep (1);
        }

        juce::WaitableEvent running;
    };
}
