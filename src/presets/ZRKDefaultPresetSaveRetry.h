#pragma once

#include <functional>

#include <juce_events/juce_events.h>

/**
    A save of the default preset that found the preset's lock held by another instance, tried
    again on the message thread every retryIntervalMs without waiting, so the editor answers
    meanwhile: until an attempt takes the lock and the save goes ahead, or, past
    ZRKDefaultPresetLock::timeOutMs, the last attempt tells the user. A newer save replaces one that
    waits.
*/
class ZRKDefaultPresetSaveRetry : private juce::Timer
{
public:
    /** One attempt; true when it is over (saved, or the user told). lastAttempt is set for the one past the time limit. */
    using Attempt = std::function<bool (bool lastAttempt)>;

    static constexpr int retryIntervalMs = 100;

    ~ZRKDefaultPresetSaveRetry() override { stopTimer(); }

    /** Tries the attempt again from the next interval on, in place of one that waits. */
    void start (Attempt attemptToRetry);

    bool isWaiting() const noexcept { return attempt != nullptr; }

private:
    void timerCallback() override;

    Attempt attempt;
    juce::uint32 giveUpAt = 0;
};
