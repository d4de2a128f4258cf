#include "engine/samples/ZRKSampleBase.h"

#include <limits>

#include "core/ZRKReadableFile.h"

ZRKSampleBase::ZRKSampleBase (juce::AudioFormatManager& formatManager)
    : formats (formatManager)
{
}

ZRKSampleBase::~ZRKSampleBase() = default;

int ZRKSampleBase::loadFromFile (const juce::String& path)
{
    // A relative path names nothing here: the framework's File only takes absolute ones.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).exists())
    {
        loaded = false;
        return nothingAtPath;
    }

    const juce::File candidate (path);

    if (formats.findFormatForFileExtension (candidate.getFileExtension()) == nullptr)
    {
        loaded = false;
        return noFormatForExtension;
    }

    file = candidate;
    std::unique_ptr<juce::AudioFormatReader> newReader;
    const ZRKReadableFile::Stream* readerStream = nullptr;

    for (int i = 0; i < formats.getNumKnownFormats() && newReader == nullptr; ++i)
    {
        auto* format = formats.getKnownFormat (i);

        if (! format->canHandleFile (file))
            continue;

        // Opened as a regular file only: a pipe or device in the file's place is never waited on.
        ZRKReadableFile readable (file);

        if (auto stream = readable.takeInputStream())
        {
            readerStream = stream.get();
            newReader.reset (format->createReaderFor (stream.release(), true));
        }
    }

    reader = std::move (newReader);

    if (reader == nullptr)
    {
        loaded = false;
        return file.hasWriteAccess() ? noReader : noReaderReadOnlyFile;
    }

    numChannels = static_cast<int> (reader->numChannels);
    length = static_cast<int> (std::min<juce::int64> (reader->lengthInSamples, std::numeric_limits<int>::max()));
    sampleRate = static_cast<float> (reader->sampleRate);
    readAllSamples();

    // The reader takes a failed read for the end of the file: a file cut by an I/O error is not a sample.
    if (readerStream->getReadProblem().isNotEmpty())
    {
        reader.reset();
        loaded = false;
        return readFailed;
    }

    loaded = true;
    return loadSucceeded;
}
