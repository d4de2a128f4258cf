/*
 * Loops a test sample into the output of the standalone app; in a plug-in the object stays inert,
 * with no sample and no settings listener. Preparing reads the play switch and path from a
 * published settings copy and loads or converts the sample, while the listener follows later
 * changes to both. Rendering then copies from the current sample for as long as the atomic play
 * flag is set.
 */
#include "engine/samples/ZRKProcessorTestAudio.h"

#include "core/ZRKGlobalInfoInterface.h"
#include "core/ZRKProcessorInterface.h"

const juce::Identifier ZRKProcessorTestAudio::playTestSampleId ("PLAY_STANDALONE_TEST_SAMPLE");
const juce::Identifier ZRKProcessorTestAudio::testSamplePathId ("STANDALONE_TEST_SAMPLE_PATH_ID");
const juce::Identifier ZRKProcessorTestAudio::devFeaturesModeId ("DEV_FEATURES_MODE");
const juce::Identifier ZRKProcessorTestAudio::devFeaturesTreeId ("DEV_FEATURES_VALUE_TREE");

// Static, so instances share one playback position, and loading another sample does not reset it.
std::atomic<int> ZRKProcessorTestAudio::playPosition { 0 };

ZRKProcessorTestAudio::ZRKProcessorTestAudio (ZRKProcessorInterface* processorInterface)
    : ZRKProcessorAccess (processorInterface),
      standalone (owner->getProcessor()->wrapperType == juce::AudioProcessor::wrapperType_Standalone)
{
    if (! standalone)
        return;

    sample = std::make_unique<ZRKInMemorySample> (*owner->getAudioFormatManager());
    settings = owner->getGlobalInfo()->getTree();
    settings.addListener (this);
}

ZRKProcessorTestAudio::~ZRKProcessorTestAudio()
{
    if (standalone)
        settings.removeListener (this);
}

bool ZRKProcessorTestAudio::_namesExistingFile (const juce::String& path)
{
    // juce::File expects an absolute path, so relative ones are rejected before a File is built.
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
}

bool ZRKProcessorTestAudio::_readPlaySetting (const juce::ValueTree& settingsCopy)
{
    if (! static_cast<bool> (settingsCopy.getProperty (devFeaturesModeId, false)))
        return false;

    // Without that child, getChildWithName returns an invalid tree and the default of false
    // applies.
    return static_cast<bool> (settingsCopy.getChildWithName (devFeaturesTreeId).getProperty (playTestSampleId, false));
}

void ZRKProcessorTestAudio::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == playTestSampleId)
    {
        playing.store (static_cast<bool> (tree.getProperty (property, false)));
        return;
    }

    if (property != testSamplePathId || ! standalone)
        return;

    const auto path = tree.getProperty (property, {}).toString();

    if (! _namesExistingFile (path))
        return;

    // Held for the whole load, so prepare cannot change playbackRate or the sample between the
    // conversion and the swap.
    const juce::ScopedLock lock (sampleLock);

    // Decoded and converted before the audio thread is held up; a file that fails leaves an
    // unloaded sample in place, which plays nothing.
    auto newSample = std::make_unique<ZRKInMemorySample> (*owner->getAudioFormatManager());
    newSample->loadFromFile (path);
    newSample->resampleTo (static_cast<float> (playbackRate));

    {
        // newSample outlives this scope, so the replaced sample is freed after the callback lock
        // is released.
        const juce::ScopedLock audioLock (owner->getProcessor()->getCallbackLock());
        std::swap (sample, newSample);
    }
}

void ZRKProcessorTestAudio::prepare (double sampleRate)
{
    if (! standalone)
        return;

    // The host may prepare on any thread: the settings are read from their published copy.
    const auto settingsCopy = owner->getGlobalInfo()->getSnapshot();
    const juce::ScopedLock lock (sampleLock);
    playbackRate = sampleRate;
    playing.store (_readPlaySetting (*settingsCopy));

    // A sample kept from before is converted from its current rate instead of being decoded again;
    // at an unchanged rate resampleTo does nothing.
    if (sample->isLoaded() && sample->getLength() > 0)
    {
        sample->resampleTo (static_cast<float> (sampleRate));
        return;
    }

    const auto path = settingsCopy->getProperty (testSamplePathId, {}).toString();

    if (_namesExistingFile (path) && sample->loadFromFile (path) == ZRKSampleBase::loadSucceeded)
        sample->resampleTo (static_cast<float> (sampleRate));
}

void ZRKProcessorTestAudio::renderBlock (juce::AudioBuffer<float>& block) noexcept
{
    // standalone is tested first because sample is null in a plug-in.
    if (! standalone || ! playing.load() || ! sample->isLoaded() || sample->getLength() <= 0 || block.getNumSamples() < 1)
        return;

    const auto length = sample->getLength();
    const auto* left = sample->getLeft();
    const auto* right = sample->getRight();
    auto* outLeft = block.getWritePointer (0);
    auto* outRight = block.getNumChannels() > 1 ? block.getWritePointer (1) : nullptr;
    auto position = playPosition.load (std::memory_order_relaxed);

    for (int i = 0; i < block.getNumSamples(); ++i)
    {
        // Checked before each read, so a position left by a longer sample restarts at 0. With
        // length 3 and position 2, a block of four plays 2, 0, 1, 2 and stores 3, which wraps in
        // the next block.
        if (position >= length || position < 0)
            position = 0;

        outLeft[i] = left[position];
        if (outRight != nullptr)
            outRight[i] = right[position];

        ++position;
    }

    playPosition.store (position, std::memory_order_relaxed);
}
