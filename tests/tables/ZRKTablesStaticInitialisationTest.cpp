/*
 * Checks table values that a probe read while static objects were still being initialised. C++
 * leaves the order of dynamic initialisation between translation units open, so the tables must be
 * complete whenever they are first read, not only once main has begun.
 */
#include <gtest/gtest.h>

#include "tables/TablesStaticInitialisationProbe.h"
#include "tables/ZRKGlyphs.h"

TEST (ZRKTablesStaticInitialisation, TablesReadFromAnotherUnitsStaticInitialiserAreComplete)
{
    const auto& probe = TablesStaticInitialisationProbe::readDuringStaticInitialisation();

    EXPECT_EQ (probe.numParameterIds, 41);
    EXPECT_EQ (probe.lastParameterId, "ZRKVrexOutputNode_Main_LimitingOption");
    EXPECT_EQ (probe.filterNodeIdentifier, "ZRKVrexFilterNode_Main");
    EXPECT_EQ (probe.lastDistortionChannel, 121);
    EXPECT_EQ (probe.midiChannelName, "MidiChannelIndex");
    EXPECT_EQ (probe.noteToMsTypeName, "NoteToMS");
    EXPECT_EQ (probe.numSyncRateNames, 31);
    EXPECT_EQ (probe.firstSharpNoteName, "C" + ZRKGlyphs::get().sharp);
    EXPECT_EQ (probe.sessionInfoType, "SessionInfo");
    EXPECT_EQ (probe.grey5, 0xFF6F788Au);
}
