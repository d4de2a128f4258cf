#include "plugin/VrexAudioProcessor.h"

#include "core/ZRKLogger.h"
#include "core/ZRKLogStream.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"
#include "plugin/VrexAudioProcessorEditor.h"
#include "presets/ZRKPresetActions.h"
#include "presets/ZRKPresetManagerInterface.h"

namespace
{
    const juce::String legacyDefaultPresetFileName = "1. DEFAULT.xml";
    const juce::String defaultPresetMigrationLockName = "VrexDefaultPresetMigrationLock";

    /** One per loaded library, shared by every instance in the process; backed by a lock file between processes. */
    juce::InterProcessLock defaultPresetMigrationLock (defaultPresetMigrationLockName);

    /** A fresh support folder gets the default preset, under the same lock as the move: instances starting together write it once. */
    void installDefaultPreset (ZRKProcessorInterface& processor)
    {
        const juce::InterProcessLock::ScopedLockType scopedLock (defaultPresetMigrationLock);

        if (auto* presets = processor.getPresetManager())
            presets->getPresetActions().installDefaultPreset();
    }
}

VrexAudioProcessor::VrexAudioProcessor()
{
    auto log = getLogStream();
    migrateDefaultPreset (log);
    installDefaultPreset (*this);
    startJobsHeldDuringConstruction();
}

VrexAudioProcessor::~VrexAudioProcessor()
{
    stopJobsBeforeDestruction();
}

juce::AudioProcessorEditor* VrexAudioProcessor::createEditor()
{
    return new VrexAudioProcessorEditor (*this, this);
}

VrexAudioProcessor::DefaultPresetMigration VrexAudioProcessor::migrateDefaultPreset (ZRKLogStream& log)
{
    // Waits without time-out; the move runs even when the lock cannot be had.
    const juce::InterProcessLock::ScopedLockType scopedLock (defaultPresetMigrationLock);

    const auto oldFile = ZRKPaths::getUserPresetsFolder().getChildFile (legacyDefaultPresetFileName);
    const auto newFile = ZRKPaths::getDefaultPresetFile();

    if (! oldFile.existsAsFile())
        return DefaultPresetMigration::nothingToMove;

    if (newFile.existsAsFile())
    {
        const auto backupFile = oldFile.getSiblingFile (oldFile.getFileName() + ".bak");

        if (oldFile.moveFileTo (backupFile))
            return DefaultPresetMigration::backedUp;

        log.beginEntry (ZRKLogger::error)
            .appendString ("Failed to move existing preset file " + oldFile.getFullPathName()
                           + " to backup location " + backupFile.getFullPathName());
        return DefaultPresetMigration::failed;
    }

    if (oldFile.moveFileTo (newFile))
        return DefaultPresetMigration::moved;

    log.beginEntry (ZRKLogger::error)
        .appendString ("Failed to move old preset file " + oldFile.getFullPathName()
                       + " to new location " + newFile.getFullPathName());
    return DefaultPresetMigration::failed;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VrexAudioProcessor();
}
