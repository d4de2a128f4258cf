#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The machine-wide settings tree "GLOBAL_INFO", kept in "global.settings" and shared by every instance. */
class ZRKGlobalInfoInterface
{
public:
    virtual ~ZRKGlobalInfoInterface() = default;

    /** Reads "global.settings" into the tree; a missing file keeps the tree, a bad one is kept as a backup. */
    virtual void loadFromFile() = 0;

    /** Writes this instance's changes into "global.settings", keeping what other instances wrote meanwhile. */
    virtual void saveToFile() = 0;

    /** A copy of the stored value, or of the default when the key is missing. */
    virtual juce::var getProperty (const juce::Identifier& key, const juce::var& defaultValue) const = 0;

    /** True when the web services should use their alternative hosts. */
    virtual bool isPointingToStaging() const = 0;

    /** Stores the value and saves the file when the key was missing or the value changed. */
    virtual void setProperty (const juce::Identifier& key, const juce::var& value) = 0;

    /** Stores the value only when the key is missing. */
    virtual void setPropertyIfMissing (const juce::Identifier& key, const juce::var& value) = 0;

    /** The tree itself, for binding controls and for direct reading. */
    virtual juce::ValueTree& getTree() = 0;

    /** The UI refresh interval and rate chosen by FRAME_RATE_INDEX (15, 30 or 60 Hz). */
    virtual double getFrameIntervalMs() const = 0;
    virtual double getFrameRate() const = 0;

    /** Developer features: fixed for the instance's life by DEV_FEATURES_MODE at creation. */
    virtual bool isDevFeaturesMode() const = 0;
    virtual bool hasDevFeature (const juce::Identifier& feature) const = 0;
    virtual bool getDevFeature (const juce::Identifier& feature) const = 0;

    /** Stores a developer feature and saves the file; does nothing outside developer-features mode. */
    virtual void setDevFeature (const juce::Identifier& feature, bool enabled) = 0;

    /** The product folder's "global.settings". */
    virtual juce::File getSettingsFile() const = 0;
};
