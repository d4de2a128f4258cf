#pragma once

#include "dsp/ZRKDSPBase.h"

/**
    The gate that fades the processor's output in and out around state changes such as preset
    loads. A fade-in waits out the reported latency first, so the ramp starts where the first
    sample of the new state reaches the output.

    State changes come from the message thread under the processor's fade lock; process() runs
    on the audio thread inside that lock.
*/
class ZRKFunctionalFadeOut : public ZRKDSPBase<0>
{
public:
    enum class State { open, fadingIn, fadingOut, closed };

    static constexpr float defaultFadeSeconds = 0.04f;

    State getState() const noexcept;

    /** Any state but open starts a fade-in from the beginning. */
    void startFadeIn() noexcept;

    /** Any state but closed starts a fade-out from the beginning. */
    void startFadeOut() noexcept;

    /**
        While open or fading in, starts a fade-in from silence, for a signal path that was just
        prepared again; a fade-out in progress, or a closed gate, is left to its own fade-in.
    */
    void startFadeInFromSilence() noexcept;

    void setLatencySamples (int latency) noexcept { latencySamples = latency; }

    /**
        Applies the gate to the first two channels. Returns true when a fade-out reached silence
        in this block.
    */
    bool process (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    int getRampLength() const noexcept;
    float nextGain() noexcept;

    bool rampFromSilence = false;
    bool rampToSilence = false;
    bool fadeOutCompleted = false;
    int rampPosition = 0;
    float fadeSeconds = defaultFadeSeconds;
    int latencySamples = 0;
};
