#pragma once

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"

/**
    Machine-wide settings. For now the tree lives in memory only; reading and writing
    "global.settings" arrives with the support folders.
*/
class ZRKGlobalInfo : public ZRKGlobalInfoInterface,
                      private ZRKProcessorAccess
{
public:
    explicit ZRKGlobalInfo (ZRKProcessorInterface* owner);

    juce::ValueTree getTree() override { return tree; }
    juce::var getProperty (const juce::Identifier& key, const juce::var& defaultValue) const override;
    bool hasProperty (const juce::Identifier& key) const override;
    void setProperty (const juce::Identifier& key, const juce::var& value) override;

    /** Adds the keys every instance expects, keeping values already stored. */
    void fillDefaults();

private:
    ZRKLifecycleMark lifecycle { "ZRKGlobalInfo" };
    juce::ValueTree tree { "GLOBAL_INFO" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKGlobalInfo)
};
