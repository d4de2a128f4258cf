#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKLifecycleTrace.h"
#include "core/ZRKProcessorAccess.h"
#include "core/ZRKPublishedTree.h"
#include "core/ZRKXmlLimits.h"

/**
    Machine-wide settings. Each instance holds its own copy of "global.settings", read at creation,
    and writes back what it changes. A write happens under a machine-wide lock: the file is read
    again and only the keys this instance changed since its last write are merged in, so instances
    never revert one another's changes; the result replaces the file atomically. A file or folder
    the user made read-only is never written, and neither is a damaged file that could not be
    kept as the backup ("global.settings.bak": one the user made read-only, or a file over the
    size bound): the changes stay in memory for the next save, and the reason is logged once, not
    with every change.

    The tree itself belongs to the message thread: controls bind to it, and a reload from the file
    refills it in place. Every change publishes an immutable copy, and the readers meant for any
    thread (getProperty, isPointingToStaging, the developer features) read that copy, so a job
    never reads the live tree while the message thread changes it. A change asked for on another
    thread (a job storing what the update server answered) is carried out on the message thread.

    Without a message manager (command-line tools, some tests) there is no message thread to hand
    a change to: the change is made on the calling thread, and the changes and file operations of
    all threads take turns on one lock. A tree handle from getTree() is then only for code that
    makes no change while other threads call in.
*/
class ZRKGlobalInfo : public ZRKGlobalInfoInterface,
                      private ZRKProcessorAccess,
                      private juce::ValueTree::Listener
{
public:
    static inline const juce::Identifier treeType { "GLOBAL_INFO" };
    static inline const juce::Identifier tooltipStateId { "TOOLTIP_STATE" };
    static inline const juce::Identifier frameRateIndexId { "FRAME_RATE_INDEX" };
    static inline const juce::Identifier crashLogId { "CRASH_LOG" };
    static inline const juce::Identifier enableOpenGlId { "ENABLE_OPEN_GL" };
    static inline const juce::Identifier pointToStagingId { "POINT_TO_STAGING" };
    static inline const juce::Identifier devFeaturesModeId { "DEV_FEATURES_MODE" };
    static inline const juce::Identifier devFeaturesTreeId { "DEV_FEATURES_VALUE_TREE" };

    /** The random device id of a machine that has no system machine id (stored only on such a machine). */
    static inline const juce::Identifier fallbackMachineIdId { "FALLBACK_MACHINE_ID" };

    /** The settings file's name, in the product folder. */
    static constexpr const char* settingsFileName = "global.settings";

    /**
        What a settings file may hold before it is parsed. The product writes the root and one
        child of developer features (depth 2) with fewer than 64 keys in all, and no value longer
        than a path (4 KiB): 256 KiB at the very most. The limits leave four times that.
    */
    static constexpr ZRKXmlLimits xmlLimits { 1024 * 1024, 8, 64, 1024, 1024 };

    /** Reads "global.settings" and stores the creation defaults that it lacks. */
    explicit ZRKGlobalInfo (ZRKProcessorInterface* processorInterface);
    ~ZRKGlobalInfo() override;

    void loadFromFile() override;
    void saveToFile() override;
    juce::var getProperty (const juce::Identifier& key, const juce::var& defaultValue) const override;
    bool isPointingToStaging() const override;
    void setProperty (const juce::Identifier& key, const juce::var& value) override;
    void setPropertyIfMissing (const juce::Identifier& key, const juce::var& value) override;
    ZRKPublishedTree::Snapshot getSnapshot() const override { return published.read(); }
    juce::ValueTree& getTree() override { return tree; }
    double getFrameIntervalMs() const override { return frameIntervalMs.load(); }
    double getFrameRate() const override { return frameRate.load(); }
    bool isDevFeaturesMode() const override { return devFeaturesMode.load(); }
    bool hasDevFeature (const juce::Identifier& feature) const override;
    bool getDevFeature (const juce::Identifier& feature) const override;
    void setDevFeature (const juce::Identifier& feature, bool enabled) override;
    juce::File getSettingsFile() const override;

    /** Where an unreadable "global.settings" is kept before defaults replace it. */
    juce::File getBackupFile() const;

private:
    /** A property changed since the last write: a key of the root (empty section) or of one of its children. */
    struct UnsavedChange
    {
        juce::Identifier section, key;
        bool operator== (const UnsavedChange& other) const { return section == other.section && key == other.key; }
    };

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void _applyFrameRateIndex();
    /**
        The tree the settings file holds, read within xmlLimits; invalid when there is no file or
        it is refused, and then the reason in problem (empty for no file). A file read whole that
        holds no settings leaves its bytes in damagedBytes, for _keepDamagedCopy; one opened but
        not read whole (over xmlLimits.maxBytes) sets notReadWhole, as no copy of it can be kept.
    */
    juce::ValueTree _readSettingsFile (juce::String& problem, juce::MemoryBlock& damagedBytes, bool& notReadWhole) const;
    /**
        Keeps the bytes of a damaged settings file as the backup (nothing when empty); the caller
        holds the settings' lock. Why the backup could not be written, empty when it was.
    */
    juce::String _keepDamagedCopy (const juce::MemoryBlock& damagedBytes) const;
    juce::ValueTree _mergeInto (juce::ValueTree base) const;
    bool _queueForMessageThread (std::function<void (ZRKGlobalInfo&)> change);
    /** Logs why the changes were not saved, unless the last save was held back for the same reason. */
    void _logUnsaved (const juce::String& reason);
    void _store (const juce::Identifier& key, const juce::var& value);
    void _storeIfMissing (const juce::Identifier& key, const juce::var& value);

    ZRKLifecycleMark lifecycle { "ZRKGlobalInfo" };
    juce::ValueTree tree { treeType };
    ZRKPublishedTree published;
    std::atomic<double> frameRate { 60.0 };
    std::atomic<double> frameIntervalMs { 1000.0 / 60.0 };
    std::atomic<bool> devFeaturesMode { false };
    std::vector<UnsavedChange> unsavedChanges;
    juce::String lastUnsavedReason; // why the last save was held back; empty once one is written
    bool refilling = false; // true while loadFromFile refills the tree: those changes are not this instance's

    // Held by every change made here and by loading and saving. With a message manager only the
    // message thread takes it (other threads queue their changes), so it is never waited for.
    juce::CriticalSection changeLock;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ZRKGlobalInfo)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKGlobalInfo)
};
