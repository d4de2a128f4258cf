#pragma once

#include <juce_events/juce_events.h>

#include "core/ZRKXmlLimits.h"

/**
    The standalone application's own settings, "~/.config/Vrex.settings": the audio and MIDI
    setup, the window's place, the last state file and the plug-in state the application reopens
    with. The file keeps the framework's properties format (a "PROPERTIES" element with one
    "VALUE" per key, the value as its "val" attribute or, when it is XML, as its child), so a file
    an earlier version wrote reads as before.

    The file is read within fileLimits, and so is every value that holds XML, before anyone parses
    it. A damaged file is logged and kept as "Vrex.settings.backup" before anything replaces it;
    one that cannot be kept so (the backup is read-only, or the file is over the size bound) is
    never replaced while it is there. Changes are written through the checked writer a moment
    after the last one and when the application ends; a file the user made read-only, such a
    damaged file, or a write that fails, leaves the old file as it was and keeps the changes in
    memory for the next save, with the reason logged once.
*/
class ZRKStandaloneSettings : public juce::PropertySet, private juce::Timer
{
public:
    /**
        What the file may hold. It holds a plug-in state as Base64, a third larger than the state,
        whose own text may reach 4 MiB; an audio setup with one element per MIDI input; a handful of
        other keys.
    */
    static constexpr ZRKXmlLimits fileLimits { 8 * 1024 * 1024, 8, 1024, 4096, 256 };

    /** Changes are written this long after the last one, as the framework's properties files do. */
    static constexpr int saveDelayMs = 3000;

    /** Reads the file; a missing or refused file leaves the settings empty. */
    explicit ZRKStandaloneSettings (const juce::File& file);

    /** Writes what is unsaved. */
    ~ZRKStandaloneSettings() override;

    /** "Vrex.settings" in ~/.config, where the standalone application has always kept it. */
    static juce::File getDefaultFile();

    /** The copy a damaged file is kept as. */
    juce::File getBackupFile() const;

    /** Writes the changes not yet saved, if any; the reason when they could not be. */
    juce::Result saveIfNeeded();

    /** True while changes wait to be written. */
    bool hasUnsavedChanges() const noexcept { return unsaved; }

private:
    void propertyChanged() override;
    void timerCallback() override;
    void _read();
    juce::String _write();

    const juce::File file;
    bool unsaved = false;
    juce::String lastFailure;
    juce::String damagedFileKept; // why the damaged file that was read is not to be replaced; empty when it may be

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKStandaloneSettings)
};
