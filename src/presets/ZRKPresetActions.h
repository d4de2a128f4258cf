#pragma once

#include <memory>

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKProcessorAccess.h"
#include "presets/ZRKDefaultPresetSaveRetry.h"
#include "presets/ZRKPresetSaveRequest.h"

namespace ZRKIssues
{
    class Notification;
}

/**
    Loading, applying, saving and building preset state trees. Holds the processor interface, which
    every operation reaches the services of the instance through, and a save of the default preset
    that waits for that preset's lock.
*/
class ZRKPresetActions : private ZRKProcessorAccess
{
public:
    explicit ZRKPresetActions (ZRKProcessorInterface* processorInterface) : ZRKProcessorAccess (processorInterface) {}

    /** Replaces the tree with the whole present state: Meta, then App_State with its six sections. */
    void createPresetStateTree (juce::ValueTree& tree);

    /** Replaces the tree with one node section: 1 and 2 give the empty group sections, others the node properties. */
    void createNodeSectionTree (juce::ValueTree& tree, int section);

    /** Loads and applies one preset file; a missing or unreadable file queues an issue instead. */
    void loadDiskBasedPresetFile (const juce::File& presetFile, const juce::String& packName);

    /**
        Applies a state tree: a preset from disk (fromHost false: locks are kept) or the state the
        host saved (fromHost true). A tree written by a newer major version is refused with an
        "Update required" notice before anything changes. Returns whether the tree was applied.
    */
    bool applyPresetState (juce::ValueTree state, bool fromHost, const juce::String& filePath,
                           const juce::String& name, const juce::String& uuid, const juce::String& packName);

    /** Loads the named preset from the User pack and then names the preset in use "Default" again. */
    void loadDefaultPreset (const juce::String& name);

    /**
        Writes the present state as a preset file with the request's tags and a new UUID, then
        records it as the preset in use and announces the save. A folder that cannot be written
        queues the disk-permissions issue; a failed write shows the failure box; in both cases
        the old file and everything else stay as they were. The default preset is written only
        under its lock, which is tried without waiting: a save that finds it held by another
        instance writes the state as it was now once the lock is free, tried again on the message
        thread (ZRKDefaultPresetSaveRetry), or shows the failure box past the lock's time limit.
    */
    void writePresetFile (const ZRKPresetSaveRequest& request);

    /**
        The browser's save: upper-cases the tags, adds ".xml" to the name, refuses an empty name
        or one with characters a file name cannot hold, checks the pack folder's write access,
        takes over an existing file whose name differs only in letter case, and then writes the
        preset, or first asks whether to overwrite an existing one.
    */
    void saveCurrentPreset (juce::String name, juce::StringArray tags, const juce::String& packName);

    /** The "Meta" UUID of a preset file; "" when there is none. */
    static juce::String readPresetUuid (const juce::File& presetFile);

    /** The VERSION of a tree's Meta; "0.0.0" when it has none. */
    static juce::String getPresetVersion (const juce::ValueTree& state);

    /** True when the tree was written by a newer major version of the product than this one. */
    static bool requiresNewerVersion (const juce::ValueTree& state);

    /**
        The oversampling exponent and the internal block-size index a stored setting gives: limited
        to the settings' tables, which the audio path indexes with; the default for none (void).
    */
    static int limitedOversamplingExponent (const juce::var& stored);
    static int limitedInternalBlockSizeIndex (const juce::var& stored);

    /** A new random version-4 UUID in its lower-case 36-character form. */
    static juce::String makePresetUuid();

    /**
        Writes the present state as Presets/User/Default.xml when no such file exists, the way an
        installer leaves it, so that a fresh support folder has a default preset to list and to
        initialise from. Never replaces a file that is there. Returns whether the file was written.
    */
    bool installDefaultPreset();

private:
    /** The whole present state as a preset file's text, with a new UUID and the tags. */
    struct PresetDocument
    {
        juce::String uuid;
        juce::String text;
    };

    PresetDocument _makePresetDocument (const juce::StringArray& tags);

    /** Writes a saved preset's document in one step, then records and announces the save; a failed write shows the box. */
    void _writeSavedPreset (const ZRKPresetSaveRequest& request, const PresetDocument& document);

    /** One try at the default preset's lock and, when taken, the save; false when it is to be tried again. */
    bool _saveUnderTheDefaultPresetLock (const ZRKPresetSaveRequest& request, const PresetDocument& document, bool lastAttempt);

    void _reportFailedSave (const juce::File& target);

    void _reportFileNotFound (const juce::File& presetFile);
    void _reportParseFailure (const juce::File& presetFile);
    void _applyGlobalProperties (const juce::ValueTree& section);
    void _postMessage (const char* name, juce::var value1 = {}, juce::var value2 = {});
    juce::File _findCaseVariant (const juce::File& target);

    ZRKDefaultPresetSaveRetry defaultPresetSaveRetry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKPresetActions)
};

/** The "Invalid preset name" notice of the preset and sub-preset saves; the caller queues it. */
std::shared_ptr<ZRKIssues::Notification> makePresetNameNotification (ZRKProcessorInterface* processorInterface,
                                                                     const juce::String& message, bool warningIcon);
