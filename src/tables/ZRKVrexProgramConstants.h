#pragma once

#include <juce_core/juce_core.h>

/**
    Constants that several units of the plug-in name: the default-view setting, the session-state
    tree type and the names of a saved graph connection. One instance for the whole library,
    built on first use.
*/
struct ZRKVrexProgramConstants
{
    /** Global setting: index into defaultViewNames of the view an editor without state shows. */
    juce::Identifier defaultViewSettingId { "VREX_DEFAULT_VIEW" };

    /** The views the default-view setting chooses from: 0 the basic view, 1 the advanced one. */
    juce::StringArray defaultViewNames { "Play", "Engine" };

    /** Type of the per-instance session tree, and its tag inside the saved plug-in state. */
    juce::String sessionInfoType { "SessionInfo" };

    /** One child of this type per connection in a saved graph state ... */
    juce::Identifier connectionType { "Connection" };

    /** ... holding the two node identifiers and the two channel names. */
    juce::Identifier sourceNodeProperty { "SourceNode" };
    juce::Identifier sourceChannelProperty { "SourceChannel" };
    juce::Identifier destinationNodeProperty { "DestinationNode" };
    juce::Identifier destinationChannelProperty { "DestinationChannel" };

    /** The shared constants. */
    static const ZRKVrexProgramConstants& get();

private:
    ZRKVrexProgramConstants() = default;
};
