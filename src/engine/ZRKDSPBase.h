#pragma once

/**
    Base of every DSP block. NumSmoothedValues is the number of smoothed values the block holds;
    prepare() is where a block sizes everything, so processing never touches the heap.
*/
template <int NumSmoothedValues>
class ZRKDSPBase
{
public:
    static constexpr int numSmoothedValues = NumSmoothedValues;

    virtual ~ZRKDSPBase() = default;

    virtual void prepare (float newSampleRate, float newBlockSize)
    {
        sampleRate = newSampleRate;
        halfSampleRate = newSampleRate * 0.5f;
        blockSize = newBlockSize;
        prepared = true;
    }

    bool isPrepared() const noexcept { return prepared; }
    float getSampleRate() const noexcept { return sampleRate; }
    float getBlockSize() const noexcept { return blockSize; }

protected:
    static constexpr float defaultSampleRate = 44100.0f;

    bool prepared = false;
    float blockSize = 0.0f;
    float sampleRate = defaultSampleRate;
    float halfSampleRate = defaultSampleRate * 0.5f;
};
