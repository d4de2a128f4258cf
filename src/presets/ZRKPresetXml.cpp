#include "presets/ZRKPresetXml.h"

#include <limits>
#include <optional>

#include <sys/stat.h>

#include "core/ZRKStopAwareInputStream.h"
#include "presets/ZRKPresetFormat.h"

namespace
{
    /** True for a regular file; opening a named pipe or a device to read it could block for good. */
    bool isRegularPresetFile (const juce::File& file)
    {
        struct stat info {};
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
    }

    /**
        The text of a regular file of a preset's size, read in steps that end at a stop request of
        the thread's job (the tag scan reads whole libraries); nothing when any of that fails.
    */
    std::optional<juce::String> readPresetText (const juce::File& presetFile, juce::int64 maxBytes)
    {
        if (! isRegularPresetFile (presetFile) || presetFile.getSize() > maxBytes)
            return std::nullopt;

        juce::FileInputStream input (presetFile);

        if (! input.openedOk())
            return std::nullopt;

        ZRKStopAwareInputStream stoppable (input);
        juce::MemoryBlock bytes;
        stoppable.readIntoMemoryBlock (bytes, maxBytes + 1);

        if (stoppable.wasStopped() || static_cast<juce::int64> (bytes.getSize()) > maxBytes)
            return std::nullopt;

        return juce::String::createStringFromData (bytes.getData(), static_cast<int> (bytes.getSize()));
    }
}

std::unique_ptr<juce::XmlElement> ZRKPresetXml::parse (const juce::File& presetFile)
{
    return parseBounded (presetFile, maxPresetFileBytes, std::numeric_limits<int>::max());
}

std::unique_ptr<juce::XmlElement> ZRKPresetXml::parseBounded (const juce::File& presetFile, juce::int64 maxBytes, int maxAttributes)
{
    if (presetFile == juce::File())
        return nullptr;

    const auto text = readPresetText (presetFile, maxBytes);

    if (! text.has_value())
        return nullptr;

    int equalsSigns = 0;

    for (auto c = text->getCharPointer(); ! c.isEmpty() && equalsSigns <= maxAttributes;)
        if (c.getAndAdvance() == '=')
            ++equalsSigns;

    if (equalsSigns > maxAttributes)
        return nullptr;

    // The framework's reader gives back what it read before a text ends early; a cut-off file
    // is damaged, so only a document read without an error counts.
    juce::XmlDocument document (*text);
    auto element = document.getDocumentElement();
    return document.getLastParseError().isEmpty() ? std::move (element) : nullptr;
}

juce::XmlElement* ZRKPresetXml::findMeta (juce::XmlElement* document)
{
    if (document == nullptr)
        return nullptr;

    for (auto* child : document->getChildIterator())
        if (child->getTagName().equalsIgnoreCase (ZRKPresetFormat::metaType.toString()))
            return child;

    return nullptr;
}
