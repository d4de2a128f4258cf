/*
 * Carries the processor's state to and from a file as raw bytes. Loading opens the file, reads it
 * within a bound and test-parses it before the processor is touched, so a failure at any of these
 * steps leaves its current state alone.
 */
#include "plugin/ZRKStandaloneStateFile.h"

#include "core/ZRKBoundedXml.h"
#include "core/ZRKReadableFile.h"
#include "core/ZRKReplacedFile.h"

juce::Result ZRKStandaloneStateFile::save (juce::AudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return ZRKReplacedFile::replaceWithData (file, state.getData(), state.getSize());
}

juce::Result ZRKStandaloneStateFile::load (juce::AudioProcessor& processor, const juce::File& file)
{
    ZRKReadableFile readable (file);
    juce::MemoryBlock state;
    juce::String problem;

    if (! readable.isOpen())
        return juce::Result::fail (readable.describeRefusal ("state file"));

    if (! readable.readAll (state, maxFileBytes, problem))
        return juce::Result::fail (file.getFullPathName() + " " + problem);

    // The plug-in refuses such a state too, but only into its log: the user who chose the file hears why here.
    if (ZRKBoundedXml::parseBinary (state.getData(), state.getSize(), ZRKStateXml::limits, problem) == nullptr)
        return juce::Result::fail (file.getFullPathName() + " holds no state the plug-in can load: it " + problem);

    // The tree from the test parse is dropped and the original bytes are passed on; success means
    // only that they were handed over, as this call returns nothing.
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    return juce::Result::ok();
}
