/*
 * Pins the exact strings held by the shared constants object, covering the default-view setting
 * and the identifiers used for a saved connection, so a changed spelling fails here.
 */
#include <gtest/gtest.h>

#include "tables/ZRKVrexProgramConstants.h"

TEST (ZRKVrexProgramConstants, DefaultViewNamesAreIndexedByTheStoredSetting)
{
    const auto& constants = ZRKVrexProgramConstants::get();

    EXPECT_EQ (constants.defaultViewSettingId.toString(), "VREX_DEFAULT_VIEW");
    // Order counts as well as spelling, because index 0 has to give Play and index 1 Engine.
    EXPECT_EQ (constants.defaultViewNames, juce::StringArray ({ "Play", "Engine" }));
}

TEST (ZRKVrexProgramConstants, SavedConnectionsUseTheirTypeAndFourPropertyNames)
{
    const auto& constants = ZRKVrexProgramConstants::get();

    const std::pair<const juce::Identifier&, const char*> names[] {
        { constants.connectionType, "Connection" },
        { constants.sourceNodeProperty, "SourceNode" },
        { constants.sourceChannelProperty, "SourceChannel" },
        { constants.destinationNodeProperty, "DestinationNode" },
        { constants.destinationChannelProperty, "DestinationChannel" },
    };

    // EXPECT_EQ lets the loop go on after a mismatch.
    for (const auto& [name, text] : names)
        EXPECT_EQ (name.toString(), text);

    EXPECT_EQ (constants.sessionInfoType, "SessionInfo");
}
