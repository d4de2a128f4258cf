#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The machine-wide settings tree "GLOBAL_INFO", kept in "global.settings". */
class ZRKGlobalInfoInterface
{
public:
    virtual ~ZRKGlobalInfoInterface() = default;

    virtual juce::ValueTree getTree() = 0;
    virtual juce::var getProperty (const juce::Identifier& key, const juce::var& defaultValue) const = 0;
    virtual bool hasProperty (const juce::Identifier& key) const = 0;
    virtual void setProperty (const juce::Identifier& key, const juce::var& value) = 0;
};
