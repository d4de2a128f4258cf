#include "core/ZRKGlobalInfo.h"

ZRKGlobalInfo::ZRKGlobalInfo (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface)
{
}

juce::var ZRKGlobalInfo::getProperty (const juce::Identifier& key, const juce::var& defaultValue) const
{
    return tree.getProperty (key, defaultValue);
}

bool ZRKGlobalInfo::hasProperty (const juce::Identifier& key) const
{
    return tree.hasProperty (key);
}

void ZRKGlobalInfo::setProperty (const juce::Identifier& key, const juce::var& value)
{
    tree.setProperty (key, value, nullptr);
}

void ZRKGlobalInfo::fillDefaults()
{
    const std::pair<const char*, juce::var> defaults[] {
        { "TOOLTIP_STATE", true },
        { "FRAME_RATE_INDEX", 2 },
        { "CRASH_LOG", false },
        { "ENABLE_OPEN_GL", false },
    };

    for (const auto& [key, value] : defaults)
        if (! hasProperty (key))
            setProperty (key, value);
}
