#include "plugin/ZRKStandaloneSettings.h"

#include "core/ZRKBoundedXml.h"
#include "core/ZRKLogger.h"
#include "core/ZRKPaths.h"
#include "core/ZRKReadableFile.h"
#include "core/ZRKReplacedFile.h"
#include "core/ZRKStaleTemporaries.h"
#include "core/ZRKXmlShapeCheck.h"

namespace
{
    // The framework's properties format, which earlier versions of the application wrote.
    const juce::String fileTag ("PROPERTIES");
    const juce::String valueTag ("VALUE");
    const juce::String nameAttribute ("name");
    const juce::String valueAttribute ("val");

    /** The framework parses a value as XML when asked for it as XML; only a text that starts with a tag gets that far. */
    bool mayBeReadAsXml (const juce::String& value)
    {
        return value.trimStart().startsWithChar ('<');
    }

    void logProblem (const juce::String& text)
    {
        ZRKLogger::writeUnfiltered (text, ZRKLogger::error);
    }
}

ZRKStandaloneSettings::ZRKStandaloneSettings (const juce::File& settingsFile)
    : file (settingsFile)
{
    // A save of the last run that a signal or a crash ended left its temporary beside the file.
    ZRKStaleTemporaries::removeOnceFrom (file.getParentDirectory(), false);
    _read();
}

ZRKStandaloneSettings::~ZRKStandaloneSettings()
{
    saveIfNeeded();
}

juce::File ZRKStandaloneSettings::getDefaultFile()
{
    return juce::File ("~/.config").getChildFile (juce::String (JucePlugin_Name) + ".settings");
}

juce::File ZRKStandaloneSettings::getBackupFile() const
{
    return file.getSiblingFile (file.getFileName() + ".backup");
}

juce::Result ZRKStandaloneSettings::saveIfNeeded()
{
    stopTimer();

    if (! unsaved)
        return juce::Result::ok();

    const auto failure = _write();

    if (failure.isEmpty())
    {
        unsaved = false;
        lastFailure.clear();
        return juce::Result::ok();
    }

    // Once for each reason, not for every change it holds back.
    if (failure != lastFailure)
        logProblem ("Standalone settings not saved, the change is kept for the next save: " + failure);

    lastFailure = failure;
    return juce::Result::fail (failure);
}

void ZRKStandaloneSettings::propertyChanged()
{
    unsaved = true;
    startTimer (saveDelayMs);
}

void ZRKStandaloneSettings::timerCallback()
{
    saveIfNeeded();
}

void ZRKStandaloneSettings::_read()
{
    ZRKReadableFile readable (file);

    // No file is a first start; something that cannot be read as one is left alone.
    if (! readable.isOpen())
    {
        if (file.exists())
            logProblem ("Standalone settings not read, starting from the defaults: " + readable.describeRefusal ("settings file"));

        return;
    }

    juce::MemoryBlock bytes;
    juce::String problem;
    std::unique_ptr<juce::XmlElement> document;
    const auto readWhole = readable.readAll (bytes, fileLimits.maxBytes, problem);

    if (readWhole)
        document = ZRKBoundedXml::parseBytes (bytes.getData(), bytes.getSize(), fileLimits, problem);

    if (document != nullptr && ! document->hasTagName (fileTag))
    {
        problem = "its document element is not " + fileTag;
        document.reset();
    }

    if (document == nullptr)
    {
        logProblem ("Standalone settings file refused, starting from the defaults: " + file.getFullPathName() + ": " + problem);

        // Kept before the next save replaces it, so a damaged file can still be recovered by hand;
        // one that cannot be kept is never replaced.
        const auto backup = readWhole ? ZRKReplacedFile::replaceWithData (getBackupFile(), bytes.getData(), bytes.getSize())
                                      : juce::Result::fail ("it " + problem);

        if (backup.failed())
        {
            logProblem ("Cannot back up the damaged standalone settings: " + backup.getErrorMessage());
            damagedFileKept = "the damaged settings file " + file.getFullPathName() + " is kept as it is, as it could not be backed up: "
                            + backup.getErrorMessage();
        }

        return;
    }

    const juce::ScopedLock filling (getLock());
    auto& allProperties = getAllProperties();

    for (const auto* entry : document->getChildWithTagNameIterator (valueTag))
    {
        const auto name = entry->getStringAttribute (nameAttribute);

        if (name.isEmpty())
            continue;

        if (const auto* child = entry->getFirstChildElement())
        {
            // Within the file's limits already, as part of the file.
            allProperties.set (name, child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
            continue;
        }

        const auto value = entry->getStringAttribute (valueAttribute);

        if (mayBeReadAsXml (value))
        {
            if (const auto refusal = ZRKXmlShapeCheck::findProblem (value, fileLimits); refusal.isNotEmpty())
            {
                logProblem ("Standalone setting " + name + " refused, left at its default: " + refusal);
                continue;
            }
        }

        allProperties.set (name, value);
    }
}

juce::String ZRKStandaloneSettings::_write()
{
    if (damagedFileKept.isNotEmpty() && file.exists())
        return damagedFileKept;

    juce::XmlElement document (fileTag);

    {
        const juce::ScopedLock reading (getLock());
        const auto& allProperties = getAllProperties();

        for (int i = 0; i < allProperties.size(); ++i)
        {
            auto* entry = document.createNewChildElement (valueTag);
            entry->setAttribute (nameAttribute, allProperties.getAllKeys()[i]);

            const auto& value = allProperties.getAllValues()[i];
            juce::String notXml;

            if (auto xml = mayBeReadAsXml (value) ? ZRKBoundedXml::parse (value, fileLimits, notXml) : nullptr)
                entry->addChildElement (xml.release());
            else
                entry->setAttribute (valueAttribute, value);
        }
    }

    if (! ZRKPaths::createFolder (file.getParentDirectory()))
        return "cannot create the folder " + file.getParentDirectory().getFullPathName();

    const auto written = ZRKReplacedFile::replaceWithText (file, document.toString());
    return written.failed() ? written.getErrorMessage() : juce::String();
}
