/*
 * Delays audio through a two-channel ring one sample longer than the delay. Both channels share
 * writeIndex, which carries over from block to block, so prepare must size the ring first.
 */
#include "processor/ZRKBypassDelay.h"

#include "core/ZRKAudioThread.h"

void ZRKBypassDelay::prepare (int latencySamples)
{
    ZRKAudioThread::assertNotAudioThread();
    delaySamples = juce::jmax (0, latencySamples);
    line.setSize (2, delaySamples + 1);
    line.clear();
    writeIndex = 0;
}

void ZRKBypassDelay::process (juce::AudioBuffer<float>& buffer, int numInputChannels) noexcept
{
    if (numInputChannels != 1 && numInputChannels != 2)
        return;

    // Clearing waits until here; writeIndex may stay, as every slot is silent.
    if (needsClear)
    {
        line.clear();
        needsClear = false;
    }

    buffer.setNotClear();
    const auto numSamples = buffer.getNumSamples();
    const auto numDelayed = juce::jmin (numInputChannels, buffer.getNumChannels());
    const auto length = line.getNumSamples();

    if (numSamples > 0 && delaySamples > 0)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // With delay 3 and length 4, write index 1 gives -2, hence slot 2, written three
            // samples ago.
            auto readIndex = writeIndex - delaySamples;
            if (readIndex < 0)
                readIndex += length;

            for (int ch = 0; ch < numDelayed; ++ch)
            {
                line.setSample (ch, writeIndex, buffer.getSample (ch, i));
                buffer.setSample (ch, i, line.getSample (ch, readIndex));
            }

            if (++writeIndex == length)
                writeIndex = 0;
        }
    }

    // Follows the loop so that the second channel gets the delayed signal.
    if (numInputChannels == 1 && buffer.getNumChannels() >= 2 && numSamples > 0)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
}
