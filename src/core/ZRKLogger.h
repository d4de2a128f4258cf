#pragma once

#include <juce_core/juce_core.h>

#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"

/**
    The session logger of one instance: stamps records with an 8-character instance tag and drops
    those below its level. Records have no destination yet; the shared "Vrex.log" file arrives with
    the support folders. Never call from the audio thread.
*/
class ZRKLogger : private ZRKProcessorAccess
{
public:
    enum Level { trace = 0, debug = 1, info = 2, warn = 3, error = 4 };

    explicit ZRKLogger (ZRKProcessorInterface* owner);

    void write (const juce::String& text, int level);

    const juce::String& getInstanceTag() const noexcept { return instanceTag; }
    int getLevel() const noexcept { return level; }

private:
    ZRKLifecycleMark lifecycle { "ZRKLogger" };
    int level = info;
    const juce::String instanceTag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKLogger)
};
