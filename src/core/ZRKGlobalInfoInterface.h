#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "core/ZRKPublishedTree.h"

/**
    The machine-wide settings tree "GLOBAL_INFO", kept in "global.settings" and shared by every instance.

    The tree belongs to the message thread. The readers that say so may be called from any thread:
    they read an immutable copy published after each change. A change asked for on another thread
    is queued onto the message thread, so it shows in the readers only once that thread has made it.
*/
class ZRKGlobalInfoInterface
{
public:
    virtual ~ZRKGlobalInfoInterface() = default;

    /** Reads "global.settings" into the tree; a missing file keeps the tree, a bad one is kept as a backup. */
    virtual void loadFromFile() = 0;

    /** Writes this instance's changes into "global.settings", keeping what other instances wrote meanwhile. */
    virtual void saveToFile() = 0;

    /** A copy of the stored value, or of the default when the key is missing. Any thread. */
    virtual juce::var getProperty (const juce::Identifier& key, const juce::var& defaultValue) const = 0;

    /** True when the web services should use their alternative hosts. Any thread. */
    virtual bool isPointingToStaging() const = 0;

    /** Stores the value and saves the file when the key was missing or the value changed. */
    virtual void setProperty (const juce::Identifier& key, const juce::var& value) = 0;

    /** Stores the value only when the key is missing. */
    virtual void setPropertyIfMissing (const juce::Identifier& key, const juce::var& value) = 0;

    /** The whole tree as last published: an immutable copy for reading on any thread. */
    virtual ZRKPublishedTree::Snapshot getSnapshot() const = 0;

    /** The live tree, for binding controls on the message thread; never read it from another thread. */
    virtual juce::ValueTree& getTree() = 0;

    /** The UI refresh interval and rate chosen by FRAME_RATE_INDEX (15, 30 or 60 Hz). Any thread. */
    virtual double getFrameIntervalMs() const = 0;
    virtual double getFrameRate() const = 0;

    /** Developer features: fixed for the instance's life by DEV_FEATURES_MODE at creation. Any thread. */
    virtual bool isDevFeaturesMode() const = 0;
    virtual bool hasDevFeature (const juce::Identifier& feature) const = 0;
    virtual bool getDevFeature (const juce::Identifier& feature) const = 0;

    /** Stores a developer feature and saves the file; does nothing outside developer-features mode. */
    virtual void setDevFeature (const juce::Identifier& feature, bool enabled) = 0;

    /** The product folder's "global.settings". */
    virtual juce::File getSettingsFile() const = 0;
};
