/*
 * Reads and writes the remembered version texts through the processor's global info, and builds
 * the installer path of a version. Reads share readVersion and writes share setVersionPreference,
 * so without a processor or settings object a read gives "0.0.0" and a write is dropped silently.
 * Texts are stored unchecked; isVersionText is applied when a path is built.
 */
#include "services/ZRKUpdateSettings.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKPaths.h"
#include "core/ZRKProcessorInterface.h"

namespace
{
    constexpr int numVersionNumbers = 3;

    juce::String readVersion (ZRKProcessorInterface* processor, const juce::Identifier& key)
    {
        auto* settings = processor != nullptr ? processor->getGlobalInfo() : nullptr;
        return settings != nullptr ? settings->getProperty (key, ZRKUpdateSettings::noVersion).toString()
                                   : ZRKUpdateSettings::noVersion;
    }
}

juce::String ZRKUpdateSettings::getProductVersion()
{
    return JucePlugin_VersionString;
}

juce::String ZRKUpdateSettings::getLastKnownVersion (ZRKProcessorInterface* processor) { return readVersion (processor, lastKnownVersionId); }
juce::String ZRKUpdateSettings::getLastIgnoredVersion (ZRKProcessorInterface* processor) { return readVersion (processor, lastIgnoredVersionId); }
juce::String ZRKUpdateSettings::getLastForcedVersion (ZRKProcessorInterface* processor) { return readVersion (processor, lastForcedVersionId); }

void ZRKUpdateSettings::setVersionPreference (ZRKProcessorInterface* processor, const juce::Identifier& key, const juce::String& value)
{
    if (auto* settings = processor != nullptr ? processor->getGlobalInfo() : nullptr)
        settings->setProperty (key, value);
}

void ZRKUpdateSettings::resetIgnoredVersion (ZRKProcessorInterface* processor)
{
    setVersionPreference (processor, lastIgnoredVersionId, noVersion);
}

void ZRKUpdateSettings::ignoreLastKnownVersion (ZRKProcessorInterface* processor)
{
    // Stores a copy of the text, so when the known version later moves from "2.6.0" to "2.7.0" the
    // ignored one stays behind and the newer release is no longer covered by it.
    setVersionPreference (processor, lastIgnoredVersionId, getLastKnownVersion (processor));
}

bool ZRKUpdateSettings::isVersionText (const juce::String& text)
{
    // An empty text passes this test and fails at the group count below.
    if (! text.containsOnly ("0123456789."))
        return false;

    const auto groups = juce::StringArray::fromTokens (text, ".", {});

    if (groups.size() != numVersionNumbers)
        return false;

    // The count alone is not enough: ".." also splits into three groups, all of them empty, and as
    // a folder name it would mean the parent folder.
    for (const auto& group : groups)
        if (group.isEmpty())
            return false;

    return true;
}

juce::File ZRKUpdateSettings::getInstallerFile (const juce::String& version)
{
    const auto updatesFolder = ZRKPaths::getUpdatesFolder();

    if (! isVersionText (version))
        return {};

    return updatesFolder.getChildFile (version).getChildFile ("Vrex v" + version + ".exe");
}
