/*
 * Multiplies audio by a per-sample gain that ramps between silence and full level. Two flags
 * encode the state: neither set is open, one set is a running ramp, both set is closed. The start
 * methods set the flags and rewind the ramp position; process then draws one gain per sample from
 * nextGain, which moves the state on when a ramp ends. A closed gate stays silent until
 * startFadeIn is called.
 */
#include "processor/ZRKFunctionalFadeOut.h"

#include <algorithm>
#include <utility>

ZRKFunctionalFadeOut::State ZRKFunctionalFadeOut::getState() const noexcept
{
    if (rampFromSilence)
        return rampToSilence ? State::closed : State::fadingIn;

    return rampToSilence ? State::fadingOut : State::open;
}

void ZRKFunctionalFadeOut::startFadeIn() noexcept
{
    if (getState() == State::open)
        return;

    rampFromSilence = true;
    rampToSilence = false;
    rampPosition = 0;
}

void ZRKFunctionalFadeOut::startFadeInFromSilence() noexcept
{
    const auto state = getState();

    if (state != State::open && state != State::fadingIn)
        return;

    rampFromSilence = true;
    rampToSilence = false;
    rampPosition = 0;
}

void ZRKFunctionalFadeOut::startFadeOut() noexcept
{
    if (getState() == State::closed)
        return;

    rampFromSilence = false;
    rampToSilence = true;
    rampPosition = 0;
}

int ZRKFunctionalFadeOut::getRampLength() const noexcept
{
    // At least one sample, so nextGain never divides by zero.
    return std::max (1, static_cast<int> (fadeSeconds * sampleRate));
}

float ZRKFunctionalFadeOut::nextGain() noexcept
{
    const auto rampLength = getRampLength();

    switch (getState())
    {
        case State::fadingIn:
        {
            // With a latency of 2 and a ramp of 4 the gains run 0, 0, 0, 0.25, 0.5, 0.75, and then
            // the gate is open.
            const auto gain = rampPosition >= latencySamples
                                ? static_cast<float> (rampPosition - latencySamples) / static_cast<float> (rampLength)
                                : 0.0f;

            if (++rampPosition >= rampLength + latencySamples)
            {
                rampFromSilence = false;
                fadeOutCompleted = false;
            }

            return std::clamp (gain, 0.0f, 1.0f);
        }

        case State::fadingOut:
        {
            const auto gain = 1.0f - static_cast<float> (rampPosition) / static_cast<float> (rampLength);

            if (++rampPosition >= rampLength)
            {
                // rampToSilence is still set, so setting this flag as well makes the state closed.
                rampFromSilence = true;
                fadeOutCompleted = true;
            }

            return std::clamp (gain, 0.0f, 1.0f);
        }

        case State::closed:
            return 0.0f;

        case State::open:
            break;
    }

    return 1.0f;
}

bool ZRKFunctionalFadeOut::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    const auto gatedChannels = std::min (numChannels, 2);

    // Samples after the gate opens are left as they are, since their gain would be 1.
    for (int i = 0; i < numSamples && getState() != State::open; ++i)
    {
        const auto gain = nextGain();

        for (int ch = 0; ch < gatedChannels; ++ch)
            channels[ch][i] *= gain;
    }

    return std::exchange (fadeOutCompleted, false);
}
