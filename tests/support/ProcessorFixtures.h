#pragma once

#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/VrexAudioProcessor.h"

namespace vrex::test
{
    /** A processor as a host leaves it after creation and prepareToPlay. */
    inline std::unique_ptr<VrexAudioProcessor> makePreparedProcessor (double sampleRate = 48000.0, int blockSize = 512)
    {
        auto processor = std::make_unique<VrexAudioProcessor>();
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
        return processor;
    }

    /** A stereo buffer with a full-scale constant on both channels. */
    inline juce::AudioBuffer<float> makeConstant (int numSamples, float value = 1.0f)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);

        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);

        return buffer;
    }

    /** A play head whose position the test sets. */
    struct FakePlayHead : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return position; }

        juce::Optional<PositionInfo> position;
    };
}
