#include "core/ZRKSessionState.h"

#include "tables/ZRKVrexProgramConstants.h"

ZRKSessionState::ZRKSessionState (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      tree (juce::Identifier (ZRKVrexProgramConstants::get().sessionInfoType))
{
}

void ZRKSessionState::fillDefaults()
{
    const std::pair<const char*, juce::var> defaults[] {
        { "GLOBAL_BPM_SCALAR", 1.0 },
        { "BROWSER_SORT_TYPE", 2 },
        { "IS_NEW_SESSION", true },
    };

    for (const auto& [key, value] : defaults)
        if (! tree.hasProperty (key))
            tree.setProperty (key, value, nullptr);

    if (! tree.hasProperty ("SESSION_ID"))
        tree.setProperty ("SESSION_ID", juce::Uuid().toString(), nullptr);
}
