#pragma once

#include <atomic>

#include "graph/ZRKProcessorNodeBase.h"

/**
    The Follow modulator (node 6): once per graph block it takes the peak level of the input
    audio, smooths it with separate attack and release times, adds a gain and maps -72..0 dB
    onto 0..1. The value fills output channel 0 for the block and goes to the follower display.
*/
class ZRKEnvelopeFollowerNode : public ZRKProcessorNodeBase
{
public:
    explicit ZRKEnvelopeFollowerNode (ZRKProcessorInterface* processorInterface);
    ~ZRKEnvelopeFollowerNode() override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    using ZRKProcessorNodeBase::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    void resetProcessingState() override;
    void readRows (const ZRKRowReader& read) override;

    /** Takes the row values as times and gain, converting tempo-synced rows to seconds, and recomputes the coefficients. */
    void updateCoefficients() noexcept;

    /** The smoothed linear level. */
    float envelope = 0.0f;
    float attackSeconds = -1.0f, releaseSeconds = -1.0f;
    float gainDecibels = 0.0f;
    float attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
    float sampleRate = 44100.0f;

    /** The block length the coefficients were computed for. */
    int coefficientBlockSize = 1;

    /**
        The smoothed level and the gain of the latest block as the follower display reads them:
        the audio thread stores them at the end of each block, any thread may load them.
    */
    std::atomic<float> publishedLevel { 0.0f }, publishedGainDecibels { 0.0f };

    /** The decibel range mapped onto the output's 0..1. */
    const float floorDecibels = -72.0f, ceilingDecibels = 0.0f;

    /** The latest values of the Attack, Release and Gain rows. */
    float attackValue = 0.0f, releaseValue = 0.0f, gainValue = 0.0f;

    /** The factor that leaves 1 % (-40 dB) of the distance to a level after a time's worth of blocks. */
    static float coefficientFor (float blockRate, float seconds) noexcept;

private:
    void _computeCoefficients() noexcept;
    void _publishReading() noexcept;
    float _syncedSeconds (int row, float value, float bpm) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKEnvelopeFollowerNode)
};
