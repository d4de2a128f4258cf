#pragma once

#include <memory>

#include <juce_audio_formats/juce_audio_formats.h>

/**
    An audio file opened through the processor's audio-format manager (which includes the scrambled
    sample formats). Subclasses decide what becomes of the samples once a reader exists.
*/
class ZRKSampleBase
{
public:
    /** Results of loadFromFile; callers treat anything but loadSucceeded as failure. */
    enum LoadResult
    {
        loadSucceeded = 0,
        noReaderReadOnlyFile = 1,   // no format could read the file, which has no write access
        nothingAtPath = 2,          // the path is empty or names nothing that exists
        noFormatForExtension = 3,   // no registered format claims the file's extension
        noReader = 4,               // no format could read the file, which has write access
        readFailed = 5              // a read failed part way (an I/O error): no samples are taken
    };

    /** An empty, unloaded sample reading through formats, which must outlive it. */
    explicit ZRKSampleBase (juce::AudioFormatManager& formats);
    virtual ~ZRKSampleBase();

    /**
        Opens path with the first registered format that accepts its extension and can read it, then
        reads all its samples. Without a reader, or when a read fails part way, the sample is
        unloaded and the previous reader goes.
    */
    int loadFromFile (const juce::String& path);

    bool isLoaded() const noexcept { return loaded; }
    int getLength() const noexcept { return length; }
    int getNumChannels() const noexcept { return numChannels; }
    float getSampleRate() const noexcept { return sampleRate; }
    const juce::File& getFile() const noexcept { return file; }

protected:
    /** Takes the reader's frames into the subclass's storage; called once a reader exists. */
    virtual void readAllSamples() = 0;

    int length = 0;
    juce::AudioFormatManager& formats;
    int numChannels = 0;
    float sampleRate = 0.0f;
    juce::File file;
    bool loaded = false;
    std::unique_ptr<juce::AudioFormatReader> reader;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSampleBase)
};
