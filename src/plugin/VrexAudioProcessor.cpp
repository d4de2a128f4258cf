#include "plugin/VrexAudioProcessor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/ZRKLogger.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKMessageThreadAccess.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "core/ZRKReplacedFile.h"
#include "core/ZRKStaleTemporaries.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "presets/ZRKDefaultPresetLock.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManagerInterface.h"

namespace
{
    const juce::String legacyDefaultPresetFileName = "1. DEFAULT.xml";

    /**
        Renames the file onto the target, which the rename replaces in one step. The framework's
        move deletes the target first, whatever it is; this one leaves a target that the product
        may not replace (a file the user made read-only, a folder, a link) as it is. The reason
        when nothing was moved, empty once it was.
    */
    juce::String moveDefaultPresetFile (const juce::File& from, const juce::File& to)
    {
        if (const auto refusal = ZRKReplacedFile::refusalFor (to); refusal.isNotEmpty())
            return refusal;

        if (std::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) != 0)
            return "cannot rename " + from.getFullPathName() + ": " + juce::String (std::strerror (errno));

        return {};
    }

    /** A fresh support folder gets the default preset, under the same lock as the move: instances starting together write it once. */
    void installDefaultPreset (ZRKProcessorInterface& processor, ZRKLogStream& log)
    {
        const ZRKDefaultPresetLock defaultPresetLock;

        if (! defaultPresetLock.isHeld())
            log.beginEntry (ZRKLogger::error).appendString ("The default preset was not checked: another instance holds its lock").flush();
        else if (auto* presets = processor.getPresetManager())
            presets->getPresetActions().installDefaultPreset();
    }
}

VrexAudioProcessor::VrexAudioProcessor()
{
    // What a save that a signal or a crash ended left behind, in the last run or another process.
    ZRKStaleTemporaries::removeOnceFrom (ZRKPaths::getProductFolder(), true);

    auto log = getLogStream();
    migrateDefaultPreset (log);
    installDefaultPreset (*this, log);
    startJobsHeldDuringConstruction();
}

VrexAudioProcessor::~VrexAudioProcessor()
{
    stopJobsBeforeDestruction();
}

juce::AudioProcessorEditor* VrexAudioProcessor::createEditor()
{
    // Building the editor binds it to the trees and reloads the global settings, so it is built
    // only where they may be touched: on the message thread (the VST2 client makes the host's
    // thread that one when it opens the editor), or under the message manager lock that JUCE's
    // VST3 client holds while it builds the view. It is never built beside the message thread,
    // nor waited for there: a host asking from another thread gets no editor.
    if (! ZRKMessageThreadAccess::callerMayTouchMessageThreadState())
    {
        getLogStream().beginEntry (ZRKLogger::warn)
            .appendText ("createEditor: called off the message thread without the message manager lock; no editor was built").flush();
        return nullptr;
    }

    // The editor shows a state the host restored on another thread from the start.
    applyPendingRestores();
    return new VrexAudioProcessorEditor (*this, this);
}

VrexAudioProcessor::DefaultPresetMigration VrexAudioProcessor::migrateDefaultPreset (ZRKLogStream& log)
{
    const ZRKDefaultPresetLock defaultPresetLock;

    const auto oldFile = ZRKPaths::getUserPresetsFolder().getChildFile (legacyDefaultPresetFileName);
    const auto newFile = ZRKPaths::getDefaultPresetFile();

    if (! oldFile.existsAsFile())
        return DefaultPresetMigration::nothingToMove;

    if (! defaultPresetLock.isHeld())
    {
        log.beginEntry (ZRKLogger::error).appendString ("The old default preset was not moved: another instance holds its lock").flush();
        return DefaultPresetMigration::failed;
    }

    if (newFile.existsAsFile())
    {
        const auto backupFile = oldFile.getSiblingFile (oldFile.getFileName() + ".bak");
        const auto problem = moveDefaultPresetFile (oldFile, backupFile);

        if (problem.isEmpty())
            return DefaultPresetMigration::backedUp;

        log.beginEntry (ZRKLogger::error)
            .appendString ("Failed to move existing preset file " + oldFile.getFullPathName()
                           + " to backup location " + backupFile.getFullPathName() + ": " + problem);
        return DefaultPresetMigration::failed;
    }

    const auto problem = moveDefaultPresetFile (oldFile, newFile);

    if (problem.isEmpty())
        return DefaultPresetMigration::moved;

    log.beginEntry (ZRKLogger::error)
        .appendString ("Failed to move old preset file " + oldFile.getFullPathName()
                       + " to new location " + newFile.getFullPathName() + ": " + problem);
    return DefaultPresetMigration::failed;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VrexAudioProcessor();
}
