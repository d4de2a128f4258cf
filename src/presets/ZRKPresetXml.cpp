#include "presets/ZRKPresetXml.h"

#include <optional>

#include <sys/stat.h>

#include "core/ZRKStopAwareInputStream.h"
#include "presets/ZRKPresetFormat.h"

namespace
{
    /** Far larger than any preset: a bigger file is not read as one. */
    constexpr juce::int64 maxPresetFileBytes = 16 * 1024 * 1024;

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
    std::optional<juce::String> readPresetText (const juce::File& presetFile)
    {
        if (! isRegularPresetFile (presetFile) || presetFile.getSize() > maxPresetFileBytes)
            return std::nullopt;

        juce::FileInputStream input (presetFile);

        if (! input.openedOk())
            return std::nullopt;

        ZRKStopAwareInputStream stoppable (input);
        juce::MemoryBlock bytes;
        stoppable.readIntoMemoryBlock (bytes, maxPresetFileBytes + 1);

        if (stoppable.wasStopped() || static_cast<juce::int64> (bytes.getSize()) > maxPresetFileBytes)
            return std::nullopt;

        return juce::String::createStringFromData (bytes.getData(), static_cast<int> (bytes.getSize()));
    }
}

std::unique_ptr<juce::XmlElement> ZRKPresetXml::parse (const juce::File& presetFile)
{
    if (presetFile == juce::File())
        return nullptr;

    const auto text = readPresetText (presetFile);

    if (! text.has_value())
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
