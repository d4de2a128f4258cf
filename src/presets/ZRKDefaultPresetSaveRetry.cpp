/*
 * Repeats a save attempt on a timer until it returns true; each tick compares the clock with the
 * deadline and tells the attempt whether it is the last.
 */
#include "presets/ZRKDefaultPresetSaveRetry.h"

#include "presets/ZRKDefaultPresetLock.h"

void ZRKDefaultPresetSaveRetry::start (Attempt attemptToRetry)
{
    attempt = std::move (attemptToRetry);
    giveUpAt = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (ZRKDefaultPresetLock::timeOutMs);
    startTimer (retryIntervalMs);
}

void ZRKDefaultPresetSaveRetry::timerCallback()
{
    if (! attempt (juce::Time::getMillisecondCounter() >= giveUpAt))
        return;

    stopTimer();
    attempt = nullptr;
}
