/*
 * Copies values out of eight tables while the program's static objects are still being built, and
 * keeps them for later callers. readTables fills a probe through each table's get() or lookup
 * function, the namespace-scope constant runs it once, and the static member hands that constant
 * out by reference.
 */
#include "tables/TablesStaticInitialisationProbe.h"

#include "tables/ZRKNoteNames.h"
#include "tables/ZRKPalette.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKSyncRateLabels.h"
#include "tables/ZRKValueTypeNames.h"
#include "tables/ZRKVrexNodeNames.h"
#include "tables/ZRKVrexProcessorNodeNames.h"
#include "tables/ZRKVrexProgramConstants.h"

namespace
{
    TablesStaticInitialisationProbe readTables()
    {
        TablesStaticInitialisationProbe probe;
        const auto& distortion = ZRKVrexProcessorNodeNames::get().channels;

        probe.numParameterIds = ZRKParameterIds::get().size();
        // Index 40 is the last entry only while the table holds 41 ids; numParameterIds carries
        // the size that shows whether it does.
        probe.lastParameterId = ZRKParameterIds::get()[40];
        probe.filterNodeIdentifier = ZRKVrexNodeNames::identifierFor (11);
        probe.lastDistortionChannel = distortion.inputChannelIndex ("DELAY_SpreadModDepthIn5");
        probe.midiChannelName = distortion.outputChannelName (4096);
        probe.noteToMsTypeName = ZRKValueTypeNames::get().NoteToMS.toString();
        probe.numSyncRateNames = ZRKSyncRateLabels::get().syncRateNames.size();
        probe.firstSharpNoteName = ZRKNoteNames::get().sharpNames[1];
        probe.sessionInfoType = ZRKVrexProgramConstants::get().sessionInfoType;
        probe.grey5 = ZRKPalette::get().grey5.getARGB();
        return probe;
    }

    // Namespace-scope: runs during static initialisation, in an order the tables cannot know.
    const TablesStaticInitialisationProbe readAtStartUp = readTables();
}

const TablesStaticInitialisationProbe& TablesStaticInitialisationProbe::readDuringStaticInitialisation()
{
    // Call this once static initialisation is over: an initialiser in another translation unit may
    // run before this constant is constructed.
    return readAtStartUp;
}
