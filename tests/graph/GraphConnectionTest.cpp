/*
 * Checks that connections compare by value over two node ids and two channels, and that sorting
 * puts both ids ahead of both channels. A small helper builds them from plain numbers, so a case
 * reads as source, source channel, destination, destination channel.
 */
#include <gtest/gtest.h>

#include "graph/GraphConnection.h"

namespace
{
    using HalvornAudio::GraphConnection;
    using HalvornAudio::GraphNodeID;

    GraphConnection connection (juce::uint32 source, int sourceChannel, juce::uint32 destination, int destinationChannel)
    {
        return { { GraphNodeID (source), sourceChannel }, { GraphNodeID (destination), destinationChannel } };
    }
}

TEST (GraphConnection, EqualWhenAllFourFieldsAreEqual)
{
    EXPECT_EQ (connection (3, 0, 11, 14), connection (3, 0, 11, 14));
    EXPECT_NE (connection (3, 0, 11, 14), connection (3, 1, 11, 14));
    EXPECT_NE (connection (3, 0, 11, 14), connection (3, 0, 12, 14));
    EXPECT_NE (connection (3, 0, 11, 14), connection (3, 0, 11, 15));
}

TEST (GraphConnection, SortsBySourceThenDestinationThenSourceChannelThenDestinationChannel)
{
    struct Case { GraphConnection before, after; };
    const Case cases[] {
        { connection (3, 0, 12, 0), connection (5, 0, 11, 14) },   // source id decides first
        { connection (3, 7, 11, 9), connection (3, 0, 12, 0) },    // then destination id, over the channels
        { connection (3, 0, 11, 9), connection (3, 1, 11, 0) },    // then source channel
        { connection (3, 1, 11, 0), connection (3, 1, 11, 4096) }, // then destination channel
        { connection (1, 0, 2, 0), connection (0x80000000u, 0, 2, 0) }, // ids compare unsigned
        { connection (1, -1, 2, 0), connection (1, 0, 2, 0) },     // channels compare signed
    };

    for (const auto& c : cases)
    {
        // The loop variable is a reference into the array, so this subtraction gives the case's
        // index; a copy would not.
        SCOPED_TRACE (testing::PrintToString (&c - cases));
        EXPECT_TRUE (c.before < c.after);
        // Tested both ways round because a less-than that is true in both directions would break
        // sorting.
        EXPECT_FALSE (c.after < c.before);
    }
}
